#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <cstdint>

namespace UI {

// The bet multiplier selector of the game screen: the level's default, raised
// tenfold at most twice. Every opening starts again at the level's default;
// the value is never written back to Main. A button that cannot step any
// further (reduce at the default, add at the top) is not interactable.
class UIMagnification : public Engine::Behaviour {
    ENGINE_COMPONENT(UIMagnification, "UI.UIMagnification")
public:
    static constexpr int32_t MaximumSteps = 2;

    Engine::Ref<Engine::Button> addButton;
    Engine::Ref<Engine::Button> reduceButton;
    Engine::Ref<Engine::Text> textMesh;
    // The current bet multiplier: the level's default times 10 to the power num.
    float magnification { 1 };

    void Reflect(Engine::Fields& f)
    {
        f("addButton", addButton);
        f("reduceButton", reduceButton);
        f("textMesh", textMesh);
        f("magnification", magnification);
    }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void AddMagnification();
    void ReduceMagnification();
    // Shows the multiplier, and which way it can still go.
    void UpdateText();
    void UpdateButtons();
    float Scaled() const;

    int32_t num { 0 };
    float m_levelDefault { 1 };
};

}
