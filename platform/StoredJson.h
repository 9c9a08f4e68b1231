#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Platform {

class PlatformStorage;

// Reads a platform record kept as one JSON object in `fileName` and hands the
// object to `read`, which takes what it needs and returns whether the record
// is whole. Text that is not a JSON object, a field `read` asks for that is
// missing or of another kind, or a record `read` refuses: the file is damaged
// (PlatformStorage moves it aside) and read as missing. Returns whether a
// whole record was read.
bool ReadStoredJson(
    PlatformStorage& storage, std::string_view fileName, const std::function<bool(const nlohmann::json&)>& read);

}
