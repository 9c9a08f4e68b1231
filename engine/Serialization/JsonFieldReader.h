#pragma once

// Internal to the engine: nlohmann/json stays out of the public headers.

#include "engine/Serialization/Fields.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace Engine {

enum class UnknownMembers { Ignore, Reject };

// Reads fields from a JSON object. Members the object lacks keep the field's
// value; a member of the wrong kind fails with an AssetError that names the
// field ("field levels[2].name: expected a string"), after `context`.
// References are not records' business: a reader of scene files overrides
// OnReference, OnAssetReference and OnCalls.
class JsonFieldReader : public Fields {
public:
    JsonFieldReader(const nlohmann::json& object, std::string context, UnknownMembers unknown);

    // Checks the members of the outer object that no field read. `allowed`
    // lists members that belong to the file format ("type").
    void Finish(const std::set<std::string>& allowed = {});

    [[noreturn]] void Fail(const std::string& message) const;
    // "levels[2].name" for the field being read.
    std::string FieldPath() const;
    const std::string& Context() const { return m_context; }

protected:
    virtual void OnReference(RefBase& value, const ReferenceType& type, const std::string& text);
    virtual void OnAssetReference(
        std::shared_ptr<Asset>& value, const AssetReferenceType& type, const std::string& text);
    virtual void OnCalls(PersistentCalls& value, const nlohmann::json& list);

private:
    struct Frame {
        const nlohmann::json* node { nullptr };
        std::string name;
        size_t nextIndex { 0 };
        size_t currentIndex { 0 };
        bool inList { false };
        std::set<std::string, std::less<>> seen;
    };

    const nlohmann::json* Member(std::string_view name);
    void CheckUnknown(const Frame& frame, const std::set<std::string>& allowed) const;

    void Bool(std::string_view name, bool& value) override;
    void Integer(std::string_view name, int64_t& value, const std::type_info& type) override;
    void Float(std::string_view name, float& value) override;
    void Double(std::string_view name, double& value) override;
    void String(std::string_view name, std::string& value) override;
    void Floats(std::string_view name, float* values, size_t count) override;
    void ColorValue(std::string_view name, Color& value) override;
    void Reference(std::string_view name, RefBase& value, const ReferenceType& type) override;
    bool SharedRecordPresent(std::string_view name, bool present) override;
    void AssetReference(std::string_view name, std::shared_ptr<Asset>& value, const AssetReferenceType& type) override;
    void Calls(std::string_view name, PersistentCalls& value) override;
    size_t BeginList(std::string_view name, size_t currentSize) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

    std::string m_context;
    UnknownMembers m_unknown;
    std::vector<Frame> m_frames;
    std::string m_field;
};

// "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseColor(std::string_view text, Color& color);
std::string FormatColor(const Color& color);

}
