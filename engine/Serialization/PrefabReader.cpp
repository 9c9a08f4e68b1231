/*
 * Turns JSON text into detached object trees in two passes. BuildObject recurses over the nodes,
 * creates objects and components, and lets each type's reflect function pull its fields through a
 * SceneFieldReader. Asset references resolve during that pass, while object references and event
 * bindings queue up in the builder's pending list. Resolve then works through the list once every
 * root exists, since a reference may name an object that comes later in the file. The queue holds
 * raw pointers into the new objects, so the tree must stay alive and its fields must not move
 * until Resolve has run.
 */
#include "engine/Serialization/PrefabReader.h"

#include "engine/Scene/Transform.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/AssetResolver.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/JsonText.h"
#include "engine/Serialization/PersistentCalls.h"
#include "engine/Serialization/TypeRegistry.h"

#include <fmt/format.h>

namespace Engine {

namespace {

using nlohmann::json;

// A reference waiting for the whole tree. An Object entry uses ref and refType, a Call entry uses
// call; the pointers are borrowed, so the field, its type description and the call must stay in
// place until Resolve writes the target.
struct PendingReference {
    enum class Kind { Object, Call };
    Kind kind { Kind::Object };
    RefBase* ref { nullptr };
    const Fields::ReferenceType* refType { nullptr };
    PersistentCall* call { nullptr };
    std::string text;
    // "file: /Root/A: component X: field y: ", for messages.
    std::string where;
};

class TreeBuilder;

// Sends references, assets and bindings to the builder, while plain values stay with
// JsonFieldReader. Members that no field read are refused when Finish is called.
class SceneFieldReader final : public JsonFieldReader {
public:
    SceneFieldReader(const json& object, std::string context, TreeBuilder& builder)
        : JsonFieldReader(object, std::move(context), UnknownMembers::Reject)
        , m_builder(builder)
    {
    }

private:
    // Must be called while the field is being read, because FieldPath describes the current field.
    // A queued reference keeps the string for an error raised much later.
    std::string Where() const { return Context() + "field " + FieldPath() + ": "; }
    void OnReference(RefBase& value, const ReferenceType& type, const std::string& text) override;
    void OnAssetReference(
        std::shared_ptr<Asset>& value, const AssetReferenceType& type, const std::string& text) override;
    void OnCalls(PersistentCalls& value, const json& list) override;

    TreeBuilder& m_builder;
};

// State for reading one file: build every root first, then call Resolve with all of them.
class TreeBuilder {
public:
    // A prefab has one root and paths relative to it; a scene's paths start at one of its roots.
    enum class Document { Prefab, Scene };

    TreeBuilder(std::string fileName, AssetResolver* assets)
        : m_fileName(std::move(fileName))
        , m_assets(assets)
    {
    }

    std::unique_ptr<GameObject> BuildObject(const json& node, const std::string& parentPath, int depth);
    void Resolve(const std::vector<GameObject*>& roots, Document document);

    // Puts the field's location in front of the resolver's own AssetError. Other exception types
    // pass through unchanged.
    void ResolveAsset(std::shared_ptr<Asset>& value, const Fields::AssetReferenceType& type, const std::string& path,
        const std::string& where)
    {
        // A null resolver matters only when the file really holds an asset reference; other files
        // load without one.
        if (!m_assets)
            Fail(where, "asset references cannot be resolved here");
        try {
            value = m_assets->ResolveAsset(path, type);
        } catch (const AssetError& e) {
            Fail(where, e.what());
        }
    }
    std::vector<PendingReference> pending;

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const
    {
        // Names and paths come from the file: the message keeps to a few lines however long they are.
        throw AssetError(TextExcerpt(where + message, MaximumMessageLength));
    }
    GameObject* FindObject(std::string_view path, const PendingReference& reference) const;
    Object* FindTarget(const PendingReference& reference) const;

