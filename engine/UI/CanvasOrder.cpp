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
#include <typeinfo>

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
    std::vector<Graphic*> found;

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

        // One pass over the components; the common kinds are told by their exact type, which
        // costs far less than a cast walking the class tree, for every object, every frame.
        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        size_t firstGraphic = found.size();
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            const std::type_info& type = typeid(component);
            Graphic* graphic = nullptr;
            if (type == typeid(Image) || type == typeid(Text)) {
                graphic = static_cast<Graphic*>(&component);
            } else if (type == typeid(Canvas)) {
                if (!canvas && component.IsAlive())
                    canvas = static_cast<Canvas*>(&component);
            } else if (type == typeid(RectMask)) {
                if (!mask && component.IsAlive())
                    mask = static_cast<RectMask*>(&component);
            } else if ((graphic = dynamic_cast<Graphic*>(&component)) == nullptr) {
                if (auto* other = dynamic_cast<Canvas*>(&component); other && !canvas && other->IsAlive())
                    canvas = other;
                if (auto* other = dynamic_cast<RectMask*>(&component); other && !mask && other->IsAlive())
                    mask = other;
            }
            if (graphic && graphic->IsAlive() && graphic->IsEnabled())
                found.push_back(graphic);
        }
        if (canvas) {
            if (!canvas->IsEnabled()) {
                found.resize(firstGraphic);
                return;
            }
            if (group < 0 || canvas->overrideSorting) {
                groups.push_back({ canvas->sortingOrder, index, {} });
                group = static_cast<int>(groups.size()) - 1;
            }
        }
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
