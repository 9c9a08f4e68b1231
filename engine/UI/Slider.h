#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ControlEvent.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// A horizontal slider between minValue and maxValue. Setting the value
// clamps it to the range and notifies onValueChanged only when it really
// changes. The player sets it by pressing on the slider and dragging; the
// value follows the pointer across the handle's area (the handle's parent),
// or the slider's own rectangle when it has no handle.
class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider, "Engine.Slider")
public:
    bool interactable { true };
    float minValue { 0 };
    float maxValue { 1 };
    bool wholeNumbers { false };
    // Stretched from the left to the value.
    Ref<RectTransform> fillRect;
    // Placed at the value.
    Ref<RectTransform> handleRect;
    ControlEvent<float> onValueChanged;

    void Reflect(Fields& f)
    {
        f("interactable", interactable);
        f("minValue", minValue);
        f("maxValue", maxValue);
        f("wholeNumbers", wholeNumbers);
        f("value", m_value);
        f("fillRect", fillRect);
        f("handleRect", handleRect);
        f("onValueChanged", onValueChanged.persistentCalls);
    }

    float Value() const { return m_value; }
    void SetValue(float value) { Set(value, Notify::Yes); }
    void SetValueWithoutNotify(float value) { Set(value, Notify::No); }
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    static void RegisterMethods(ComponentType& type);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool UsesDragThreshold() const override { return false; }

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    enum class Notify { No, Yes };
    void Set(float value, Notify notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);

    float m_value { 0 };
};

}