    std::string m_fileName;
    AssetResolver* m_assets;
    // Borrowed from the caller and empty until Resolve sets it, so FindObject and FindTarget may
    // run only from there.
    std::vector<GameObject*> m_roots;
    Document m_document { Document::Prefab };
};

void SceneFieldReader::OnReference(RefBase& value, const ReferenceType& type, const std::string& text)
{
    PendingReference reference;
    reference.kind = PendingReference::Kind::Object;
    reference.ref = &value;
    reference.refType = &type;
    reference.text = text;
    reference.where = Where();
    if (!text.starts_with('@'))
        Fail("a reference is written \"@Path\" or \"@Path:Type\", not \"" + TextExcerpt(text, 80) + "\"");
    m_builder.pending.push_back(std::move(reference));
}

void SceneFieldReader::OnAssetReference(
    std::shared_ptr<Asset>& value, const AssetReferenceType& type, const std::string& text)
{
    // 6 is the length of "asset:", so the prefix alone is refused and "asset:a.png" passes on
    // "a.png".
    if (!text.starts_with("asset:") || text.size() == 6)
        Fail("an asset reference is written \"asset:PATH\", not \"" + TextExcerpt(text, 80) + "\"");
    // The visitor hands over a temporary that lives for this call only, so
    // assets resolve now; they do not depend on the tree being built.
    m_builder.ResolveAsset(value, type, text.substr(6), Where());
}

void SceneFieldReader::OnCalls(PersistentCalls& value, const json& list)
{
    value.calls.clear();
    // Sized once, before the loop: each queued reference points at its element, and a vector that
    // grew later would leave those pointers dangling.
    value.calls.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        auto& entry = list[i];
        std::string where = Where() + fmt::format("binding {}: ", i);
        // An entry that is not an object gets end() for both lookups; the condition below tests
        // is_object first, so those iterators are never dereferenced. Exactly two members, both
        // found, means there is no unknown one.
        auto target = entry.is_object() ? entry.find("target") : entry.end();
        auto method = entry.is_object() ? entry.find("method") : entry.end();
        if (!entry.is_object() || entry.size() != 2 || target == entry.end() || method == entry.end()
            || !target->is_string() || !method->is_string())
            throw AssetError(where + "a binding is written { \"target\": \"@Path:Type\", \"method\": \"Name\" }");
        PendingReference reference;
        reference.kind = PendingReference::Kind::Call;
        reference.call = &value.calls[i];
        reference.call->method = method->get<std::string>();
        reference.text = target->get<std::string>();
        reference.where = std::move(where);
        // FindTarget drops the first character without looking at it, so the '@' has to be checked
        // before the reference is queued.
        if (!reference.text.starts_with('@'))
            throw AssetError(reference.where + "a binding's target is written \"@Path:Type\"");
        m_builder.pending.push_back(std::move(reference));
    }
}

// Builds one object with its whole subtree. A root gets an empty parentPath, so a child B of root
// A has the path "/A/B"; the path serves error messages, while references are looked up in the
// finished tree.
std::unique_ptr<GameObject> TreeBuilder::BuildObject(const json& node, const std::string& parentPath, int depth)
{
    std::string context = m_fileName + ": " + (parentPath.empty() ? "/" : parentPath) + ": ";
    // Roots have depth 0, so depth 64 passes and 65 is refused. An object level costs two JSON
    // levels, the object and its children list, so this limit is met at about 130, before the
    // parser's 200.
    if (depth > PrefabReader::MaximumObjectDepth)
        Fail(context, fmt::format("objects nested deeper than {} levels", PrefabReader::MaximumObjectDepth));
    if (!node.is_object())
        Fail(context, "expected an object");
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string())
            Fail(context, "name: expected a string");
        name = it->get<std::string>();
    }
    std::string path = parentPath + "/" + name;
    // Until here messages could name only the parent; from now on they name the object itself.
    context = m_fileName + ": " + path + ": ";
    static const std::set<std::string> members { "name", "active", "rect", "components", "children" };
    for (auto& [key, value] : node.items()) {
        if (!members.contains(key))
            Fail(context, "unknown member " + TextExcerpt(key, 80));
    }

    const ComponentType* rectType = TypeRegistry::RectTransformType();
    std::unique_ptr<GameObject> object;
    if (auto it = node.find("rect"); it != node.end()) {
        if (!rectType || !rectType->create)
            Fail(context, "rect: no rectangle transform is registered");
        // The registered kind is a Transform: RegisterRectTransform takes no other.
        std::unique_ptr<Transform> rect(static_cast<Transform*>(rectType->create().release()));
        SceneFieldReader reader(*it, context + "rect: ", *this);
        if (rectType->reflect)
            rectType->reflect(*rect, reader);
        // Runs even when the type has no reflect function; no field has been read then, so any
        // member inside "rect" is refused.
        reader.Finish();
        // Moving the unique_ptr leaves the transform at the same address, so references queued
        // while reading it still point at its fields.
        object = GameObject::Create(name, std::move(rect));
    } else {
        object = GameObject::Create(name);
    }

    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean())
            Fail(context, "active: expected true or false");
        object->SetActive(it->get<bool>());
    }

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array())
            Fail(context, "components: expected a list");
        for (auto& entry : *it) {
            if (!entry.is_object())
                Fail(context, "components: expected objects with a \"type\"");
            auto typeIt = entry.find("type");
            if (typeIt == entry.end() || !typeIt->is_string())
                Fail(context, "components: each component needs a \"type\"");
            auto typeName = typeIt->get<std::string>();
            if (typeName == Transform::StaticType().name || (rectType && typeName == rectType->name))
                Fail(context,
                    "component " + typeName
                        + ": the transform comes with the object; write \"rect\" for a RectTransform");
            const ComponentType* type = TypeRegistry::Find(typeName);
            if (!type)
                Fail(context, "unknown component type " + TextExcerpt(typeName, 80));
            if (!type->create)
                Fail(context, "component type " + typeName + " cannot be created from a file");
            // Attached before its fields are read: the object owns the component from here on, and
            // a throw while reading frees both.
            Component* component = object->AddComponent(type->create());
            SceneFieldReader reader(entry, context + "component " + typeName + ": ", *this);
            if (type->reflect)
                type->reflect(*component, reader);
            // "type" is read by this loop and not by a field, so without this exception every
            // component would be refused.
            reader.Finish({ "type" });
        }
    }

    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array())
            Fail(context, "children: expected a list");
        for (auto& child : *it)
            object->AttachChild(BuildObject(child, path, depth + 1));
    }
    return object;
}

