/*
 * Converts hexadecimal colour values to float colours at compile time and gathers them as the one
 * set of constants the sheets and their widgets draw from.
 */
#pragma once

#include "engine/Scene/Math.h"

#include <cstdint>

namespace Platform {

// A colour written as 0xRRGGBB.
constexpr Engine::Color SheetRgb(uint32_t rgb, float alpha = 1)
{
    // Each channel is shifted down, masked to one byte and scaled to the range 0 to 1: 0x2F7CF6
    // gives 47, 124 and 246, or about 0.18, 0.49 and 0.96. Bits above the lowest 24 are ignored.
    return { static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
        static_cast<float>(rgb & 0xFF) / 255, alpha };
}

// The platform's own look: light cards on a dark veil, a blue accent,
// distinct from the game's forms.
struct SheetPalette {
    // This alpha is the upper end of the fade: PlatformSheet multiplies it by the eased progress.
    static constexpr Engine::Color Veil = SheetRgb(0x000000, 0.6f);
    static constexpr Engine::Color Sheet = SheetRgb(0xF4F5F7);
    // Also used as the caption colour on primary buttons and for avatar initials.
    static constexpr Engine::Color Card = SheetRgb(0xFFFFFF);
    static constexpr Engine::Color FieldFill = SheetRgb(0xEEF0F3);
    static constexpr Engine::Color SecondaryFill = SheetRgb(0xE6E8EC);
    static constexpr Engine::Color Handle = SheetRgb(0xCDD1D8);
    static constexpr Engine::Color Ink = SheetRgb(0x1F2329);
    static constexpr Engine::Color SecondaryInk = SheetRgb(0x4E5969);
    static constexpr Engine::Color FaintInk = SheetRgb(0x8A919F);
    static constexpr Engine::Color PlaceholderInk = SheetRgb(0xA8AEB8);
    static constexpr Engine::Color Accent = SheetRgb(0x2F7CF6);
    static constexpr Engine::Color AccentTop = SheetRgb(0x4C93FF);
    static constexpr Engine::Color AccentBottom = SheetRgb(0x2A6FE8);
    static constexpr Engine::Color Error = SheetRgb(0xE5484D);
    static constexpr Engine::Color Clear = SheetRgb(0xFFFFFF, 0);
};

}
