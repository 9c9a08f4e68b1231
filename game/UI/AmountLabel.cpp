#include "UI/AmountLabel.h"

#include "engine/Runtime/NumberFormat.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace UI {

namespace {

// A label shrinks no further: a value that only fits in a smaller font could
// not be read anyway, so it runs over instead.
constexpr int SmallestFontSize = 12;

}

std::string FormatAmount(float value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15f)
        return Engine::FormatGeneral(value);
    // A float times 100 is exact in a double, so halves round away from zero as written.
    double cents = std::round(static_cast<double>(value) * 100);
    if (cents == 0)
        return "0";
    std::string text = fmt::format("{:.2f}", cents / 100);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

void ShowFitted(Engine::Text& label, std::string text, float designedSize)
{
    label.SetText(std::move(text));
    label.fontSize = designedSize;
    auto* rect = label.rectTransform();
    if (!rect)
        return;
    Engine::Vector2 room = rect->Size();
    // Measured on one line: a wrapping label would otherwise fit by breaking the number.
    auto width = [&](int size) {
        Engine::TextSettings settings { size, label.bold, label.alignment, false, label.lineSpacing, room.x, room.y };
        return Engine::TextLayout::Build(label.Parsed(), settings).Width();
    };
    int designed = static_cast<int>(std::lround(designedSize));
    float designedWidth = width(designed);
    if (room.x <= 0 || designedWidth <= room.x || designed <= SmallestFontSize)
        return;
    // Widths scale nearly with the size; the rounding of glyph advances leaves a step or two to walk.
    int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(designed) * room.x / designedWidth)),
        SmallestFontSize, designed - 1);
    while (size < designed - 1 && width(size + 1) <= room.x)
        ++size;
    while (size > SmallestFontSize && width(size) > room.x)
        --size;
    label.fontSize = static_cast<float>(size);
}

}
