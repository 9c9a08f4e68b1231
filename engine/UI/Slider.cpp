/*
 * Turns presses and drags into a value in the range and mirrors it in the anchors of the fill and
 * the handle. FollowPointer makes a fraction of the pointer's x, SetNormalizedValue maps it onto
 * the range, and Set stores, redraws and then notifies.
 */
#include "engine/UI/Slider.h"

#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Slider::ClampValue(float value) const
{
    // The limits may be given in reverse, but std::clamp needs low <= high.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    if (wholeNumbers)
        value = std::round(value);
    return value;
}

void Slider::Set(float value, Notify notify)
{
    // NaN differs even from itself, so it would pass the equality test below and notify on each
    // call.
    if (std::isnan(value))
        return;
    value = ClampValue(value);
    if (m_value == value)
        return;
    m_value = value;
    UpdateVisuals();
    if (notify == Notify::Yes)
        onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const
{
    if (maxValue == minValue)
        return 0;
    // A reversed range works too: from 10 to 0, the value 8 gives (8 - 10) / (0 - 10) = 0.2.
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction)
{
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::RegisterMethods(ComponentType& type)
{
    BindMethod<&Slider::SetValue>(type, "SetValue");
}

void Slider::UpdateVisuals()
{
    float fraction = NormalizedValue();
    if (auto* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = fraction;
    }
    if (auto* handle = handleRect.Get()) {
        handle->anchorMin.x = fraction;
        handle->anchorMax.x = fraction;
    }
}

void Slider::FollowPointer(const PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !interactable)
        return;
    Rect area;
    if (auto* handle = handleRect.Get(); handle && dynamic_cast<RectTransform*>(handle->Parent()))
        area = handle->ParentRect();
    else if (auto* own = dynamic_cast<RectTransform*>(&transform()))
        area = own->WorldRect();
    if (area.width <= 0)
        return;
    SetNormalizedValue(std::clamp((eventData.position.x - area.x) / area.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    FollowPointer(eventData);
}

}
