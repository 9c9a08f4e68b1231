/*
 * Copies a GameObject tree in two passes. CopyStructure first builds the objects, components and
 * children and records which copy stands for which original. Then each pair whose type has a
 * reflect function is walked twice: FieldCapture writes the source's values to a flat list, and
 * FieldApply reads them back in the same order into the copy, turning references inside the
 * template into references inside the copy. The result stays outside any scene until Instantiate
 * attaches or adopts it.
 */
#include "engine/Serialization/Instantiate.h"

#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Asset.h"
#include "engine/Serialization/Fields.h"
#include "engine/Serialization/PersistentCalls.h"

#include <cassert>
#include <unordered_map>
#include <variant>

namespace Engine {

namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

// A type of its own in the variant, so a list length cannot be read back as an integer field.
struct ListSize {
    size_t size;
};

using FieldValue = std::variant<bool, int64_t, float, double, std::string, std::vector<float>, Color, Object*,
    std::shared_ptr<Asset>, PersistentCalls, ListSize>;

// Records every field of a component in Reflect's order.
class FieldCapture final : public Fields {
public:
    std::vector<FieldValue> values;

private:
    void Bool(std::string_view, bool& value) override { values.emplace_back(value); }
    void Integer(std::string_view, int64_t& value, const std::type_info&) override { values.emplace_back(value); }
    void Float(std::string_view, float& value) override { values.emplace_back(value); }
    void Double(std::string_view, double& value) override { values.emplace_back(value); }
    void String(std::string_view, std::string& value) override { values.emplace_back(value); }
    void Floats(std::string_view, float* v, size_t count) override
    {
        values.emplace_back(std::vector<float>(v, v + count));
    }
    void ColorValue(std::string_view, Color& value) override { values.emplace_back(value); }
    void Reference(std::string_view, RefBase& value, const ReferenceType&) override
    {
        values.emplace_back(value.GetObject());
    }
    void AssetReference(std::string_view, std::shared_ptr<Asset>& value, const AssetReferenceType&) override
    {
        values.emplace_back(value);
    }
    void Calls(std::string_view, PersistentCalls& value) override { values.emplace_back(value); }
    size_t BeginList(std::string_view, size_t currentSize) override
    {
        values.emplace_back(ListSize { currentSize });
        // Handing back the same size keeps the visitor's resize from changing the source list.
        return currentSize;
    }
    void EndList() override { }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override { }
    bool SharedRecordPresent(std::string_view, bool present) override
    {
        // Recorded for an absent record too: null gives a lone false, a present one gives true and
        // then its fields, so FieldApply knows how many values to take.
        values.emplace_back(present);
        return present;
    }
};

// Writes the captured values into a fresh component of the same type, mapping
// objects of the template to their copies.
class FieldApply final : public Fields {
public:
    FieldApply(const std::vector<FieldValue>& values, const ObjectMap& map)
        : m_values(values)
        , m_map(map)
    {
    }

private:
    // Takes the next value in order. Names are not compared; std::get throws
    // std::bad_variant_access if the kind differs from the one captured.
    template<typename T> const T& Next()
    {
        assert(m_next < m_values.size() && "Reflect listed different fields for two objects of one type");
        return std::get<T>(m_values[m_next++]);
    }
    // An object outside the template is not in the map and is returned unchanged, so a copy keeps
    // pointing at the same outside object, while a reference to a child of the template becomes
    // one to that child's copy.
    Object* Map(Object* object) const
    {
        if (!object)
            return nullptr;
        auto it = m_map.find(object);
        return it == m_map.end() ? object : it->second;
    }

