/*
 * Moves a visible focus ring among the UI controls by keyboard and game pad. Each Update gathers
 * key and pad presses, and Gather then lists the reachable controls of the top screen in reading
 * order. FollowTopScreen settles which control has the focus, the presses move or use it, and
 * PlaceRing draws the result. The focus and the ring's visibility are separate: a pointer press
 * hides the ring, while m_focused stays. Gather has to run before the methods that search
 * m_controls, whose entries hold plain pointers and rectangles from that moment.
 */
#include "engine/UI/FocusNavigator.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr Color RingGold { 1.0f, 0.78f, 0.23f, 1 };
constexpr Color RingInner { 0.16f, 0.07f, 0.33f, 1 };
// The gold line takes this much of the ring's width from the outside, and the inner line takes the
// rest.
constexpr float GoldWidth = 5;
// Farther than any two points of a canvas.
constexpr float OutOfLine = 100000;

// Null for a component that is missing, disabled or not interactable, so a greyed-out control
// counts as no control.
template<typename T> T* Live(GameObject& object)
{
    auto* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() && component->interactable ? component : nullptr;
}

bool IsControl(GameObject& object)
{
    return Live<Button>(object) || Live<Toggle>(object) || Live<Slider>(object) || Live<InputField>(object);
}

// An object counts as within itself, and a null object is within nothing but a null ancestor is
// not matched either.
bool IsWithin(const GameObject* object, const GameObject* ancestor)
{
    for (; object; object = object->Parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

bool LiveObject(const GameObject* object)
{
    return object && !object->IsDestroyed() && object->ActiveInHierarchy();
}

// A key chord (Ctrl or Alt held) is another key.
bool Plain(const Keystroke& stroke)
{
    return !HasModifier(stroke.modifiers, KeyModifiers::Control | KeyModifiers::Alt);
}

Rect Inflate(const Rect& rect, float by)
{
    return { rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by };
}

// The gap between two spans along one axis; 0 when they overlap.
float Gap(float lowA, float highA, float lowB, float highB)
{
    // For spans 0 to 100 and 130 to 200 the differences are 30 and -200, so the gap is 30.
    return std::max({ 0.0f, lowB - highA, lowA - highB });
}

void PlaceBox(GameObject& object, const Rect& rect)
{
    // The object must have a RectTransform, as the ring's lines do. With anchors and pivot at the
    // parent's lower left corner, the position is simply the distance between the two corners.
    auto& transform = static_cast<RectTransform&>(object.transform());
    Rect parent = transform.ParentRect();
    transform.anchorMin = transform.anchorMax = { 0, 0 };
    transform.pivot = { 0, 0 };
    transform.anchoredPosition = { rect.x - parent.x, rect.y - parent.y };
    transform.sizeDelta = { rect.width, rect.height };
}

ScrollRect* NearestScroll(GameObject& object)
{
    // Starts at the parent, so a control that is a scroll area itself is not listed as one of its
    // own rows.
    for (GameObject* above = object.Parent(); above; above = above->Parent()) {
        if (auto* scroll = above->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    }
    return nullptr;
}

Rect ViewOf(ScrollRect& scroll)
{
    if (auto* view = scroll.viewport.Get())
        return view->WorldRect();
    auto* own = dynamic_cast<RectTransform*>(&scroll.transform());
    return own ? own->WorldRect() : Rect {};
}

Image& RingLine(Scene& scene, const char* name, GameObject& parent, Color color, float width)
{
    auto& object = RectTransform::CreateObject(scene, name, &parent);
    auto* line = object.AddComponent<Image>();
    line->color = color;
    // The lines lie over the control they frame, so they must not stop raycasts meant for what is
    // below them.
    line->raycastTarget = false;
    line->outlineWidth = width;
    return *line;
}

}

GameObject* FocusNavigator::Focused() const
{
    GameObject* object = m_focused.Get();
    return LiveObject(object) ? object : nullptr;
}

std::vector<GameObject*> FocusNavigator::Controls(Scene& scene)
{
    Gather(scene);
    std::vector<GameObject*> objects;
    for (auto& control : m_controls)
        objects.push_back(control.object);
    return objects;
}

void FocusNavigator::Focus(Scene& scene, GameObject& control)
{
    Gather(scene);
    // Comes before the focus is set: a change of screen found here chooses a focus of its own and
    // would otherwise replace the requested one later.
    FollowTopScreen();
    // A control that is covered, greyed out or on a lower screen is refused, and the earlier focus
    // stays.
    if (!Find(&control))
        return;
    m_focused = &control;
    m_shown = true;
}

void FocusNavigator::Gather(Scene& scene)
{
    // The drawing list is kept because Reaches tests points against it, and its indices tell which
    // control lies further in front.
    CanvasOrder::Collect(scene, m_graphics);
    m_controls.clear();
    m_topScreen = nullptr;
    // The screen is the outermost canvas that sorts on its own, else the root canvas.
    struct Walk {
        FocusNavigator& self;
        void Visit(GameObject& object, GameObject* screen, bool sorted)
        {
            if (!object.ActiveSelf() || object.IsDestroyed())
                return;
            if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsAlive()) {
                if (!canvas->IsEnabled())
                    return;
                // The first canvas met becomes the screen. A nested canvas with overrideSorting
                // replaces it once, and canvases deeper inside that one change nothing.
                if (!screen || (!sorted && canvas->overrideSorting)) {
                    screen = &object;
                    // A root canvas does not count as sorted even with overrideSorting on, so a
                    // dialog canvas nested in it can still become a screen of its own.
                    sorted = canvas->overrideSorting && object.Parent();
                }
            }
            auto* rect = dynamic_cast<RectTransform*>(&object.transform());
            if (screen && rect && IsControl(object))
                self.m_controls.push_back({ &object, rect->WorldRect(), screen, NearestScroll(object) });
            for (size_t i = 0; i < object.ChildCount(); ++i)
                Visit(object.GetChild(i), screen, sorted);
        }
    } walk { *this };
    for (size_t i = 0; i < scene.RootCount(); ++i)
        walk.Visit(scene.GetRoot(i), nullptr, false);

    // Only what a tap at its centre would reach, or a scroll area would show; the frontmost of those names
    // the top screen.
    size_t front = 0;
    // The same pass drops unreachable controls and finds the frontmost of the rest, so controls of
    // lower screens can survive it and are removed afterwards.
    std::erase_if(m_controls, [&](Control& control) {
        size_t index = 0;
        bool reached = Reaches(*control.object, control.rect.Center(), index);
        if (!reached && control.scroll) {
            Rect view = ViewOf(*control.scroll);
            // Only rows above or below the view get this second chance. For them the centre of the
            // scroll area is tested instead, which fails when a dialog covers it.
            bool outOfView = control.rect.Center().y > view.Top() || control.rect.Center().y < view.y;
            reached = outOfView && Reaches(control.scroll->gameObject(), view.Center(), index);
        }
        if (!reached)
            return true;
        // The null test lets the first reachable control count even at index 0, which is not
        // greater than the starting value.
        if (!m_topScreen || index > front) {
            front = index;
            m_topScreen = control.screen;
        }
        return false;
    });
    std::erase_if(m_controls, [this](const Control& control) { return control.screen != m_topScreen; });

    // Reading order: rows from the top, each from the left; a row is what reaches the height of its first.
    std::stable_sort(m_controls.begin(), m_controls.end(),
        [](const Control& a, const Control& b) { return a.rect.Center().y > b.rect.Center().y; });
    for (size_t first = 0; first < m_controls.size();) {
        size_t end = first + 1;
        // A first control with its centre at 500 and its lower edge at 460 takes in a neighbour
        // centred at 470, while one centred at 450 starts the next row. The list is sorted from
        // the top, so the search can stop at the first that fails.
        while (end < m_controls.size() && m_controls[end].rect.Center().y > m_controls[first].rect.y)
            ++end;
        std::stable_sort(m_controls.begin() + static_cast<std::ptrdiff_t>(first),
            m_controls.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Control& a, const Control& b) { return a.rect.Center().x < b.rect.Center().x; });
        first = end;
    }
}