// Returns null when no object is at the path. In a prefab the path is relative to the root; in a
// scene its first name picks the root.
GameObject* TreeBuilder::FindObject(std::string_view path, const PendingReference& reference) const
{
    if (m_document == Document::Prefab) {
        if (path.empty())
            return m_roots.front();
        return m_roots.front()->Find(path);
    }
    if (path.empty()) {
        if (m_roots.size() != 1)
            Fail(reference.where, "\"@\" names the root of a prefab; in a scene write \"@Root/Path\"");
        return m_roots.front();
    }
    // "UI/Menu/Play" gives the root name "UI" and the rest "Menu/Play". Plain "UI" has no slash:
    // substr takes it all, and the empty rest means the root itself.
    auto slash = path.find('/');
    auto rootName = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    for (auto* root : m_roots) {
        // The first root with this name decides, even if the rest of the path is not found under
        // it.
        if (root->Name() == rootName)
            return rest.empty() ? root : root->Find(rest);
    }
    return nullptr;
}

// Never returns null: each failure throws with the place the reference was written. For a Call the
// result is a Component, which Resolve relies on.
Object* TreeBuilder::FindTarget(const PendingReference& reference) const
{
    std::string_view text = reference.text;
    text.remove_prefix(1);
    std::string_view path = text;
    std::string_view typeName;
    // The last colon starts a type name only if no slash follows it. "@A/B:UI.Button" gives the
    // path "A/B" and the type "UI.Button", "@:UI.Button" an empty path, which is the root, and
    // "@A:1/B" stays one path.
    if (auto colon = text.rfind(':');
        colon != std::string_view::npos && text.find('/', colon) == std::string_view::npos) {
        path = text.substr(0, colon);
        typeName = text.substr(colon + 1);
    }
    GameObject* object = FindObject(path, reference);
    if (!object)
        Fail(reference.where, "\"" + TextExcerpt(reference.text, 80) + "\" does not resolve: no object at that path");

    // A binding can target any component; a field asks its own reference type.
    auto accepts = [&](const Object* target) {
        if (reference.kind == PendingReference::Kind::Call)
            return dynamic_cast<const Component*>(target) != nullptr;
        return reference.refType->accepts(target);
    };

    if (!typeName.empty()) {
        Component* component = nullptr;
        // Takes the object's transform without comparing its own type name, so "Transform" also
        // works on an object built with "rect".
        if (typeName == Transform::StaticType().name) {
            component = &object->transform();
        } else {
            for (size_t i = 0; i < object->ComponentCount(); ++i) {
                // The name must match exactly, and the first component of that type wins.
                if (object->GetComponentAt(i).Type().name == typeName) {
                    component = &object->GetComponentAt(i);
                    break;
                }
            }
        }
        if (!component)
            Fail(reference.where,
                "\"" + TextExcerpt(reference.text, 80) + "\" does not resolve: no " + std::string(typeName)
                    + " on that object");
        if (!accepts(component))
            Fail(reference.where,
                "\"" + TextExcerpt(reference.text, 80) + "\" is a " + std::string(typeName)
                    + ", which this field cannot hold");
        return component;
    }

    if (reference.kind == PendingReference::Kind::Call) {
        // Without a type name, the first component that has the method is taken. If two components
        // share a method name, the file must name the type to reach the second.
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            auto& component = object->GetComponentAt(i);
            if (component.Type().FindMethod(reference.call->method))
                return &component;
        }
        Fail(reference.where,
            "\"" + TextExcerpt(reference.text, 80) + "\" has no component with a method "
                + TextExcerpt(reference.call->method, 80));
    }
    // The object itself comes before its components, so a field that accepts both gets the object.
    if (accepts(object))
        return object;
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        if (accepts(&object->GetComponentAt(i)))
            return &object->GetComponentAt(i);
    }
    Fail(reference.where, "\"" + TextExcerpt(reference.text, 80) + "\" has no component of the kind this field holds");
}

