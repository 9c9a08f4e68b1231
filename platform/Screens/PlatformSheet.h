#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
class Scene;
}

namespace Platform {

// One of the platform's sheets: a dark veil over the whole screen, which
// takes every press meant for the game below, and a panel that slides up
// from the bottom edge when shown and back down when closed, on real time
// (the game may have stopped its clock). Hidden when closed.
class PlatformSheet : public Engine::Behaviour {
public:
    float slideSeconds { 0.25f };
    Engine::Ref<Engine::Image> veil;
    Engine::Ref<Engine::RectTransform> panel;

    void Reflect(Engine::Fields& f)
    {
        f("slideSeconds", slideSeconds);
        f("veil", veil);
        f("panel", panel);
    }

    // Shown and not on its way out.
    bool IsShown() const;
    // Fully up: the slide has ended.
    bool IsSettled() const { return IsShown() && m_progress >= 1; }
    // The back key: what the sheet's close control does.
    virtual void Back() = 0;

protected:
    PlatformSheet() = default;

    // Builds the veil and a panel whose top edge lies `panelHeight` above the
    // screen's bottom; the sheet's content goes under the returned panel.
    Engine::GameObject& BuildFrame(Engine::Scene& scene, float panelHeight);
    void SlideIn();
    void SlideOut();

    void Update() override;

private:
    enum class Motion { None, In, Out };
    void ApplyProgress();

    float m_panelHeight { 0 };
    float m_progress { 0 };
    Motion m_motion { Motion::None };
};

}
