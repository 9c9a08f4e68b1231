/*
 * Connects the scroller to the banner cells. The scroller's positions come in through
 * UpdatePosition and lay the cells out; its selections come in through UpdateSelection, which
 * records the index, refreshes the cells and tells the listener. SelectCell only asks the scroller
 * to move, so the selected index changes when the scroller reports back. Context carries the index
 * and the motion settings to the cells.
 */
#include "UI/Carousel/CarouselScrollView.h"

#include "UI/Carousel/CarouselCell.h"
#include "UI/MotionSetting.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace UI::Carousel {

void CarouselScrollView::Awake()
{
    // As many as this object has children; the scene keeps the two counts
    // equal by making this object the container. Cells this view made
    // already stay: the menu fills the strip when it is made, which may come first.
    Engine::GameObject& container = cellContainer ? cellContainer->gameObject() : gameObject();
    size_t count = std::min(gameObject().ChildCount(), container.ChildCount());
    // Gathered first and destroyed afterwards, so the indices stay valid during the walk.
    std::vector<Engine::GameObject*> placed;
    for (size_t i = 0; i < count; ++i) {
        Engine::GameObject& child = container.GetChild(i);
        bool isOwnCell = std::any_of(
            pool.begin(), pool.end(), [&](const auto& cell) { return cell && &cell->gameObject() == &child; });
        if (!isOwnCell)
            placed.push_back(&child);
    }
    for (auto* child : placed)
        Engine::Destroy(child);
}

CarouselScrollView::Span CarouselScrollView::LayoutSpan() const
{
    const Span viewportOnly { 0, 1 };
    auto* container = dynamic_cast<const Engine::RectTransform*>(cellContainer ? cellContainer.Get() : &transform());
    const Engine::RectTransform* viewport = scroller && scroller->viewport
        ? scroller->viewport.Get()
        : dynamic_cast<const Engine::RectTransform*>(&transform());
    auto* cell = cellPrefab ? cellPrefab->GetComponent<CarouselCell>() : nullptr;
    auto* cellRect = cellPrefab ? dynamic_cast<const Engine::RectTransform*>(&cellPrefab->transform()) : nullptr;
    // Without these parts there is nothing to measure, and offsetSize is a divisor below, so it
    // must be above zero.
    if (!container || !viewport || !cell || !cellRect || !(cell->offsetSize > 0))
        return viewportOnly;

    // A cell at position p has its pivot at the container's pivot + (p - 0.5) * offsetSize.
    Engine::Rect view = viewport->WorldRect();
    float origin = container->WorldPivot().x;
    float width = cellRect->RectIn(container->WorldRect()).width;
    float pivot = cellRect->pivot.x;
    // The first position is where the cell's right edge meets the viewport's left edge, the last
    // where its left edge meets the right one. For a view from -500 to 500, origin 0, width 1000,
    // pivot 0.5 and offsetSize 1500, they are about -0.17 and 1.17.
    float first = 0.5f + (view.Left() - origin - (1 - pivot) * width) / cell->offsetSize;
    float last = 0.5f + (view.Right() - origin + pivot * width) / cell->offsetSize;
    // Cross-fading, every cell within one step of the selection point shows, however far it would have slid.
    if (Context->crossFade) {
        first = std::min(first, scrollOffset - cellInterval);
        last = std::max(last, scrollOffset + cellInterval);
    }
    // The span may grow past [0, 1] but never shrinks inside it.
    return { std::min(viewportOnly.first, first), std::max(viewportOnly.last, last) };
}

void CarouselScrollView::Initialize()
{
    VantleScrollView::Initialize();
    Context->crossFade = MotionSetting::IsReduced();
    Context->cellInterval = cellInterval;
    Context->OnCellClicked = Engine::Bind(this, &CarouselScrollView::SelectCell);
    if (!scroller)
        return;
    scroller->OnValueChanged(Engine::Bind(this, &CarouselScrollView::UpdatePosition));
    scroller->OnSelectionChanged(Engine::Bind(this, &CarouselScrollView::UpdateSelection));
}

void CarouselScrollView::UpdatePosition(float position)
{
    // Read again at every move and before the base lays the cells out, so a changed setting takes
    // effect without reopening the form.
    Context->crossFade = MotionSetting::IsReduced();
    Context->cellInterval = cellInterval;
    VantleScrollView::UpdatePosition(position);
}

void CarouselScrollView::UpdateData(const std::vector<CarouselItemData>& items)
{
    UpdateContents(items);
    if (scroller)
        scroller->totalCount = static_cast<int32_t>(items.size());
}

void CarouselScrollView::SelectCell(int index)
{
    int count = static_cast<int>(ItemsSource.size());
    // The index is compared before it wraps. SelectPrevCell on entry 0 asks for -1 and stops here.
    if (index < 0 || index == Context->SelectedIndex || count == 0 || !scroller)
        return;
    // With three entries, SelectNextCell on entry 2 asks for 3 and gets 0.
    int target = index < count ? index : 0;
    scroller->ScrollTo(static_cast<float>(target), SelectDuration, Scrolling::Ease::OutCubic, {}, true, false);
}

const CarouselItemData* CarouselScrollView::GetSelectedItemData() const
{
    int index = Context->SelectedIndex;
    // A shorter list can leave the old index past its end. The pointer returned below leads into
    // ItemsSource, so it must not be kept across a change of entries.
    if (index < 0 || index >= static_cast<int>(ItemsSource.size()))
        return nullptr;
    return &ItemsSource[index];
}

void CarouselScrollView::UpdateSelection(int index)
{
    if (index == Context->SelectedIndex)
        return;
    // Worked out while SelectedIndex still holds the old entry; after the assignment both ends
    // would be the same.
    Scrolling::MovementDirection direction
        = scroller ? scroller->GetMovementDirection(Context->SelectedIndex, index) : Scrolling::MovementDirection::Left;
    Context->SelectedIndex = index;
    Refresh();
    // Called last, so a listener that reads the view sees the new selection.
    if (onSelectionChanged)
        onSelectionChanged(index, direction);
}

}