    void Bool(std::string_view, bool& value) override { value = Next<bool>(); }
    void Integer(std::string_view, int64_t& value, const std::type_info&) override { value = Next<int64_t>(); }
    void Float(std::string_view, float& value) override { value = Next<float>(); }
    void Double(std::string_view, double& value) override { value = Next<double>(); }
    void String(std::string_view, std::string& value) override { value = Next<std::string>(); }
    void Floats(std::string_view, float* v, size_t count) override
    {
        auto& source = Next<std::vector<float>>();
        std::copy_n(source.begin(), std::min(count, source.size()), v);
    }
    void ColorValue(std::string_view, Color& value) override { value = Next<Color>(); }
    void Reference(std::string_view, RefBase& value, const ReferenceType&) override
    {
        value = RefBase(Map(Next<Object*>()));
    }
    void AssetReference(std::string_view, std::shared_ptr<Asset>& value, const AssetReferenceType&) override
    {
        value = Next<std::shared_ptr<Asset>>();
    }
    void Calls(std::string_view, PersistentCalls& value) override
    {
        value = Next<PersistentCalls>();
        // The cast holds because Map gives back either the target itself or the component created
        // from its type; null stays null.
        for (auto& call : value.calls)
            call.target = static_cast<Component*>(Map(call.target.Get()));
    }
    // With three elements captured, the target list is resized to three, whatever its default
    // length, and the values of those three follow.
    size_t BeginList(std::string_view, size_t) override { return Next<ListSize>().size; }
    void EndList() override { }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override { }
    bool SharedRecordPresent(std::string_view, bool) override { return Next<bool>(); }

    // Both are borrowed and must outlive this visitor.
    const std::vector<FieldValue>& m_values;
    const ObjectMap& m_map;
    size_t m_next { 0 };
};

struct ComponentPair {
    Component* source;
    Component* copy;
};

// Creating from the source's own type keeps a RectTransform a RectTransform. The pointer is
// released and wrapped again because unique_ptr has no implicit conversion from base to derived.
std::unique_ptr<Transform> CreateTransform(const Transform& source)
{
    auto& type = source.Type();
    assert(type.create && "a transform type that cannot be created");
    auto created = type.create();
    return std::unique_ptr<Transform>(static_cast<Transform*>(created.release()));
}

std::unique_ptr<GameObject> CopyStructure(
    const GameObject& source, ObjectMap& map, std::vector<ComponentPair>& components)
{
    auto copy = GameObject::Create(source.Name(), CreateTransform(source.transform()));
    copy->SetActive(source.ActiveSelf());
    map.emplace(&source, copy.get());
    map.emplace(&source.transform(), &copy->transform());
    components.push_back({ &source.transform(), &copy->transform() });
    // Index 0 is the transform, already created above.
    for (size_t i = 1; i < source.ComponentCount(); ++i) {
        auto& component = source.GetComponentAt(i);
        if (!component.IsAlive())
            continue;
        auto& type = component.Type();
        assert(type.create && "a component type without a default constructor cannot be copied");
        Component* added = copy->AddComponent(type.create());
        if (auto* behaviour = dynamic_cast<const Behaviour*>(&component); behaviour && !behaviour->IsEnabled())
            static_cast<Behaviour*>(added)->SetEnabled(false);
        map.emplace(&component, added);
        components.push_back({ &component, added });
    }
    for (size_t i = 0; i < source.ChildCount(); ++i) {
        auto& child = source.GetChild(i);
        if (child.IsDestroyed())
            continue;
        copy->AttachChild(CopyStructure(child, map, components));
    }
    return copy;
}

}

std::unique_ptr<GameObject> InstantiateDetached(const GameObject& templateRoot)
{
    ObjectMap map;
    std::vector<ComponentPair> components;
    auto copy = CopyStructure(templateRoot, map, components);
    // Runs only once the whole tree exists. A root component may refer to a child, and filled any
    // earlier its reference would miss the map and stay on the template's child.
    for (auto& [source, target] : components) {
        // Without a reflect function the copy keeps its default field values.
        auto& reflect = source->Type().reflect;
        if (!reflect)
            continue;
        FieldCapture capture;
        reflect(*source, capture);
        FieldApply apply(capture.values, map);
        reflect(*target, apply);
    }
    return copy;
}

GameObject& Instantiate(const GameObject& templateRoot, GameObject* parent)
{
    auto copy = InstantiateDetached(templateRoot);
    // With a detached parent the copy stays detached too, and no scene is asked to wake it.
    if (parent && !parent->GetScene())
        return parent->AttachChild(std::move(copy));
    Scene* scene = parent ? parent->GetScene() : Scene::Current();
    assert(scene && "Instantiate without a parent needs a current scene");
    // Adopt may run Awake and OnEnable, so it comes after the fields are filled in.
    return scene->Adopt(std::move(copy), parent);
}

}