bool FocusNavigator::Reaches(const GameObject& object, Vector2 point, size_t& index) const
{
    // Goes from front to back, and the first raycast graphic under the point decides: when it
    // belongs to something else, the object is covered. The index is written in that case too, and
    // left alone when nothing is hit.
    for (size_t i = m_graphics.size(); i-- > 0;) {
        auto& item = m_graphics[i];
        if (!item.graphic->raycastTarget || !item.rect.Contains(point) || (item.clip && !item.clip->Contains(point)))
            continue;
        index = i;
        return IsWithin(&item.graphic->gameObject(), &object);
    }
    return false;
}

void FocusNavigator::BringIntoView()
{
    const Control* control = Find(m_focused.Get());
    if (!control || !control->scroll || !control->scroll->content)
        return;
    ScrollRect& scroll = *control->scroll;
    Rect view = ViewOf(scroll);
    Rect area = scroll.content->WorldRect();
    float scrollable = area.height - view.height;
    // Content no taller than the view cannot scroll, and the divisions below need a height above
    // zero.
    if (scrollable <= 0)
        return;
    // How far the content must move up to show the control whole (down when negative), ring included.
    float margin = RingGap + RingWidth;
    float up = 0;
    // The lower edge is tested first, so a control too tall for the view gets its lower edge
    // shown. With the view's lower edge at 100, a control at 105 and a margin of 10, the content
    // moves up by 5.
    if (control->rect.y - margin < view.y)
        up = view.y - (control->rect.y - margin);
    else if (control->rect.Top() + margin > view.Top())
        up = view.Top() - (control->rect.Top() + margin);
    if (up == 0)
        return;
    // Position 0 has the lower edges of content and view together, and 1 the upper edges. Moving
    // the content up lowers the position, hence the subtraction: 5 of a scrollable 400 takes off
    // 0.0125.
    float position = (view.y - area.y) / scrollable;
    scroll.SetVerticalNormalizedPosition(position - up / scrollable);
}

