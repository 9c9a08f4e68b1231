/*
 * Collects the keys a type would have in a scene file by passing itself to the type's Reflect in
 * place of a real reader or writer. Each kind of field ends in Add, which records the name and
 * leaves the value alone. Lists and records are not entered, so nested names stay out of the
 * result.
 */
#pragma once

#include "engine/Serialization/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tests {

// Lists the names of the top-level fields a type reflects, in order, as a
// scene file would key them. Touches no value.
class FieldNames : public Engine::Fields {
public:
    template<typename T> static std::vector<std::string> Of(T& reflectable)
    {
        FieldNames names;
        reflectable.Reflect(names);
        return names.m_names;
    }

protected:
    void Bool(std::string_view name, bool&) override { Add(name); }
    void Integer(std::string_view name, int64_t&, const std::type_info&) override { Add(name); }
    void Float(std::string_view name, float&) override { Add(name); }
    void Double(std::string_view name, double&) override { Add(name); }
    void String(std::string_view name, std::string&) override { Add(name); }
    void Floats(std::string_view name, float*, size_t) override { Add(name); }
    void ColorValue(std::string_view name, Engine::Color&) override { Add(name); }
    void Reference(std::string_view name, Engine::RefBase&, const ReferenceType&) override { Add(name); }
    void AssetReference(std::string_view name, std::shared_ptr<Engine::Asset>&, const AssetReferenceType&) override
    {
        Add(name);
    }
    void Calls(std::string_view name, Engine::PersistentCalls&) override { Add(name); }
    // Reports zero elements, so the list adds its own name and nothing from its contents.
    size_t BeginList(std::string_view name, size_t) override
    {
        Add(name);
        return 0;
    }
    void EndList() override { }
    // Returning false tells the type not to reflect the record's inner fields.
    bool BeginRecord(std::string_view name) override
    {
        Add(name);
        return false;
    }
    void EndRecord() override { }

private:
    // Copies the name into a string, since the view need not outlive the call.
    void Add(std::string_view name) { m_names.emplace_back(name); }

    std::vector<std::string> m_names;
};

}
