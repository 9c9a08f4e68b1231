#pragma once

#include "engine/Runtime/ErrorOr.h"
#include "engine/Serialization/Fields.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Plain records (saves, settings) as compact JSON text: one object, members in
// Reflect's order and with its names, no line breaks, floats in their
// shortest form. Reading keeps the defaults of missing members and ignores
// members the record does not have; text that is not JSON, a member named
// twice in one object, a member of the wrong kind or a null in a list of
// records is an error whose message names `fileName` (and the field), as
// the asset readers' AssetError would.
class JsonRecord {
public:
    using Reflector = std::function<void(Fields&)>;

    static std::string Write(const Reflector& reflect);
    // The text a file may hold: refused, naming the field, when a float is
    // infinite or not a number, which JSON cannot hold and a read would refuse.
    static ErrorOr<std::string> WriteForFile(const Reflector& reflect);
    static ErrorOr<void> Read(std::string_view text, std::string_view fileName, const Reflector& reflect);

    template<typename T> static std::string Write(T& record)
    {
        return Write([&](Fields& f) { record.Reflect(f); });
    }
    template<typename T> static ErrorOr<std::string> WriteForFile(T& record)
    {
        return WriteForFile([&](Fields& f) { record.Reflect(f); });
    }
    template<typename T> static ErrorOr<void> Read(std::string_view text, std::string_view fileName, T& record)
    {
        return Read(text, fileName, Reflector([&](Fields& f) { record.Reflect(f); }));
    }
};

}