// The result points into m_controls and holds only until the next Gather.
const FocusNavigator::Control* FocusNavigator::Find(const GameObject* object) const
{
    auto found = std::find_if(
        m_controls.begin(), m_controls.end(), [object](const Control& control) { return control.object == object; });
    return found == m_controls.end() ? nullptr : &*found;
}

void FocusNavigator::FollowTopScreen()
{
    // With no reachable control the screen and focus are left as they were, so a moment with
    // everything covered does not lose the place.
    if (m_controls.empty())
        return;
    GameObject* first = m_controls.front().object;
    if (m_screen.Get() != m_topScreen) {
        // Removes the old entry of the screen being left, and those of destroyed screens, so a
        // screen has one remembered control at most when the new one is added.
        if (m_screen)
            std::erase_if(m_remembered, [this](auto& entry) { return !entry.first || entry.first == m_screen; });
        if (m_screen && m_focused)
            m_remembered.emplace_back(m_screen, m_focused);
        m_screen = m_topScreen;
        // The first control is the default, and the loop replaces it when this screen was left
        // earlier and its remembered control is still listed. Closing a dialog thus returns to the
        // button that had the focus before it.
        m_focused = first;
        for (auto& [screen, control] : m_remembered) {
            if (screen.Get() == m_topScreen && Find(control.Get()))
                m_focused = control;
        }
    }
    // A field being edited takes the focus however editing began, so a field opened by a tap is
    // where the keys carry on from.
    if (auto* field = InputField::Focused(); field && Find(&field->gameObject()))
        m_focused = &field->gameObject();
    // A control that is only greyed out for a while keeps the focus; one that went goes to the first.
    GameObject* focused = m_focused.Get();
    if (!Find(focused) && !(LiveObject(focused) && IsWithin(focused, m_topScreen)))
        m_focused = first;
}

GameObject* FocusNavigator::Nearest(const Rect& from, Direction direction) const
{
    Vector2 centre = from.Center();
    GameObject* best = nullptr;
    float bestScore = 0;
    const Control* focused = Find(m_focused.Get());
    ScrollRect* list = focused ? focused->scroll : nullptr;
    for (auto& control : m_controls) {
        if (control.object == m_focused.Get())
            continue;
        Vector2 to = control.rect.Center();
        bool vertical = direction == Direction::Up || direction == Direction::Down;
        float along = vertical ? to.y - centre.y : to.x - centre.x;
        // Heights grow upwards, so Down and Left are turned round and a positive value means ahead
        // in each of the four directions.
        if (direction == Direction::Down || direction == Direction::Left)
            along = -along;
        // Leaves out what lies behind or practically level with the start.
        if (along < 1)
            continue;
        // One in line (overlapping the way's breadth) beats any beside it; then the nearest.
        float offset = vertical ? Gap(from.x, from.Right(), control.rect.x, control.rect.Right())
                                : Gap(from.y, from.Top(), control.rect.y, control.rect.Top());
        float drift = std::fabs(vertical ? to.x - centre.x : to.y - centre.y);
        // A control in line, 200 ahead and 40 off centre, scores 200 + 10 = 210. One 50 ahead, 120
        // off centre and 10 outside the breadth scores 50 + 30 + 100000 + 40 and loses, though it
        // is closer.
        float score = along + drift / 4 + (offset > 0 ? OutOfLine + 4 * offset : 0);
        // From a scroll area, its own rows come first, those scrolled out of view included.
        if (list && control.scroll != list)
            score += 2 * OutOfLine;
        // On equal scores the earlier control in reading order stays.
        if (!best || score < bestScore) {
            best = control.object;
            bestScore = score;
        }
    }
    return best;
}

