#include "UI/TarqUI/ScrollView.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Bind.h"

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
    co_await Engine::WaitForSeconds(waitTime);
    if (!self)
        co_return;
    isAutoPlay = false;
    // In the frame the spin ends, so that no frame stands still between the two.
    SelectCell(index);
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
