#pragma once

#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace UITests {

// The sizes a player's finger and eyes need, in canvas pixels at 1080 across.
struct LayoutRules {
    float minControlSide { 122 };
    float minControlGap { 22 };
    float minFontSize { 34 };
};

struct LayoutViolation {
    // "control smaller than 122", "gap 10 < 22", "overlaps", "font 26 < 34", "outside the canvas".
    std::string rule;
    std::string path;
    Engine::Rect rect;
    // The other control of a gap or an overlap.
    std::string otherPath {};
    Engine::Rect otherRect {};
};

inline std::string DescribeRect(const Engine::Rect& rect)
{
    std::ostringstream out;
    out << "(x " << std::lround(rect.x) << ", y " << std::lround(rect.y) << ", " << std::lround(rect.width) << "×"
        << std::lround(rect.height) << ")";
    return out.str();
}

inline std::string Describe(const LayoutViolation& violation)
{
    std::string line = violation.path + " " + DescribeRect(violation.rect) + ": " + violation.rule;
    if (!violation.otherPath.empty())
        line += " " + violation.otherPath + " " + DescribeRect(violation.otherRect);
    return line;
}

inline std::string Describe(const std::vector<LayoutViolation>& violations)
{
    std::string text;
    for (auto& violation : violations)
        text += "  " + Describe(violation) + "\n";
    return text;
}

// Measures one screen as the player meets it: the subtree of `screen` as it stands, in a canvas of
// `canvas`. Only what shows counts: hidden objects, disabled components, empty or transparent texts and
// whatever a mask clips away (items scrolled out of a list) are left out. A control is the object carrying
// a Button, Toggle, Slider or InputField; its own rectangle is its touch area, clipped by the masks above it.
class LayoutProbe {
public:
    LayoutProbe(Engine::Rect canvas, LayoutRules rules = {})
        : m_canvas(canvas)
        , m_rules(rules)
    {
    }

    std::vector<LayoutViolation> Check(const Engine::GameObject& screen)
    {
        m_violations.clear();
        m_controls.clear();
        m_textCount = 0;
        if (!screen.ActiveInHierarchy())
            return m_violations;
        Visit(screen, ClipAbove(screen));
        CheckGaps();
        return m_violations;
    }

    // What the last check measured: a screen of neither was not the one meant.
    size_t ControlCount() const { return m_controls.size(); }
    size_t TextCount() const { return m_textCount; }

private:
    struct Control {
        std::string path;
        Engine::Rect touch;
    };

    static Engine::Rect RectOf(const Engine::GameObject& object)
    {
        auto* rect = dynamic_cast<const Engine::RectTransform*>(&object.transform());
        return rect ? rect->WorldRect() : Engine::Rect {};
    }
    static bool Masks(const Engine::GameObject& object)
    {
        auto* mask = object.GetComponent<Engine::RectMask>();
        return mask && mask->IsEnabled();
    }
    // The masks of the screen's ancestors clip it too; none means an unbounded clip.
    static std::optional<Engine::Rect> ClipAbove(const Engine::GameObject& screen)
    {
        std::optional<Engine::Rect> clip;
        for (auto* object = screen.Parent(); object; object = object->Parent()) {
            if (Masks(*object))
                clip = clip ? clip->Intersect(RectOf(*object)) : RectOf(*object);
        }
        return clip;
    }
    static Engine::Rect Clipped(const Engine::Rect& rect, const std::optional<Engine::Rect>& clip)
    {
        return clip ? rect.Intersect(*clip) : rect;
    }
    static bool IsControl(const Engine::GameObject& object)
    {
        auto enabled = [](const Engine::Behaviour* behaviour) { return behaviour && behaviour->IsEnabled(); };
        return enabled(object.GetComponent<Engine::Button>()) || enabled(object.GetComponent<Engine::Toggle>())
            || enabled(object.GetComponent<Engine::Slider>()) || enabled(object.GetComponent<Engine::InputField>());
    }
    static bool HasVisibleText(const Engine::Text& text)
    {
        if (!text.IsEnabled() || text.DrawColor().a <= 0)
            return false;
        std::string shown = text.DisplayedText();
        return shown.find_first_not_of(" \t\n") != std::string::npos;
    }
    // The rectangle round every character of the text, or its own where it has none.
    static Engine::Rect InkOf(const Engine::Text& text, const Engine::Rect& rect)
    {
        auto boxes = text.CharacterBoxes();
        if (boxes.empty())
            return rect;
        float left = boxes[0].Left(), bottom = boxes[0].Bottom(), right = boxes[0].Right(), top = boxes[0].Top();
        for (auto& box : boxes) {
            left = std::min(left, box.Left());
            bottom = std::min(bottom, box.Bottom());
            right = std::max(right, box.Right());
            top = std::max(top, box.Top());
        }
        return { left, bottom, right - left, top - bottom };
    }
    static bool IsVisibleImage(const Engine::Image* image)
    {
        return image && image->IsEnabled() && image->DrawColor().a > 0;
    }