GameObject* FocusNavigator::Step(int by) const
{
    if (m_controls.empty())
        return nullptr;
    auto count = static_cast<int>(m_controls.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (m_controls[static_cast<size_t>(i)].object == m_focused.Get())
            at = i;
    }
    // A focus that is not listed, such as a greyed-out control, leads to the first control
    // whichever way the step goes.
    if (at < 0)
        return m_controls.front().object;
    // The remainder can be negative in C++, so the count is added and the remainder taken again:
    // from 0 by -1 among 5 controls gives 4.
    return m_controls[static_cast<size_t>(((at + by) % count + count) % count)].object;
}

void FocusNavigator::Act(GameObject& control)
{
    // The event is invoked directly, without pointer events, so the button does not pass through
    // its pressed state. A slider has no action here and changes only through StepSlider.
    if (auto* button = Live<Button>(control))
        button->onClick.Invoke();
    else if (auto* toggle = Live<Toggle>(control))
        toggle->SetIsOn(!toggle->IsOn());
    else if (auto* field = Live<InputField>(control))
        field->ActivateInputField();
}

bool FocusNavigator::StepSlider(GameObject& control, Direction direction)
{
    auto* slider = Live<Slider>(control);
    if (!slider || direction == Direction::Up || direction == Direction::Down)
        return false;
    // A twentieth of the range: 0 to 50 steps by 2.5, or by 3 in whole numbers. The lower limit of
    // 1 keeps a short whole-number range from rounding to a step of 0.
    float step = (slider->maxValue - slider->minValue) / 20;
    if (slider->wholeNumbers)
        step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->Value() + (direction == Direction::Right ? step : -step));
    // Left and Right are used up by the slider, so the focus leaves it by Up, Down or Tab.
    return true;
}

void FocusNavigator::Move(Direction direction)
{
    GameObject* focused = Focused();
    if (!focused) {
        // Without a live focus, a step of 0 gives the first control, or null when there is none.
        m_focused = Step(0);
        return;
    }
    if (StepSlider(*focused, direction))
        return;
    auto* rect = dynamic_cast<RectTransform*>(&focused->transform());
    if (!rect)
        return;
    // With nothing in that direction the focus stays where it is; unlike Tab, the arrows do not
    // wrap round.
    if (GameObject* next = Nearest(rect->WorldRect(), direction))
        m_focused = next;
}

