#pragma once

#include "Core/Fsm/StateType.h"
#include "UI/Scrolling/MissingComponentException.h"
#include "UI/Scrolling/VantleCell.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Fields.h"
#include "engine/Serialization/Instantiate.h"

#include <cassert>
#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace UI::Scrolling {

// A virtualised strip: it keeps a list of items, makes only as many cells as
// the viewport needs from the derived view's cell template, and places them
// along the viewport from one float position measured in items (at position k
// item k stands at `scrollOffset`). With `loop` the item indexes wrap around
// the item count, so the strip is endless.
template<typename TItemData, typename TContext> class VantleScrollView : public Engine::Behaviour {
public:
    using CellType = VantleCell<TItemData, TContext>;

    // Distance between neighbouring cells, as a fraction of the viewport.
    float cellInterval { 0.2f };
    // Where in the viewport the selected item stands (0.5 = centre).
    float scrollOffset { 0.5f };
    bool loop { false };
    // The cells are made under it (under this object when unset).
    Engine::Ref<Engine::Transform> cellContainer;

    void Reflect(Engine::Fields& f)
    {
        f("cellInterval", cellInterval);
        f("scrollOffset", scrollOffset);
        f("loop", loop);
        f("cellContainer", cellContainer);
    }

    // Takes the items and lays the cells out again, refreshing every cell's content.
    void UpdateContents(const std::vector<TItemData>& items)
    {
        ItemsSource = items;
        Refresh();
    }
    void Refresh() { Layout(currentPosition, Force::Yes); }
    // Lays out again; cells whose item is unchanged keep their content.
    void Relayout() { Layout(currentPosition, Force::No); }
    virtual void UpdatePosition(float position) { Layout(position, Force::No); }

    const std::vector<TItemData>& Items() const { return ItemsSource; }
    float CurrentPosition() const { return currentPosition; }
    const std::vector<Engine::Ref<CellType>>& Pool() const { return pool; }

    // Circular index: i wrapped into [0, n); 0 when n < 1.
    static int CircularIndex(int i, int n)
    {
        if (n < 1)
            return 0;
        return i < 0 ? (n - 1) + (i + 1) % n : i % n;
    }

protected:
    // Runs once, before the first layout; derived views register their scroller listeners here.
    virtual void Initialize() { }
    // The template the cells are copied from.
    virtual Engine::GameObject* CellPrefab() const = 0;

    // Cell positions from `first` to `last` are laid out and shown.
    struct Span {
        float first;
        float last;
    };
    // The viewport itself, [0, 1]. A view whose cells reach past its ends
    // widens it, so that a cell shows for as long as any part of it is in view.
    virtual Span LayoutSpan() const { return { 0, 1 }; }

    std::vector<Engine::Ref<CellType>> pool;
    bool initialized { false };
    float currentPosition { 0 };
    std::vector<TItemData> ItemsSource;
    std::shared_ptr<TContext> Context { std::make_shared<TContext>() };

private:
    enum class Force { No, Yes };

    void Layout(float position, Force force)
    {
        if (!initialized) {
            // Set first: an Initialize that lays out must not run itself again.
            initialized = true;
            Initialize();
        }
        currentPosition = position;
        if (!(cellInterval > 0))
            return;

        Span span = LayoutSpan();
        float q = position - scrollOffset / cellInterval;
        float firstIndex = std::ceil(q + span.first / cellInterval);
        float firstPosition = (firstIndex - q) * cellInterval;
        if (firstPosition + static_cast<float>(pool.size()) * cellInterval < span.last)
            GrowPool(firstPosition, span.last);
        UpdateCells(firstPosition, static_cast<int>(firstIndex), span.last, force);
    }

    void GrowPool(float firstPosition, float lastPosition)
    {
        Engine::GameObject* prefab = CellPrefab();
        assert(prefab && "a scroll view needs a cell template");
        if (!prefab)
            return;
        Engine::GameObject* parent = cellContainer ? &cellContainer->gameObject() : &gameObject();
        int addCount = static_cast<int>(std::ceil((lastPosition - firstPosition) / cellInterval))
            - static_cast<int>(pool.size());
        for (int i = 0; i < addCount; ++i) {
            Engine::GameObject& copy = Engine::Instantiate(*prefab, parent);
            auto* cell = copy.GetComponent<CellType>();
            if (!cell) {
                std::string name = copy.Name();
                Engine::Destroy(&copy);
                throw MissingComponentException(fmt::format("VantleCell<{0}, {1}> component not found in {2}.",
                    Core::Fsm::DottedTypeName(typeid(TItemData)), Core::Fsm::DottedTypeName(typeid(TContext)), name));
            }
            cell->SetContext(Context);
            cell->Initialize();
            cell->SetVisible(false);
            pool.emplace_back(cell);
        }
    }

    void UpdateCells(float firstPosition, int firstIndex, float lastPosition, Force force)
    {
        int count = static_cast<int>(ItemsSource.size());
        int poolSize = static_cast<int>(pool.size());
        for (int i = 0; i < poolSize; ++i) {
            int index = firstIndex + i;
            float cellPosition = firstPosition + static_cast<float>(i) * cellInterval;
            CellType* cell = pool[CircularIndex(index, poolSize)].Get();
            if (loop)
                index = CircularIndex(index, count);
            if (!cell)
                continue;
            if (index < 0 || index >= count || cellPosition > lastPosition) {
                cell->SetVisible(false);
                continue;
            }
            if (force == Force::Yes || cell->Index() != index || !cell->IsVisible()) {
                cell->SetIndex(index);
                cell->SetVisible(true);
                cell->UpdateContent(ItemsSource[index]);
            }
            cell->UpdatePosition(cellPosition);
        }
    }
};

}
