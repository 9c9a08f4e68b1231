#include "UI/TarqUI/ScrollView.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Bind.h"

#include <algorithm>

namespace UI::TarqUI {

void ScrollView::Initialize()
{
    VantleScrollView::Initialize();
    if (!scroller)
        return;
    // The scroller may outlive this view: bound through a Ref, never `this`.
    scroller->OnValueChanged(Engine::Bind(this, &ScrollView::UpdatePosition));
    scroller->OnSelectionChanged(Engine::Bind(this, &ScrollView::UpdateSelection));
}

void ScrollView::UpdateSelection(int)
{
    Refresh();
}

void ScrollView::UpdateData(const std::vector<Game::ItemData>& items)
{
    UpdateContents(items);
    if (scroller)
        scroller->totalCount = static_cast<int32_t>(items.size());
}

void ScrollView::SelectCell(int index)
{
    if (index < 0 || index >= static_cast<int>(ItemsSource.size()) || !scroller)
        return;
    Refresh();
    scroller->ScrollTo(static_cast<float>(index), SelectDuration, Scrolling::Ease::OutCubic, {}, false, true);
}

Engine::Routine ScrollView::PlayToCell(float waitTime, int index, bool skipAnim)
{
    // The routine may be owned by another behaviour (the game screen); stop if this reel goes away.
    Engine::Ref<ScrollView> self(this);
    if (skipAnim) {
        // A spin left over from an interrupted round must not carry on past the result.
        isAutoPlay = false;
        if (scroller)
            scroller->JumpTo(index);
        co_return;
    }
    isAutoPlay = true;
    const double until = Engine::Time::GameTimeAsDouble() + waitTime;
    do {
        co_await Engine::NextFrame {};
        if (!self)
            co_return;
    } while (!StopsNow(index, until));
    isAutoPlay = false;
    // In the frame the spin ends, so that no frame stands still between the two.
    StopOn(index);
}

namespace {

// The stop's curve is 1 - (1 - t)^s: its start speed is s times the travel
// over the ease's length. Out-cubic (3) at most, so it never starts faster
// than the curve it replaces; 1.5 at least, so that it does not end in a jolt.
constexpr float SteepestStop = 3;
constexpr float FlattestStop = 1.5f;
// The routine's own tolerance on game time, so that a stop is not one frame late.
constexpr double DueTolerance = 1e-6;

}

float ScrollView::DistanceAhead(int index) const
{
    if (!scroller)
        return 0;
    return Scrolling::Scroller::CircularPosition(
        static_cast<float>(index) - scroller->Position(), scroller->totalCount);
}

bool ScrollView::StopsNow(int index, double until) const
{
    const double now = Engine::Time::GameTimeAsDouble();
    const bool due = now + DueTolerance >= until;
    if (due || !scroller || speed <= 0 || index < 0 || index >= static_cast<int>(ItemsSource.size()))
        return due;
    // A stop at the spin's speed travels speed * duration / s: it can begin only while the item lies that far ahead.
    const float reach = speed * SelectDuration;
    const float nearest = reach / SteepestStop;
    const float farthest = reach / FlattestStop;
    const float ahead = DistanceAhead(index);
    if (ahead < nearest || ahead > farthest)
        return false;
    // Still in reach after the next step: later is better, up to the written moment.
    const float step = speed * Engine::Time::DeltaTime();
    if (ahead - step >= nearest)
        return false;
    // Leaving reach now: stop here unless the item comes into reach again, a turn on, before the end is due.
    const auto items = static_cast<float>(scroller->totalCount);
    const double nextChance = (ahead + std::max(0.0f, items - farthest)) / speed;
    return now + nextChance + DueTolerance > until;
}

void ScrollView::StopOn(int index)
{
    if (index < 0 || index >= static_cast<int>(ItemsSource.size()) || !scroller)
        return;
    const float ahead = DistanceAhead(index);
    if (speed <= 0 || ahead <= 0) {
        SelectCell(index);
        return;
    }
    Refresh();
    // Steeper than out-cubic, the reel would crawl for the ease's last frames; flatter than
    // linear, it would speed up before it slows. Where the item lies too near for out-cubic
    // (fewer items than a stop travels), the stop starts slower than the spin.
    const float exponent = std::clamp(speed * SelectDuration / ahead, 1.0f, SteepestStop);
    scroller->ScrollTo(
        static_cast<float>(index), SelectDuration, [exponent](float t) { return Scrolling::OutPower(t, exponent); }, {},
        false, true);
}

void ScrollView::Update()
{
    if (!isAutoPlay || !scroller)
        return;
    // By the frame's own game time, so that every drawn frame moves and by
    // as much as its length; fixed steps would leave some frames still.
    // Kept within one turn: a position that grew without bound would lose the
    // float precision the ease needs after a long session. The strip shows the same.
    float position = scroller->Position() + speed * Engine::Time::DeltaTime();
    scroller->SetPosition(Scrolling::Scroller::CircularPosition(position, scroller->totalCount));
}

}