void FocusNavigator::Update(Scene& scene, GameObject& ringParent)
{
    // Tested before the presses are read, so a key in the same frame as a tap finds the ring
    // hidden and only brings it back.
    if (Input::GetPointerDown())
        m_shown = false;
    struct Press {
        enum class Kind { Move, Tab, Act } kind;
        Direction direction { Direction::Up };
        bool backwards { false };
        // False for presses from the pad, which must not mark the frame's keystrokes as taken.
        bool key { true };
    };
    std::vector<Press> presses;
    InputField* editing = InputField::Focused();
    // Keystrokes already taken by other code are skipped, while the pad below is read all the
    // same.
    if (!Input::AreKeystrokesTaken()) {
        for (auto& stroke : Input::Keystrokes()) {
            if (!Plain(stroke))
                continue;
            switch (stroke.key) {
            case Input::UpKey:
                presses.push_back({ Press::Kind::Move, Direction::Up });
                break;
            case Input::DownKey:
                presses.push_back({ Press::Kind::Move, Direction::Down });
                break;
            case Input::LeftKey:
                // During editing, Left, Right, Tab, Return and Space are left alone; only Up and
                // Down among the keys leave the field.
                if (!editing)
                    presses.push_back({ Press::Kind::Move, Direction::Left });
                break;
            case Input::RightKey:
                if (!editing)
                    presses.push_back({ Press::Kind::Move, Direction::Right });
                break;
            case Input::TabKey:
                if (!editing)
                    presses.push_back(
                        { Press::Kind::Tab, Direction::Up, HasModifier(stroke.modifiers, KeyModifiers::Shift) });
                break;
            case Input::ReturnKey:
            case Input::SpaceKey:
                // Unshown, these keep their shortcuts (Space spins, Return confirms).
                if (!editing && m_shown)
                    presses.push_back({ Press::Kind::Act });
                break;
            default:
                break;
            }
        }
    }
    const std::pair<GamepadButton, Direction> padDirections[]
        = { { GamepadButton::Up, Direction::Up }, { GamepadButton::Down, Direction::Down },
              { GamepadButton::Left, Direction::Left }, { GamepadButton::Right, Direction::Right } };
    for (auto [button, direction] : padDirections) {
        if (Input::GetGamepadButtonDown(button))
            presses.push_back({ Press::Kind::Move, direction, false, false });
    }
    if (Input::GetGamepadButtonDown(GamepadButton::A) && !editing)
        presses.push_back({ Press::Kind::Act, Direction::Up, false, false });

    // With the ring hidden and nothing pressed, the walk through the scene is saved. While the
    // ring shows, the walk runs each frame so that the focus follows screens that open and close.
    if (presses.empty() && !m_shown) {
        PlaceRing(ringParent);
        return;
    }
    Gather(scene);
    FollowTopScreen();
    bool tookKeys = false;
    for (auto& press : presses) {
        tookKeys = tookKeys || press.key;
        if (editing) {
            // Up and Down, or the pad, leave the field for the next control.
            editing->DeactivateInputField();
            editing = nullptr;
            // The ring counts as shown at once, so the press that leaves the field also moves on
            // from it.
            m_shown = true;
        }
        if (!m_shown) {
            // The first press shows where the focus is; the next one moves it.
            m_shown = Focused() != nullptr;
            continue;
        }
        if (press.kind == Press::Kind::Move) {
            Move(press.direction);
        } else if (press.kind == Press::Kind::Tab) {
            if (GameObject* next = Step(press.backwards ? -1 : 1))
                m_focused = next;
        } else if (GameObject* focused = Focused()) {
            // What the control does may change the screen: the rest of the frame's presses wait.
            Act(*focused);
            break;
        }
    }
    // The key that only revealed the ring is taken as well, so later readers that honour the mark
    // do not act on it too.
    if (tookKeys)
        Input::MarkKeystrokesTaken();
    if (m_shown && !presses.empty())
        BringIntoView();
    PlaceRing(ringParent);
}

void FocusNavigator::PlaceRing(GameObject& ringParent)
{
    Scene* scene = ringParent.GetScene();
    GameObject* ring = m_ring.Get();
    // Built at the first need and again if the old ring was destroyed, for instance along with its
    // parent.
    if (!ring && scene) {
        ring = &RectTransform::CreateObject(*scene, "FocusRing", &ringParent);
        auto* canvas = ring->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = RingSortingOrder;
        RingLine(*scene, "gold", *ring, RingGold, GoldWidth);
        RingLine(*scene, "inner", *ring, RingInner, RingWidth - GoldWidth);
        m_ring = ring;
    }
    if (!ring)
        return;
    GameObject* focused = Focused();
    // A focus left on a covered screen gets no ring, which would otherwise be drawn over the
    // dialog in front.
    bool show = m_shown && focused && m_topScreen && IsWithin(focused, m_topScreen)
        && dynamic_cast<RectTransform*>(&focused->transform());
    // The active state is changed only when it differs, so an unchanged ring costs no SetActive
    // call each frame.
    if (ring->ActiveSelf() != show)
        ring->SetActive(show);
    if (!show)
        return;
    // Read afresh and not from m_controls, whose rectangle may date from before the scroll. The
    // cast relies on the type test in show.
    Rect rect = static_cast<RectTransform&>(focused->transform()).WorldRect();
    float radius = 12;
    if (auto* image = focused->GetComponent<Image>())
        radius = std::max(radius, image->cornerRadius);
    // The ring's own rectangle is the whole canvas, as a root canvas's is; its lines are placed in it.
    Rect outer = Inflate(rect, RingGap + RingWidth);
    if (ring->ChildCount() < 2)
        return;
    // The children are found by the order in which they were created: gold first, inner second.
    auto& gold = ring->GetChild(0);
    PlaceBox(gold, outer);
    // The radius grows by the same distance as the box, so the ring's corners run parallel to the
    // control's.
    gold.GetComponent<Image>()->cornerRadius = radius + RingGap + RingWidth;
    auto& inner = ring->GetChild(1);
    // Smaller by the gold line's width on each side, 5, with a radius smaller by 5 as well, so the
    // two lines follow each other round the corners.
    PlaceBox(inner, Inflate(rect, RingGap + RingWidth - GoldWidth));
    inner.GetComponent<Image>()->cornerRadius = radius + RingGap + RingWidth - GoldWidth;
}

}