void TreeBuilder::Resolve(const std::vector<GameObject*>& roots, Document document)
{
    m_roots = roots;
    m_document = document;
    for (auto& reference : pending) {
        switch (reference.kind) {
        case PendingReference::Kind::Object:
            *reference.ref = RefBase(FindTarget(reference));
            break;
        case PendingReference::Kind::Call: {
            // The cast holds because FindTarget returns, for a Call, either a component from its
            // search or one that passed the accepts test.
            auto* component = static_cast<Component*>(FindTarget(reference));
            // Needed when the reference names a type: FindTarget then checks only that the target
            // is a component, not that it has the method.
            if (!component->Type().FindMethod(reference.call->method))
                Fail(reference.where,
                    "unknown method " + TextExcerpt(reference.call->method, 80) + " on " + component->Type().name);
            reference.call->target = component;
            break;
        }
        }
    }
    pending.clear();
}

}

std::unique_ptr<GameObject> PrefabReader::ReadPrefab(
    std::string_view text, const std::string& fileName, AssetResolver* assets)
{
    // With the default duplicate handling, a member named twice in one object takes its later
    // value.
    json document = ParseJsonText(text, fileName + ": ");
    TreeBuilder builder(fileName, assets);
    auto root = builder.BuildObject(document, "", 0);
    builder.Resolve({ root.get() }, TreeBuilder::Document::Prefab);
    return root;
}

std::vector<std::unique_ptr<GameObject>> PrefabReader::ReadScene(
    std::string_view text, const std::string& fileName, AssetResolver* assets)
{
    json document = ParseJsonText(text, fileName + ": ");
    std::string context = fileName + ": ";
    if (!document.is_object())
        throw AssetError(context + "a scene is an object { \"roots\": [ ... ] }");
    for (auto& [key, value] : document.items()) {
        if (key != "roots")
            throw AssetError(context + "unknown member " + TextExcerpt(key, 80));
    }
    auto rootsIt = document.find("roots");
    if (rootsIt == document.end() || !rootsIt->is_array())
        throw AssetError(context + "roots: expected a list");
    TreeBuilder builder(fileName, assets);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> rootPointers;
    for (auto& node : *rootsIt) {
        roots.push_back(builder.BuildObject(node, "", 0));
        // The vector may move its unique_ptrs as it grows, but the objects stay where they are, so
        // these raw pointers remain valid.
        rootPointers.push_back(roots.back().get());
    }
    // Waits for the last root, because a reference in one root may name an object in another.
    builder.Resolve(rootPointers, TreeBuilder::Document::Scene);
    return roots;
}

}
