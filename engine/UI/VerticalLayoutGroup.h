#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

namespace Engine {

// Stacks its active children from the top down, each at its own height,
// `spacing` apart, inside `padding`. Lays out when enabled and every frame;
// LayoutNow does it at once (after adding entries, before reading positions).
class VerticalLayoutGroup : public Behaviour {
    ENGINE_COMPONENT(VerticalLayoutGroup, "Engine.VerticalLayoutGroup")
public:
    struct Padding {
        float left { 0 };
        float right { 0 };
        float top { 0 };
        float bottom { 0 };

        void Reflect(Fields& f)
        {
            f("left", left);
            f("right", right);
            f("top", top);
            f("bottom", bottom);
        }
    };

    Padding padding;
    float spacing { 0 };
    // Children take the whole inner width.
    bool childControlWidth { true };
    // This object's height follows its children (a scroll area's content grows with its entries).
    bool fitContentHeight { true };
    // A child that shows a text takes the height of its lines, so a long text scrolls to its end.
    bool childHeightFromText { false };

    void Reflect(Fields& f)
    {
        f("padding", padding);
        f("spacing", spacing);
        f("childControlWidth", childControlWidth);
        f("fitContentHeight", fitContentHeight);
        f("childHeightFromText", childHeightFromText);
    }

    void LayoutNow();

protected:
    void OnEnable() override { LayoutNow(); }
    void Update() override { LayoutNow(); }
};

}
