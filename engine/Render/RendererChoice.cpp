/*
 * Decides from strings alone whether SDL's software renderer should replace OpenGL drawn on the
 * CPU. One decision reads the EGL device list, the other the name a running GL renderer reports;
 * both give way to an explicit request and return a default Decision to leave things as they are.
 */
#include "engine/Render/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {

// Matches anywhere in the text, ignoring case, not just at word boundaries.
bool ContainsWord(std::string_view text, std::string_view word)
{
    // tolower is undefined for negative values, hence the cast to unsigned char.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto found = std::search(
        text.begin(), text.end(), word.begin(), word.end(), [&](char a, char b) { return lower(a) == lower(b); });
    return found != text.end();
}

}

bool RendererChoice::IsCpuRasteriser(std::string_view glRenderer)
{
    // Mesa's names: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", and the old swrast's
    // "Software Rasterizer".
    static constexpr std::array<std::string_view, 4> names { "llvmpipe", "softpipe", "swrast", "software rasterizer" };
    return std::any_of(
        names.begin(), names.end(), [&](std::string_view name) { return ContainsWord(glRenderer, name); });
}

RendererChoice::Decision RendererChoice::Decide(
    std::string_view requested, std::string_view accelerated, std::string_view glRenderer)
{
    // An empty `glRenderer` contains none of the names, so a renderer that is not GL is kept.
    if (!requested.empty() || accelerated == "software" || !IsCpuRasteriser(glRenderer))
        return {};
    return { true,
        "render: " + std::string(accelerated) + " draws on the CPU here (" + std::string(glRenderer)
            + "), so SDL's software renderer draws instead; SDL_RENDER_DRIVER=" + std::string(accelerated)
            + " keeps it" };
}

RendererChoice::Decision RendererChoice::DecideFromDevices(
    std::string_view requested, const std::vector<std::string>& deviceExtensions)
{
    auto software = [](const std::string& extensions) { return ContainsWord(extensions, "EGL_MESA_device_software"); };
    // all_of is true for an empty list, so that case needs its own test; one device without the
    // extension is enough to keep OpenGL.
    if (!requested.empty() || deviceExtensions.empty()
        || !std::all_of(deviceExtensions.begin(), deviceExtensions.end(), software))
        return {};
    return { true,
        "render: no GPU here (EGL lists only Mesa's software device), so SDL's software renderer draws rather "
        "than OpenGL on the CPU; SDL_RENDER_DRIVER=opengl chooses OpenGL" };
}

}
