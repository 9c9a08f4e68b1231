/*
 * Turns a JSON file, environment variables and built-in defaults into one checked PlatformSettings
 * value. Load goes to Read, which starts from Defaults, lets ReadFile bound the size and depth of
 * the JSON, refuses unknown fields and then overwrites the three game values through Apply. The
 * first problem ends the load with an error, so a caller gets complete settings or none. Errors
 * are built from a Source, which tells where the bad value stood.
 */
#include "platform/PlatformSettings.h"

#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/LocalDateTime.h"
#include "engine/Serialization/JsonExcerpt.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// These three tests compare with ASCII ranges, so unlike the <cctype> functions they do not depend
// on the locale and accept a negative char.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Where a value came from, for messages such as "environment: variable LUCKYREELS_CLIENT_ID: must
// be 18 lower-case letters and digits".
struct Source {
    std::string where;
    std::string field;
};

Engine::Error Failure(const Source& source, std::string_view problem)
{
    return Engine::Error(fmt::format("{}: {}: {}", source.where, source.field, problem), source.field);
}

// The target changes only after the check passes. The error carries the check's own text and not
// the value, which keeps a mistyped client token out of messages.
Engine::ErrorOr<void> Apply(std::string& target, const std::string& value, const Source& source,
    Engine::ErrorOr<void> (*check)(std::string_view))
{
    if (auto checked = check(value); checked.IsError())
        return Failure(source, checked.GetError().Message());
    target = value;
    return {};
}

Engine::ErrorOr<nlohmann::json> ReadFile(const std::filesystem::path& file)
{
    auto read = Engine::BoundedFile::Read(file, PlatformSettings::MaximumFileSize);
    if (read.IsError())
        return Engine::Error(
            fmt::format("{}: cannot be read ({})", file.string(), read.GetError().Message()), file.string());
    // The settings are one object of texts and a list: anything deeper is refused while it is read.
    bool tooDeep = false;
    // Returning false makes the parser drop what it just read. The flag stays set once raised, so
    // everything after the first too-deep element is dropped as well.
    auto watch = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > PlatformSettings::MaximumDepth;
        return !tooDeep;
    };
    // The last argument turns exceptions off: a syntax error comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(*read, watch, false);
    // Asked before is_discarded, because dropping the outermost value also leaves a discarded
    // result, which would then be reported as invalid JSON.
    if (tooDeep)
        return Engine::Error(
            fmt::format("{}: is nested deeper than {} levels", file.string(), PlatformSettings::MaximumDepth),
            file.string());
    if (json.is_discarded())
        return Engine::Error(fmt::format("{}: is not valid JSON", file.string()), file.string());
    if (!json.is_object())
        return Engine::Error(fmt::format("{}: must hold a JSON object", file.string()), file.string());
    return json;
}

// A misspelt field would otherwise be dropped without a word and its value taken from elsewhere.
Engine::ErrorOr<void> RefuseUnknownFields(const nlohmann::json& json, const std::string& where)
{
    static constexpr std::string_view known[] = { "clientId", "clientToken", "serverUrl", "platformName", "holidays" };
    // A message names a few of them, however many the file holds.
    constexpr size_t namedAtMost = 5;
    std::vector<std::string> unknown;
    size_t count = 0;
    for (auto& [key, value] : json.items()) {
        if (std::find(std::begin(known), std::end(known), key) != std::end(known))
            continue;
        // Counts every unknown field but keeps the names of the first five: with seven, the
        // message lists five and ends in "and 2 more".
        if (++count <= namedAtMost)
            unknown.push_back(Engine::JsonExcerpt(key));
    }
    if (count == 0)
        return {};
    if (count > namedAtMost)
        unknown.push_back(fmt::format("and {} more", count - namedAtMost));
    return Engine::Error(fmt::format("{}: unknown field{} {} (the fields are {})", where, count == 1 ? "" : "s",
                             fmt::join(unknown, ", "), fmt::join(known, ", ")),
        where);
}

// The file's string field, if it has one.
Engine::ErrorOr<std::optional<std::string>> StringField(
    const nlohmann::json& json, const char* name, const std::string& where)
{
    // An absent field gives an empty optional, which lets the caller fall back. A field set to
    // JSON null is present but no string, so it is an error.
    auto found = json.find(name);
    if (found == json.end())
        return std::optional<std::string>();
    if (!found->is_string())
        return Failure({ where, fmt::format("field \"{}\"", name) }, "must be a text");
    return std::optional(found->get<std::string>());
}

