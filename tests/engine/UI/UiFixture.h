#pragma once

#include "engine/SceneFixture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"

namespace EngineTests {

// A scene with an event system and a root canvas "UI" of 1080 x 1920, with
// input dispatched in the Player's input phase.
class UiFixture : public SceneFixture {
protected:
    UiFixture()
    {
        Engine::Input::Reset();
        scene.CreateGameObject("EventSystem").AddComponent<Engine::EventSystem>();
        ui = &Engine::RectTransform::CreateObject(scene, "UI");
        ui->AddComponent<Engine::Canvas>();
        ui->AddComponent<Engine::CanvasScaler>();
        player.SetInputPhase([this] { Engine::Input::ProcessFrame(scene); });
    }
    ~UiFixture() override { Engine::Input::Reset(); }

    // An object at (x, y) with that size (lower left corner, canvas pixels) under `parent`.
    Engine::GameObject& Box(std::string name, Engine::GameObject* parent, float x, float y, float width, float height)
    {
        auto& object = Engine::RectTransform::CreateObject(scene, std::move(name), parent ? parent : ui);
        auto& rect = static_cast<Engine::RectTransform&>(object.transform());
        auto parentRect = rect.ParentRect();
        rect.anchorMin = rect.anchorMax = { 0, 0 };
        rect.pivot = { 0, 0 };
        rect.anchoredPosition = { x - parentRect.x, y - parentRect.y };
        rect.sizeDelta = { width, height };
        return object;
    }

    Engine::Image& ImageBox(std::string name, Engine::GameObject* parent, float x, float y, float width, float height)
    {
        return *Box(std::move(name), parent, x, y, width, height).AddComponent<Engine::Image>();
    }

    void Click(float x, float y)
    {
        Engine::Input::QueueClick(x, y);
        Frames(1);
    }

    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 4)
    {
        Engine::Input::QueuePointerDown(from.x, from.y);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Engine::Input::QueuePointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frames(1);
        }
        Engine::Input::QueuePointerUp(to.x, to.y);
        Frames(1);
    }

    Engine::GameObject* ui { nullptr };
};

}
