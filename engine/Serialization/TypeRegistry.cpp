/*
 * Keeps process-wide tables that map names in files to component types, asset types and enum
 * values. Everything goes through one shared Registry without a lock. Lookups return null for what
 * has not been registered, so registration has to come before reading.
 */
#include "engine/Serialization/TypeRegistry.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <typeindex>

namespace Engine {

namespace {

struct Registry {
    // Only the address is kept, so a registered ComponentType must outlive its use here.
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, const ComponentType*, std::less<>> components;
    std::map<std::string, AssetType, std::less<>> assets;
    std::map<std::type_index, std::string> assetNames;
    std::map<std::type_index, std::vector<std::pair<std::string, int64_t>>> enums;
    const ComponentType* rectTransform { nullptr };
};

Registry& State()
{
    // Created on the first call, so it exists however early a registration runs.
    static Registry registry;
    return registry;
}

}

void TypeRegistry::RegisterComponent(const ComponentType& type)
{
    auto [it, added] = State().components.emplace(type.name, &type);
    assert((added || it->second == &type) && "two component types share one dotted name");
    (void)it;
    (void)added;
}

const ComponentType* TypeRegistry::Find(std::string_view name)
{
    auto& components = State().components;
    auto it = components.find(name);
    return it == components.end() ? nullptr : it->second;
}

void TypeRegistry::RegisterRectTransformType(const ComponentType& type)
{
    RegisterComponent(type);
    State().rectTransform = &type;
}

const ComponentType* TypeRegistry::RectTransformType()
{
    return State().rectTransform;
}

void TypeRegistry::RegisterAssetType(AssetType type, const std::type_info& cppType)
{
    auto& state = State();
    auto [nameIt, added] = state.assetNames.emplace(std::type_index(cppType), type.name);
    assert((added || nameIt->second == type.name) && "a record type registered under two names");
    (void)nameIt;
    // A repeated registration ends here and keeps the first entry, so pointers already handed out
    // by FindAsset stay good.
    if (!added)
        return;
    assert(!state.assets.contains(type.name) && "two asset types share one dotted name");
    // Copied out first, because moving type into the map could empty the name before it is used as
    // the key.
    std::string name = type.name;
    state.assets.emplace(std::move(name), std::move(type));
}

const AssetType* TypeRegistry::FindAsset(std::string_view name)
{
    auto& assets = State().assets;
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : &it->second;
}

const AssetType* TypeRegistry::FindAsset(const std::type_info& cppType)
{
    auto& state = State();
    auto it = state.assetNames.find(std::type_index(cppType));
    // Goes through the name, so both lookups return the same AssetType.
    return it == state.assetNames.end() ? nullptr : FindAsset(it->second);
}

void TypeRegistry::RegisterEnumNames(const std::type_info& type, std::vector<std::pair<std::string, int64_t>> names)
{
    // Unlike the other tables, a later registration replaces the earlier list.
    State().enums[std::type_index(type)] = std::move(names);
}

const std::vector<std::pair<std::string, int64_t>>* TypeRegistry::EnumNames(const std::type_info& type)
{
    auto& enums = State().enums;
    auto it = enums.find(std::type_index(type));
    return it == enums.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames()
{
    std::vector<std::string> names;
    for (auto& [name, type] : State().components)
        names.push_back(name);
    return names;
}

}
