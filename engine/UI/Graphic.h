#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"

#include <utility>
#include <vector>

namespace Engine {

class GameObject;
class RectTransform;

// Something drawn in a canvas over its RectTransform: an Image or a Text.
// Pointer raycasts stop at the first graphic with raycastTarget on, whatever
// its alpha, so a transparent full-screen image blocks what lies below it.
class Graphic : public Behaviour {
public:
    Color color;
    bool raycastTarget { true };

    void Reflect(Fields& f)
    {
        f("color", color);
        f("raycastTarget", raycastTarget);
    }

    RectTransform* rectTransform() const;

    // Every graphic in `object`'s subtree, in scene order, with its colour's alpha as it stands: what a
    // fade multiplies and puts back.
    static void CollectWithAlpha(GameObject& object, std::vector<std::pair<Ref<Graphic>, float>>& out);

    // A control's pressed or disabled look, multiplied into `color` when drawn.
    void SetStateTint(Color tint) { m_stateTint = tint; }
    // color times the state tint: what is drawn.
    Color DrawColor() const
    {
        return { color.r * m_stateTint.r, color.g * m_stateTint.g, color.b * m_stateTint.b, color.a * m_stateTint.a };
    }

protected:
    Graphic() = default;

private:
    Color m_stateTint;
};

}
