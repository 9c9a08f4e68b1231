/*
 * Parses a stored file's text and reports a bad record to PlatformStorage::Read as false instead
 * of as an exception.
 */
#include "platform/StoredJson.h"

#include "engine/Runtime/ShallowJson.h"
#include "platform/PlatformStorage.h"

#include <nlohmann/json.hpp>

namespace Platform {

bool ReadStoredJson(
    PlatformStorage& storage, std::string_view fileName, const std::function<bool(const nlohmann::json&)>& read)
{
    return storage.Read(fileName, [&read](std::string_view text) {
        auto json = Engine::ParseShallowJson(text);
        if (json.is_discarded() || !json.is_object())
            return false;
        try {
            return read(json);
        } catch (const nlohmann::json::exception&) {
            // Other exceptions that `read` throws are not caught here.
            return false;
        }
    });
}

}
