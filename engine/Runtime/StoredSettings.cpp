/*
 * Keeps integers and strings in a map in memory that mirrors one JSON file. Lookups are answered
 * from the map; a change alters the map first, then hands the whole of it as text to the shared
 * background writer, whose report later updates the failure count and the log. Lookups and changes
 * open the store on first use. Opening and closing both wait for the writer and deliver its
 * reports before they replace the store, because those reports write to the store's failure count.
 */
#include "engine/Runtime/StoredSettings.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/FailureRun.h"
#include "engine/Runtime/KeptCopy.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/ShallowJson.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace Engine {

namespace {

using Value = std::variant<int32_t, std::string>;

struct Store {
    bool open { false };
    std::filesystem::path file;
    // The transparent comparison lets a string_view be looked up without building a std::string.
    std::map<std::string, Value, std::less<>> values;
    FailureRun failures { "Saving the stored settings" };
};

Store& State()
{
    static Store store;
    return store;
}

Store& Opened()
{
    auto& store = State();
    if (!store.open)
        StoredSettings::Open(Application::PersistentDataPath());
    return store;
}

// Each save writes every key, not just the changed one. The job carries its own copies of the path
// and the text, so later changes to the store do not reach it.
void Save(Store& store)
{
    // Starts as an object so that an empty map, as after the last key is deleted, is saved as {}
    // and not as null, which ReadObject would refuse.
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : store.values) {
        if (auto* number = std::get_if<int32_t>(&value))
            json[key] = *number;
        else
            json[key] = std::get<std::string>(value);
    }
    // The frame goes on: a slow disk holds up the shared writer, which keeps the order of the files.
    BackgroundWriter::Shared().Submit(
        store.file.string(),
        [file = store.file, text = json.dump()]() -> ErrorOr<void> {
            // A failure here is not reported by itself; the result of the write below is what the
            // report sees.
            std::error_code ignored;
            std::filesystem::create_directories(file.parent_path(), ignored);
            return AtomicFile::Write(file, text, 0600);
        },
        [](const ErrorOr<void>& written) {
            // State() rather than Opened(): Open delivers reports too, perhaps with no store open
            // yet, and Opened() would then call Open again.
            auto& failures = State().failures;
            if (!written.IsError()) {
                if (failures.Succeeded())
                    Log::Warn("The stored settings are saved again");
                return;
            }
            auto line = "Cannot save the stored settings: " + written.GetError().Message();
            // Every failure passes its line to the log; the notice decides whether it goes out as
            // a warning, so a long run of failures does not warn each time.
            switch (failures.Failed()) {
            case FailureRun::Notice::First:
                Log::Warn(line);
                break;
            case FailureRun::Notice::StillFailing:
                Log::Write(line);
                Log::Warn(failures.StillFailingLine());
                break;
            case FailureRun::Notice::Quiet:
                Log::Write(line);
                break;
            }
        });
}

// None when there is no file. Text that is not an object is as damaged as a file that cannot be read.
ErrorOr<std::optional<nlohmann::json>> ReadObject(const std::filesystem::path& file)
{
    auto read = BoundedFile::Read(file, StoredSettings::MaximumFileSize);
    // A missing file is an ordinary empty start, not damage; the other read errors go back to the
    // caller through TRY.
    if (read.IsError() && read.GetError().Kind() == BoundedFile::Status::Missing)
        return std::nullopt;
    auto json = ParseShallowJson(TRY(std::move(read)));
    if (json.is_discarded())
        return Error("not valid JSON", file.string());
    if (!json.is_object())
        return Error("not a JSON object", file.string());
    return std::optional(std::move(json));
}
}

void StoredSettings::Open(const std::filesystem::path& directory)
{
    // The file as the last change handed over leaves it.
    BackgroundWriter::Shared().Wait();
    BackgroundWriter::Shared().DeliverReports();
    auto& store = State();
    store = Store {};
    // Set before the file is read, so a missing or damaged one still counts as opened and is not
    // read again at every lookup.
    store.open = true;
    store.file = directory / FileName;
    auto json = ReadObject(store.file);
    if (json.IsError()) {
        auto& why = json.GetError().Message();
        // Has to happen before the next save, which would replace the unreadable file at this
        // path.
        auto aside = KeptCopy::MoveAside(store.file);
        if (!aside.IsError())
            Log::Warn(fmt::format("The stored settings {} cannot be read ({}); kept as {} and started empty",
                store.file.string(), why, aside->string()));
        else
            Log::Warn(
                fmt::format("The stored settings {} cannot be read ({}) and cannot be moved aside ({}); started empty",
                    store.file.string(), why, aside.GetError().Message()));
        return;
    }
    if (!*json)
        return;
    // Entries of other kinds, such as 1.5, true or 2147483648 (one above INT32_MAX), are skipped,
    // and so are gone from the file after the next save.
    for (auto& [key, value] : (*json)->items()) {
        if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
            store.values[key] = value.get<int32_t>();
        else if (value.is_string())
            store.values[key] = value.get<std::string>();
    }
}

void StoredSettings::Close()
{
    // What was set is on disk, and told, before the store is forgotten.
    BackgroundWriter::Shared().Wait();
    BackgroundWriter::Shared().DeliverReports();
    // The fresh store is not open, so the next lookup or change opens the one in
    // Application::PersistentDataPath(), whichever directory was used before.
    State() = Store {};
}

bool StoredSettings::HasKey(std::string_view key)
{
    return Opened().values.contains(key);
}

int32_t StoredSettings::GetInt(std::string_view key, int32_t defaultValue)
{
    auto& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end())
        return defaultValue;
    // Nothing is converted: a key set to the string "5" gives the default here, not 5.
    auto* number = std::get_if<int32_t>(&it->second);
    return number ? *number : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int32_t value)
{
    auto& store = Opened();
    // Replaces an earlier value of either type, so a key never holds both.
    store.values[std::string(key)] = value;
    Save(store);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue)
{
    auto& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end())
        return std::string(defaultValue);
    auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void StoredSettings::SetString(std::string_view key, std::string_view value)
{
    auto& store = Opened();
    store.values[std::string(key)] = std::string(value);
    Save(store);
}

void StoredSettings::DeleteKey(std::string_view key)
{
    auto& store = Opened();
    auto it = store.values.find(key);
    // Deleting an absent key causes no write.
    if (it == store.values.end())
        return;
    store.values.erase(it);
    Save(store);
}

}
