#pragma once

#include "engine/Scene/Ref.h"
#include "engine/UI/CanvasOrder.h"
#include "engine/UI/Rect.h"

#include <utility>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class Scene;
class ScrollRect;

// Where the keyboard and the game pad act: one control (an object with a Button, Toggle, Slider or
// InputField) of the top screen, the frontmost canvas (a form with its own sorting, or a root canvas)
// that holds a control a tap could reach. Arrows and the d-pad move to the nearest control that way,
// Tab and Shift+Tab in reading order (rows top to bottom, each left to right), round at the ends.
// Return, Space and the pad's A act on it as a tap would; a focused slider takes Left and Right as
// steps. Nothing shows until a key or the pad moves it, and a pointer press hides it again; the
// ring is drawn above everything. A new top screen takes the focus to its first control, or to the
// one it had when it was last on top. A text field that has the keys keeps them as before. A control in
// a scroll area counts while the area can be reached, though scrolled out of view; focused, it is
// scrolled into view.
class FocusNavigator {
public:
    // The ring's line and its gap from the control, in canvas pixels.
    static constexpr float RingWidth = 7;
    static constexpr float RingGap = 4;
    static constexpr int32_t RingSortingOrder = 32000;

    // The frame's keys and pad presses, after the pointer's events; `ringParent` gets the ring.
    void Update(Scene& scene, GameObject& ringParent);

    GameObject* Focused() const;
    bool IsShown() const { return m_shown; }
    // The controls of the top screen, in reading order.
    std::vector<GameObject*> Controls(Scene& scene);
    // Shows the focus on `control` (ignored when it is not one of the top screen's).
    void Focus(Scene& scene, GameObject& control);
    void Hide() { m_shown = false; }

private:
    enum class Direction { Up, Down, Left, Right };
    struct Control {
        GameObject* object;
        Rect rect;
        GameObject* screen;
        ScrollRect* scroll;
    };

    void Gather(Scene& scene);
    void FollowTopScreen();
    const Control* Find(const GameObject* object) const;
    GameObject* Nearest(const Rect& from, Direction direction) const;
    GameObject* Step(int by) const;
    void Act(GameObject& control);
    bool StepSlider(GameObject& control, Direction direction);
    void Move(Direction direction);
    void PlaceRing(GameObject& ringParent);
    // Scrolls the focused control's scroll area, if it has one, until the control shows whole.
    void BringIntoView();
    // Whether a tap could reach `object` at `point`: the frontmost graphic there is in it; with its index.
    bool Reaches(const GameObject& object, Vector2 point, size_t& index) const;

    std::vector<OrderedGraphic> m_graphics;
    std::vector<Control> m_controls;
    GameObject* m_topScreen { nullptr };
    Ref<GameObject> m_focused;
    Ref<GameObject> m_screen;
    // The control each screen had when another came over it.
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> m_remembered;
    Ref<GameObject> m_ring;
    bool m_shown { false };
};

}
