#pragma once

// Internal to the engine: nlohmann/json stays out of the public headers.

#include "engine/Serialization/Fields.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace Engine {

// The JSON number for a 32-bit float that prints in the shortest text that
// reads back as the same float: 0.05f is written 0.05, not 0.05000000074505806.
double ShortestFloat(float value);

// Writes fields into a JSON object, members in the order Reflect lists them.
// References are written by OnReference, OnAssetReference and OnCalls, which
// a dump of the scene overrides; records without references need nothing more.
class JsonFieldWriter : public Fields {
public:
    explicit JsonFieldWriter(nlohmann::ordered_json& object);

protected:
    virtual nlohmann::ordered_json OnReference(const RefBase& value);
    virtual nlohmann::ordered_json OnAssetReference(const std::shared_ptr<Asset>& value);
    virtual nlohmann::ordered_json OnCalls(const PersistentCalls& value);

private:
    void Put(std::string_view name, nlohmann::ordered_json value);

    void Bool(std::string_view name, bool& value) override;
    void Integer(std::string_view name, int64_t& value, const std::type_info& type) override;
    void Float(std::string_view name, float& value) override;
    void Double(std::string_view name, double& value) override;
    void String(std::string_view name, std::string& value) override;
    void Floats(std::string_view name, float* values, size_t count) override;
    void ColorValue(std::string_view name, Color& value) override;
    void Reference(std::string_view name, RefBase& value, const ReferenceType& type) override;
    void AssetReference(std::string_view name, std::shared_ptr<Asset>& value, const AssetReferenceType& type) override;
    void Calls(std::string_view name, PersistentCalls& value) override;
    size_t BeginList(std::string_view name, size_t currentSize) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

    std::vector<nlohmann::ordered_json*> m_stack;
};

}
