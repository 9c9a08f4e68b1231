#pragma once

#include "engine/Scene/ComponentType.h"
#include "engine/Serialization/Asset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class Fields;
class Transform;

// A record type that a data asset file names in its "type" member.
struct AssetType {
    std::string name;
    std::function<std::shared_ptr<Asset>()> create;
    std::function<void(Asset&, Fields&)> reflect;
};

// The types scene files and data assets may name, by dotted name. Registration
// is explicit (RegisterEngineTypes, RegisterGameTypes): self-registering
// objects in a static library are dropped by the linker. Registering a type
// again is harmless; two types under one name is a programming error.
class TypeRegistry {
public:
    template<typename T> static void Register() { RegisterComponent(T::StaticType()); }
    static void RegisterComponent(const ComponentType& type);
    static const ComponentType* Find(std::string_view name);
    // The transform that a file's "rect" member makes, its fields the
    // rectangle's; registered as a component type as well. The UI folder
    // supplies it, so the readers know it only by this entry.
    template<typename T> static void RegisterRectTransform()
    {
        static_assert(std::is_base_of_v<Transform, T>, "the rect member makes a transform");
        RegisterRectTransformType(T::StaticType());
    }
    static void RegisterRectTransformType(const ComponentType& type);
    // Null until one is registered.
    static const ComponentType* RectTransformType();

    // A data asset record: derives from Asset, has Reflect, and declares
    // `static constexpr const char* TypeName = "Level.LevelsConfig";`.
    template<typename T> static void RegisterAsset()
    {
        static_assert(std::is_base_of_v<Asset, T>, "data assets derive from Engine::Asset");
        AssetType type;
        type.name = T::TypeName;
        type.create = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
        type.reflect = [](Asset& asset, Fields& f) { static_cast<T&>(asset).Reflect(f); };
        RegisterAssetType(std::move(type), typeid(T));
    }
    static void RegisterAssetType(AssetType type, const std::type_info& cppType);
    static const AssetType* FindAsset(std::string_view name);
    // The registered asset type of a C++ record type, or null.
    static const AssetType* FindAsset(const std::type_info& cppType);

    // Names an enum's values in files ("alignment": "center"); an enum without
    // names is stored as its integer value.
    template<typename E> static void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names)
    {
        std::vector<std::pair<std::string, int64_t>> list;
        for (auto& [name, value] : names)
            list.emplace_back(name, static_cast<int64_t>(value));
        RegisterEnumNames(typeid(E), std::move(list));
    }
    static void RegisterEnumNames(const std::type_info& type, std::vector<std::pair<std::string, int64_t>> names);
    // Null when the enum has no names.
    static const std::vector<std::pair<std::string, int64_t>>* EnumNames(const std::type_info& type);

    // Every registered component type name, sorted (for messages and tools).
    static std::vector<std::string> ComponentNames();
};

}
