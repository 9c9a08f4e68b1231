#pragma once

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/GameObject.h"

#include <memory>
#include <utility>

namespace UI::Scrolling {

// One visible cell of a VantleScrollView: it shows one item and places itself
// along the viewport. The view makes cells from its template, hands each the
// shared context, and hides the ones it does not need.
template<typename TItemData, typename TContext> class VantleCell : public Engine::Behaviour {
public:
    // The item index the cell shows; -1 in a new cell.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    bool IsVisible() const { return gameObject().ActiveSelf(); }
    virtual void SetVisible(bool visible) { gameObject().SetActive(visible); }

    // Shared by the view and all its cells, which is why it is shared ownership.
    const std::shared_ptr<TContext>& Context() const { return m_context; }
    void SetContext(std::shared_ptr<TContext> context) { m_context = std::move(context); }

    // Runs once, when the view has just made the cell.
    virtual void Initialize() { }
    virtual void UpdateContent(const TItemData& item) = 0;
    // `position` is the cell's place along the viewport: 0 at one end, 0.5 at
    // the selection point, 1 at the other end.
    virtual void UpdatePosition(float position) = 0;

private:
    int m_index { -1 };
    std::shared_ptr<TContext> m_context;
};

}
