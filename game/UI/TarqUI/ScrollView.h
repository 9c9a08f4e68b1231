#pragma once

#include "Game/ItemData.h"
#include "UI/Scrolling/NullContext.h"
#include "UI/Scrolling/Scroller.h"
#include "UI/Scrolling/VantleScrollView.h"
#include "engine/Runtime/Routine.h"
#include "engine/Serialization/Fields.h"

#include <vector>

namespace UI::TarqUI {

// One reel of the game screen: an endless vertical strip of symbols that can
// spin freely and then ease onto a chosen item. The scene sets its scroller to
// Unrestricted and `loop` on, so positions and indexes wrap around the items.
class ScrollView : public Scrolling::VantleScrollView<Game::ItemData, Scrolling::NullContext> {
    ENGINE_COMPONENT(ScrollView, "UI.TarqUI.ScrollView")
public:
    // Seconds the reel takes to ease onto its result.
    static constexpr float SelectDuration = 0.35f;

    // The reel is spinning freely.
    bool isAutoPlay { false };
    // Free-spin speed, in items per second of game time, advanced every frame.
    float speed { 50 };

    void Reflect(Engine::Fields& f)
    {
        VantleScrollView::Reflect(f);
        f("scroller", scroller);
        f("cellPrefab", cellPrefab);
        f("isAutoPlay", isAutoPlay);
        f("speed", speed);
    }

    // Re-applies every visible cell's item; the index itself is not kept.
    void UpdateSelection(int index);
    void UpdateData(const std::vector<Game::ItemData>& items);
    // Eases forward, by less than one turn, onto item `index`; nothing outside [0, item count).
    void SelectCell(int index);
    // Jumps to `index` when skipAnim is set; otherwise spins for waitTime
    // seconds of game time and, in the frame the spin ends, starts easing onto it.
    // The stop starts at the spin's own speed and only slows down. Where the
    // item lies too near or too far at waitTime for such a stop, it starts a
    // little earlier, at the last moment the item lay at a distance it can take:
    // up to a third of the ease's length, and a turn's remainder on strips
    // longer than a stop travels.
    Engine::Routine PlayToCell(float waitTime, int index, bool skipAnim);

    Scrolling::Scroller* GetScroller() const { return scroller.Get(); }

protected:
    Engine::GameObject* CellPrefab() const override { return cellPrefab.Get(); }
    void Initialize() override;
    void Update() override;

private:
    // How far ahead item `index` lies, in items, going forward: [0, item count).
    float DistanceAhead(int index) const;
    // Whether a spin due to end at game time `until` begins its stop onto `index` in this frame.
    bool StopsNow(int index, double until) const;
    // Eases onto `index` from the spin, starting at its speed.
    void StopOn(int index);

    Engine::Ref<Scrolling::Scroller> scroller;
    Engine::Ref<Engine::GameObject> cellPrefab;
};

}
