/*
 * Builds a JSON tree from the fields a reflect function visits. The top of m_stack is the object
 * or list being filled: Put adds to it, the Begin methods add an empty child and push it, and the
 * End methods pop back to the parent. Numbers, colours and enum names take forms that
 * JsonFieldReader reads back.
 */
#include "engine/Serialization/JsonFieldWriter.h"

#include "engine/Serialization/Asset.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/TypeRegistry.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>

namespace Engine {

double ShortestFloat(float value)
{
    // fmt prints the shortest digits that read back as this float; as a double
    // those digits print the same way again.
    std::string text = fmt::format("{}", value);
    double shortest = std::strtod(text.c_str(), nullptr);
    // The fallback covers text that does not read back as the same float. NaN takes this way, as
    // it never equals itself.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// An existing object keeps its members, so what a caller put in earlier stays in front of the
// fields.
JsonFieldWriter::JsonFieldWriter(nlohmann::ordered_json& object)
{
    if (!object.is_object())
        object = nlohmann::ordered_json::object();
    m_stack.push_back(&object);
}

// Lists ignore the name and append; in an object, a repeated name replaces the earlier value.
void JsonFieldWriter::Put(std::string_view name, nlohmann::ordered_json value)
{
    auto& top = *m_stack.back();
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

void JsonFieldWriter::Bool(std::string_view name, bool& value)
{
    Put(name, value);
}

// The first name with a matching value wins. An enum value without a name is written as a number,
// which the reader also accepts.
void JsonFieldWriter::Integer(std::string_view name, int64_t& value, const std::type_info& type)
{
    if (auto* names = TypeRegistry::EnumNames(type)) {
        for (auto& [enumName, enumValue] : *names) {
            if (enumValue == value) {
                Put(name, enumName);
                return;
            }
        }
    }
    Put(name, value);
}

void JsonFieldWriter::Float(std::string_view name, float& value)
{
    Put(name, ShortestFloat(value));
}

void JsonFieldWriter::Double(std::string_view name, double& value)
{
    Put(name, value);
}

void JsonFieldWriter::String(std::string_view name, std::string& value)
{
    Put(name, value);
}

void JsonFieldWriter::Floats(std::string_view name, float* values, size_t count)
{
    auto list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back(ShortestFloat(values[i]));
    Put(name, std::move(list));
}

void JsonFieldWriter::ColorValue(std::string_view name, Color& value)
{
    Put(name, FormatColor(value));
}

void JsonFieldWriter::Reference(std::string_view name, RefBase& value, const ReferenceType&)
{
    Put(name, OnReference(value));
}

void JsonFieldWriter::AssetReference(std::string_view name, std::shared_ptr<Asset>& value, const AssetReferenceType&)
{
    Put(name, OnAssetReference(value));
}

void JsonFieldWriter::Calls(std::string_view name, PersistentCalls& value)
{
    Put(name, OnCalls(value));
}

// The default drops the target and writes null, which the reader takes as a cleared reference.
nlohmann::ordered_json JsonFieldWriter::OnReference(const RefBase&)
{
    return nullptr;
}

nlohmann::ordered_json JsonFieldWriter::OnAssetReference(const std::shared_ptr<Asset>& value)
{
    if (!value)
        return nullptr;
    return "asset:" + value->AssetPath();
}

nlohmann::ordered_json JsonFieldWriter::OnCalls(const PersistentCalls&)
{
    return nlohmann::ordered_json::array();
}

size_t JsonFieldWriter::BeginList(std::string_view name, size_t currentSize)
{
    Put(name, nlohmann::ordered_json::array());
    auto& top = *m_stack.back();
    // The pointer leads into the parent's own storage, which may move when the parent grows. It
    // stays valid because Put touches only the top of the stack, so the parent gains nothing until
    // this child is popped.
    m_stack.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return currentSize;
}

void JsonFieldWriter::EndList()
{
    m_stack.pop_back();
}

bool JsonFieldWriter::BeginRecord(std::string_view name)
{
    Put(name, nlohmann::ordered_json::object());
    auto& top = *m_stack.back();
    m_stack.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
    return true;
}

void JsonFieldWriter::EndRecord()
{
    m_stack.pop_back();
}

}
