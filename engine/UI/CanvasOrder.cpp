/*
 * Walks the active scene tree once in pre-order and returns its UI graphics back to front, each
 * with its rectangle and clip. Visit sorts components with KindOf and files each object's graphics
 * under a group, one for each canvas that sorts by itself. Collect then sorts the groups and joins
 * their lists. Rectangle, clip and group pass down as arguments, while the walker's lists are
 * shared by the whole walk and reset by Begin.
 */
#include "engine/UI/CanvasOrder.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace Engine {

UiKind KindOf(const Component& component)
{
    struct Known {
        const std::type_info* type { nullptr };
        UiKind kind { UiKind::Other };
    };
    // A class's type_info stands at one address, so a slot keyed by it can only be wrong by missing;
    // two classes sharing a slot take turns.
    thread_local std::array<Known, 256> known {};
    const std::type_info* type = &typeid(component);
    // The low four bits of an address vary little because of alignment, so they are shifted out
    // before the remainder picks a slot. A miss costs only the casts below.
    auto& slot = known[(reinterpret_cast<uintptr_t>(type) >> 4) % known.size()];
    if (slot.type == type)
        return slot.kind;
    UiKind kind = UiKind::Other;
    // Image and Text are tested before Graphic, since the general test would take them too.
    if (dynamic_cast<const Image*>(&component))
        kind = UiKind::Image;
    else if (dynamic_cast<const Text*>(&component))
        kind = UiKind::Text;
    else if (dynamic_cast<const Graphic*>(&component))
        kind = UiKind::OtherGraphic;
    else if (dynamic_cast<const Canvas*>(&component))
        kind = UiKind::Canvas;
    else if (dynamic_cast<const RectMask*>(&component))
        kind = UiKind::RectMask;
    slot = { type, kind };
    return kind;
}

namespace {

struct Group {
    int32_t order { 0 };
    size_t hierarchyIndex { 0 };
    std::vector<OrderedGraphic> graphics;
};

// Kept from frame to frame with the room its lists took, so a frame allocates nothing.
struct Walker {
    std::vector<Group> groups;
    size_t usedGroups { 0 };
    size_t visited { 0 };
    std::vector<Graphic*> found;

    void Begin()
    {
        usedGroups = 0;
        visited = 0;
        found.clear();
    }

    int NewGroup(int32_t order, size_t hierarchyIndex)
    {
        // A group left from an earlier frame is reused before a new one is made. Growth can move
        // the groups, so callers hold an index and not a reference.
        if (usedGroups == groups.size())
            groups.emplace_back();
        Group& group = groups[usedGroups];
        group.order = order;
        group.hierarchyIndex = hierarchyIndex;
        group.graphics.clear();
        return static_cast<int>(usedGroups++);
    }

    void Visit(GameObject& object, const Rect* parentRect, std::optional<Rect> clip, int group)
    {
        if (!object.ActiveSelf() || object.IsDestroyed())
            return;
        size_t index = visited++;
        Transform& transform = object.transform();
        auto* rectTransform = typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform)
                                                                         : dynamic_cast<RectTransform*>(&transform);
        std::optional<Rect> rect;
        if (rectTransform)
            rect = parentRect ? rectTransform->RectIn(*parentRect) : rectTransform->WorldRect();

        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        // The shared list works as a stack: this object's graphics sit from here to the end and
        // are cut off again before the children are visited.
        size_t firstGraphic = found.size();
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            switch (KindOf(component)) {
            case UiKind::Image:
            case UiKind::Text:
            case UiKind::OtherGraphic:
                if (auto* graphic = static_cast<Graphic*>(&component); graphic->IsAlive() && graphic->IsEnabled())
                    found.push_back(graphic);
                break;
            case UiKind::Canvas:
                if (!canvas && component.IsAlive())
                    canvas = static_cast<Canvas*>(&component);
                break;
            case UiKind::RectMask:
                if (!mask && component.IsAlive())
                    mask = static_cast<RectMask*>(&component);
                break;
            case UiKind::Other:
                break;
            }
        }
        if (canvas) {
            if (!canvas->IsEnabled()) {
                // A disabled canvas drops the graphics of its own object and, by returning here,
                // everything below it.
                found.resize(firstGraphic);
                return;
            }
            // The group changes before the graphics are filed, so a graphic on the canvas object
            // itself belongs to the new group. A group of -1 means no canvas above.
            if (group < 0 || canvas->overrideSorting)
                group = NewGroup(canvas->sortingOrder, index);
        }
        // The clip narrows before the graphics are filed, so a mask cuts its own object's graphics
        // as well as its children's.
        if (rect && mask && mask->IsEnabled())
            clip = clip ? clip->Intersect(*rect) : *rect;
        if (group >= 0 && rect) {
            for (size_t i = firstGraphic; i < found.size(); ++i)
                groups[group].graphics.push_back({ found[i], *rect, clip });
        }
        found.resize(firstGraphic);
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.GetChild(i), rect ? &*rect : nullptr, clip, group);
    }
};

}

void CanvasOrder::Collect(const Scene& scene, std::vector<OrderedGraphic>& out)
{
    out.clear();
    thread_local Walker walker;
    walker.Begin();
    for (size_t i = 0; i < scene.RootCount(); ++i)
        walker.Visit(scene.GetRoot(i), nullptr, std::nullopt, -1);
    // Taken after the walk, because a group added during it could invalidate the iterator. Groups
    // past this point are leftovers of fuller frames.
    auto used = walker.groups.begin() + static_cast<std::ptrdiff_t>(walker.usedGroups);
    // With groups of order 0 at index 0, order 5 at index 3 and order 0 at index 9, the indices
    // draw as 0, 9, 3.
    std::stable_sort(walker.groups.begin(), used, [](const Group& a, const Group& b) {
        return a.order != b.order ? a.order < b.order : a.hierarchyIndex < b.hierarchyIndex;
    });
    for (auto group = walker.groups.begin(); group != used; ++group)
        out.insert(out.end(), group->graphics.begin(), group->graphics.end());
}

}
