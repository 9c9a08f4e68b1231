/*
 * Turns a live object tree into indented JSON text by walking it depth first. DumpObject builds
 * one node per object and recurses into the children, while a DumpWriter bound to a set of fields
 * lets a type's reflect function write its own values. The root given to DumpJson passes unchanged
 * through the recursion, because references at every depth are measured against it.
 */
#include "engine/Serialization/JsonDump.h"

#include "engine/Scene/GameObject.h"
#include "engine/Serialization/JsonFieldWriter.h"
#include "engine/Serialization/PersistentCalls.h"
#include "engine/Serialization/TypeRegistry.h"

namespace Engine {

namespace {

using nlohmann::ordered_json;

class DumpWriter final : public JsonFieldWriter {
public:
    DumpWriter(ordered_json& object, const GameObject& root)
        : JsonFieldWriter(object)
        , m_root(root)
    {
    }

private:
    // Climbs from the object towards the root, collecting names, then joins them in reverse. With
    // root R, the object R/Panel/Button gives "@Panel/Button" and R itself gives "@". A climb that
    // never meets the root means the object lies outside the dump, so its own Path() is used.
    std::string PathOf(const GameObject& object) const
    {
        std::vector<const GameObject*> chain;
        for (const GameObject* o = &object; o; o = o->Parent()) {
            if (o == &m_root) {
                std::string path = "@";
                for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                    path += (path.size() > 1 ? "/" : "") + (*it)->Name();
                return path;
            }
            chain.push_back(o);
        }
        return object.Path();
    }

    ordered_json Describe(Object* target) const
    {
        if (!target)
            return nullptr;
        if (auto* object = dynamic_cast<GameObject*>(target))
            return PathOf(*object);
        if (auto* component = dynamic_cast<Component*>(target))
            return PathOf(component->gameObject()) + ":" + component->Type().name;
        return nullptr;
    }

    ordered_json OnReference(const RefBase& value) override { return Describe(value.GetObject()); }

    ordered_json OnCalls(const PersistentCalls& value) override
    {
        auto list = ordered_json::array();
        for (auto& call : value.calls)
            list.push_back({ { "target", Describe(call.target.Get()) }, { "method", call.method } });
        return list;
    }

    const GameObject& m_root;
};

ordered_json DumpObject(const GameObject& object, const GameObject& root)
{
    ordered_json node = ordered_json::object();
    node["name"] = object.Name();
    node["active"] = object.ActiveSelf();
    auto& transform = object.transform();
    // Only a RectTransform with a reflect function gets a "rect" member; for other transforms the
    // member is absent.
    if (const ComponentType* rectType = TypeRegistry::RectTransformType();
        &transform.Type() == rectType && rectType->reflect) {
        ordered_json fields = ordered_json::object();
        DumpWriter writer(fields, root);
        rectType->reflect(transform, writer);
        node["rect"] = std::move(fields);
    }
    auto components = ordered_json::array();
    // Starts at 1, so component 0 never appears in the list.
    for (size_t i = 1; i < object.ComponentCount(); ++i) {
        auto& component = object.GetComponentAt(i);
        if (!component.IsAlive())
            continue;
        ordered_json fields = ordered_json::object();
        // Set before the writer adds fields: ordered_json keeps insertion order, so "type" stays
        // first.
        fields["type"] = component.Type().name;
        if (component.Type().reflect) {
            DumpWriter writer(fields, root);
            component.Type().reflect(component, writer);
        }
        components.push_back(std::move(fields));
    }
    node["components"] = std::move(components);
    auto children = ordered_json::array();
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        auto& child = object.GetChild(i);
        if (!child.IsDestroyed())
            children.push_back(DumpObject(child, root));
    }
    node["children"] = std::move(children);
    return node;
}

}

std::string DumpJson(const GameObject& root)
{
    // The replace handler substitutes invalid UTF-8 in names or strings, where the default handler
    // would throw.
    return DumpObject(root, root).dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

}