Engine::ErrorOr<PlatformSettings> Read(
    const std::optional<std::filesystem::path>& configFile, const PlatformSettings::Environment& environment)
{
    PlatformSettings settings = PlatformSettings::Defaults();
    // Without a file this stays an empty object: the lookups below find nothing, and the empty
    // `where` never reaches a message.
    nlohmann::json file = nlohmann::json::object();
    std::string where;
    if (configFile) {
        file = TRY(ReadFile(*configFile));
        where = configFile->string();
        TRY(RefuseUnknownFields(file, where));
    }

    // One row per game value, with a member pointer saying which setting it fills. A new row's
    // field must also be added to the known names in RefuseUnknownFields, or files using it are
    // refused.
    struct GameValue {
        const char* field;
        const char* variable;
        std::string PlatformSettings::*target;
        Engine::ErrorOr<void> (*check)(std::string_view);
    };
    const GameValue values[] = {
        { "clientId", "LUCKYREELS_CLIENT_ID", &PlatformSettings::clientId, &PlatformSettings::CheckClientId },
        { "clientToken", "LUCKYREELS_CLIENT_TOKEN", &PlatformSettings::clientToken,
            &PlatformSettings::CheckClientToken },
        { "serverUrl", "LUCKYREELS_SERVER_URL", &PlatformSettings::serverUrl, &PlatformSettings::CheckServerUrl },
    };
    for (auto& value : values) {
        // A field in the file decides even when it is empty: the empty text goes to the check and
        // is refused, whereas an empty environment variable is skipped and the default stays. The
        // environment is not asked at all when the file has the field.
        if (auto fromFile = TRY(StringField(file, value.field, where))) {
            TRY(Apply(
                settings.*value.target, *fromFile, { where, fmt::format("field \"{}\"", value.field) }, value.check));
        } else if (auto fromEnvironment = environment ? environment(value.variable) : std::nullopt;
                   fromEnvironment && !fromEnvironment->empty()) {
            TRY(Apply(settings.*value.target, *fromEnvironment,
                { "environment", fmt::format("variable {}", value.variable) }, value.check));
        }
    }

    if (auto name = TRY(StringField(file, "platformName", where))) {
        if (name->empty())
            return Failure({ where, "field \"platformName\"" }, "must not be empty");
        settings.platformName = *name;
    }
    if (auto holidays = file.find("holidays"); holidays != file.end()) {
        Source source { where, "field \"holidays\"" };
        if (!holidays->is_array())
            return Failure(source, "must be a list of dates YYYY-MM-DD");
        for (auto& entry : *holidays) {
            // An entry that is no string takes the same path as a malformed date, so both give one
            // error quoting the entry. Accepted dates keep the file's order, duplicates included.
            auto date = entry.is_string() ? Engine::LocalDateTime::ParseDate(entry.get<std::string>()) : std::nullopt;
            if (!date)
                return Failure(source, fmt::format("{} is not a date YYYY-MM-DD", Engine::JsonExcerpt(entry)));
            settings.holidays.push_back(*date);
        }
    }
    return settings;
}
}

// The platform name comes from its member initializer and the holidays start empty. Read does not
// run the checks on these values, so a changed default must be kept in the right form by hand.
PlatformSettings PlatformSettings::Defaults()
{
    PlatformSettings settings;
    settings.clientId = DefaultClientId;
    settings.clientToken = DefaultClientToken;
    settings.serverUrl = DefaultServerUrl;
    return settings;
}

// Copies the text, since later changes to the environment may overwrite what getenv points at. A
// variable set to nothing gives an empty string, not nullopt.
std::optional<std::string> PlatformSettings::SystemEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

Engine::ErrorOr<void> PlatformSettings::CheckClientId(std::string_view value)
{
    bool ok = value.size() == 18
        && std::all_of(value.begin(), value.end(), [](char c) { return IsLower(c) || IsDigit(c); });
    if (!ok)
        return Engine::Error("must be 18 lower-case letters and digits", "clientId");
    return {};
}

Engine::ErrorOr<void> PlatformSettings::CheckClientToken(std::string_view value)
{
    bool ok = value.size() == 40
        && std::all_of(value.begin(), value.end(), [](char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); });
    if (!ok)
        return Engine::Error("must be 40 letters and digits", "clientToken");
    return {};
}

Engine::ErrorOr<void> PlatformSettings::CheckServerUrl(std::string_view value)
{
    constexpr std::string_view scheme = "https://";
    if (!value.starts_with(scheme))
        return Engine::Error("must be an https address", "serverUrl");
    auto rest = value.substr(scheme.size());
    auto host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.find('@') != std::string_view::npos)
        return Engine::Error("must name a server after https://", "serverUrl");
    // Covers the whole address, path and query included. Only bytes 0x21 to 0x7E pass, so letters
    // outside ASCII are refused too.
    bool clean = std::all_of(value.begin(), value.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
    if (!clean)
        return Engine::Error("must not contain spaces or control characters", "serverUrl");
    return {};
}

// With no file and an empty environment function, the result is Defaults unchanged.
Engine::ErrorOr<PlatformSettings> PlatformSettings::Load(
    const std::optional<std::filesystem::path>& configFile, const Environment& environment)
{
    return Read(configFile, environment);
}

}
