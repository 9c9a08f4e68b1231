#pragma once

#include "UI/Carousel/CarouselContext.h"
#include "UI/Carousel/CarouselItemData.h"
#include "UI/Scrolling/MovementDirection.h"
#include "UI/Scrolling/Scroller.h"
#include "UI/Scrolling/VantleScrollView.h"
#include "engine/Serialization/Fields.h"

#include <functional>
#include <vector>

namespace UI::Carousel {

// The banner strip: one cell per entry, moved by its scroller. The scene
// makes the cell container this view's own object, and keeps the cell
// template elsewhere, since the container is cleared when the view first
// becomes active.
class CarouselScrollView : public Scrolling::VantleScrollView<CarouselItemData, CarouselContext> {
    ENGINE_COMPONENT(CarouselScrollView, "UI.Carousel.CarouselScrollView")
public:
    // Seconds a selection takes to ease in.
    static constexpr float SelectDuration = 0.35f;

    using SelectionChanged = std::function<void(int, Scrolling::MovementDirection)>;

    void Reflect(Engine::Fields& f)
    {
        VantleScrollView::Reflect(f);
        f("scroller", scroller);
        f("cellPrefab", cellPrefab);
    }

    void UpdateData(const std::vector<CarouselItemData>& items);
    // Eases to entry `index`, the nearest way; an index past the last entry
    // means the first. Nothing for a negative index, the selected one, or
    // without entries.
    void SelectCell(int index);
    void SelectNextCell() { SelectCell(Context->SelectedIndex + 1); }
    void SelectPrevCell() { SelectCell(Context->SelectedIndex - 1); }
    // The selected entry; null without entries or before the first selection.
    const CarouselItemData* GetSelectedItemData() const;
    int SelectedIndex() const { return Context->SelectedIndex; }
    // Replaces the one listener of selection changes.
    void OnSelectionChanged(SelectionChanged callback) { onSelectionChanged = std::move(callback); }
    // The scroller reports the entry a move heads for here.
    void UpdateSelection(int index);
    // Lays the cells out for the scroller's position, sliding or (less motion) cross-fading.
    void UpdatePosition(float position) override;

    Scrolling::Scroller* GetScroller() const { return scroller.Get(); }

protected:
    Engine::GameObject* CellPrefab() const override { return cellPrefab.Get(); }
    // Banners are wider than the gaps between them and reach past [0, 1]:
    // the span holds every position at which a cell overlaps the viewport.
    Span LayoutSpan() const override;
    void Initialize() override;
    // Clears what the scene left in the cell container, before the form's first frame is drawn.
    void Awake() override;

private:
    Engine::Ref<Scrolling::Scroller> scroller;
    Engine::Ref<Engine::GameObject> cellPrefab;
    SelectionChanged onSelectionChanged;
};

}
