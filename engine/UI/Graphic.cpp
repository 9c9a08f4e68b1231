/*
 * Gives the object's transform as a RectTransform, or null for another kind.
 */
#include "engine/UI/Graphic.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const
{
    return dynamic_cast<RectTransform*>(&transform());
}

}