    void Add(std::string rule, const Engine::GameObject& object, const Engine::Rect& rect)
    {
        m_violations.push_back({ std::move(rule), object.Path(), rect });
    }
    static std::string Figure(float value) { return std::to_string(std::lround(value)); }

    // Within the canvas, allowing for a rounding error; a backdrop that covers the whole canvas may bleed
    // past its edges.
    bool IsInsideCanvas(const Engine::Rect& rect) const
    {
        constexpr float slack = 0.5f;
        return rect.Left() >= m_canvas.Left() - slack && rect.Bottom() >= m_canvas.Bottom() - slack
            && rect.Right() <= m_canvas.Right() + slack && rect.Top() <= m_canvas.Top() + slack;
    }
    bool CoversCanvas(const Engine::Rect& rect) const
    {
        return rect.Left() <= m_canvas.Left() && rect.Bottom() <= m_canvas.Bottom() && rect.Right() >= m_canvas.Right()
            && rect.Top() >= m_canvas.Top();
    }

    void Visit(const Engine::GameObject& object, std::optional<Engine::Rect> clip)
    {
        if (!object.ActiveSelf())
            return;
        Engine::Rect rect = RectOf(object);
        Engine::Rect shown = Clipped(rect, clip);
        bool seen = !shown.IsEmpty();

        if (seen && IsControl(object)) {
            float side = std::min(rect.width, rect.height);
            if (side < m_rules.minControlSide - 0.01f)
                Add("short side " + Figure(side) + " < " + Figure(m_rules.minControlSide), object, rect);
            m_controls.push_back({ object.Path(), shown });
        }
        auto* text = object.GetComponent<Engine::Text>();
        bool visibleText = seen && text && HasVisibleText(*text);
        m_textCount += visibleText;
        if (visibleText && text->fontSize < m_rules.minFontSize - 0.01f)
            Add("font size " + Figure(text->fontSize) + " < " + Figure(m_rules.minFontSize), object, rect);
        bool drawn = visibleText || (seen && IsVisibleImage(object.GetComponent<Engine::Image>()));
        if ((drawn || (seen && IsControl(object))) && !IsInsideCanvas(shown) && !CoversCanvas(shown))
            Add("outside the canvas " + DescribeRect(m_canvas), object, shown);
        else if (visibleText) {
            // A text may run past its own rectangle: its characters are what shows.
            Engine::Rect inked = Clipped(InkOf(*text, rect), clip);
            if (!inked.IsEmpty() && !IsInsideCanvas(inked))
                Add("text runs outside the canvas " + DescribeRect(m_canvas), object, inked);
        }

        if (Masks(object))
            clip = Clipped(rect, clip);
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.GetChild(i), clip);
    }

    // Any two controls of the screen are neighbours: each pair keeps the gap, and none overlaps another.
    void CheckGaps()
    {
        for (size_t i = 0; i < m_controls.size(); ++i) {
            for (size_t j = i + 1; j < m_controls.size(); ++j) {
                auto& a = m_controls[i];
                auto& b = m_controls[j];
                float dx = std::max({ a.touch.Left() - b.touch.Right(), b.touch.Left() - a.touch.Right(), 0.0f });
                float dy = std::max({ a.touch.Bottom() - b.touch.Top(), b.touch.Bottom() - a.touch.Top(), 0.0f });
                Engine::Rect overlap = a.touch.Intersect(b.touch);
                std::string rule;
                if (overlap.width > 0.5f && overlap.height > 0.5f)
                    rule = "overlaps";
                else if (float gap = std::hypot(dx, dy); gap < m_rules.minControlGap - 0.01f)
                    rule = "gap " + Figure(gap) + " < " + Figure(m_rules.minControlGap) + " to";
                if (!rule.empty())
                    m_violations.push_back({ rule, a.path, a.touch, b.path, b.touch });
            }
        }
    }

    Engine::Rect m_canvas;
    LayoutRules m_rules;
    std::vector<LayoutViolation> m_violations;
    std::vector<Control> m_controls;
    size_t m_textCount { 0 };
};

}
