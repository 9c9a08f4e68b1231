/*
 * Builds the frame's draw list with one walk over the scene and a sort. Walker goes through the
 * hierarchy depth first, handing the rectangle, clip and sorting group down to the children and
 * appending graphics to their group. Collect then orders the groups and joins them into one list.
 */
#include "engine/UI/CanvasOrder.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

struct Group {
    int32_t order { 0 };
    size_t hierarchyIndex { 0 };
    std::vector<OrderedGraphic> graphics;
};

struct Walker {
    std::vector<Group> groups;
    size_t visited { 0 };

    void Visit(GameObject& object, const Rect* parentRect, std::optional<Rect> clip, int group)
    {
        if (!object.ActiveSelf() || object.IsDestroyed())
            return;
        // Parents are counted before their children and each object gets its own index, so groups
        // with equal order fall back to hierarchy order and never tie.
        size_t index = visited++;
        auto* rectTransform = dynamic_cast<RectTransform*>(&object.transform());
        std::optional<Rect> rect;
        if (rectTransform)
            rect = parentRect ? rectTransform->RectIn(*parentRect) : rectTransform->WorldRect();

        if (auto* canvas = object.GetComponent<Canvas>()) {
            // A disabled canvas hides its whole subtree, nested canvases included.
            if (!canvas->IsEnabled())
                return;
            if (group < 0 || canvas->overrideSorting) {
                groups.push_back({ canvas->sortingOrder, index, {} });
                // Kept as an index, since groups may reallocate when deeper canvases add their
                // own.
                group = static_cast<int>(groups.size()) - 1;
            }
        }
        if (rect) {
            // clip is this call's own copy, so siblings are unaffected. Narrowing it before the
            // graphics are gathered also clips those on the mask's own object.
            if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled())
                clip = clip ? clip->Intersect(*rect) : *rect;
        }
        if (group >= 0 && rect) {
            for (size_t i = 0; i < object.ComponentCount(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(&object.GetComponentAt(i));
                if (graphic && graphic->IsAlive() && graphic->IsEnabled())
                    groups[group].graphics.push_back({ graphic, *rect, clip });
            }
        }
        // Below an object without a RectTransform, children start again from their own WorldRect.
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Visit(object.GetChild(i), rect ? &*rect : nullptr, clip, group);
    }
};

}

void CanvasOrder::Collect(const Scene& scene, std::vector<OrderedGraphic>& out)
{
    out.clear();
    Walker walker;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        walker.Visit(scene.GetRoot(i), nullptr, std::nullopt, -1);
    std::stable_sort(walker.groups.begin(), walker.groups.end(), [](const Group& a, const Group& b) {
        return a.order != b.order ? a.order < b.order : a.hierarchyIndex < b.hierarchyIndex;
    });
    for (auto& group : walker.groups)
        out.insert(out.end(), group.graphics.begin(), group.graphics.end());
}

}
