#include "platform/PlatformSettings.h"

#include "engine/Runtime/BoundedFile.h"
#include "platform/LocalDateTime.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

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

struct Source {
    std::string where;
    std::string field;
};

[[noreturn]] void Fail(const Source& source, std::string_view problem)
{
    throw PlatformSettingsError(fmt::format("{}: {}: {}", source.where, source.field, problem));
}

void Apply(std::string& target, const std::string& value, const Source& source, std::string (*check)(std::string_view))
{
    if (auto problem = check(value); !problem.empty())
        Fail(source, problem);
    target = value;
}

nlohmann::json ReadFile(const std::filesystem::path& file)
{
    auto read = Engine::BoundedFile::Read(file, PlatformSettings::MaximumFileSize);
    if (read.status != Engine::BoundedFile::Status::Read)
        throw PlatformSettingsError(fmt::format("{}: cannot be read ({})", file.string(), read.problem));
    nlohmann::json json = nlohmann::json::parse(read.text, nullptr, false);
    if (json.is_discarded())
        throw PlatformSettingsError(fmt::format("{}: is not valid JSON", file.string()));
    if (!json.is_object())
        throw PlatformSettingsError(fmt::format("{}: must hold a JSON object", file.string()));
    return json;
}

// A misspelt field would otherwise be dropped without a word and its value taken from elsewhere.
void RefuseUnknownFields(const nlohmann::json& json, const std::string& where)
{
    static constexpr std::string_view known[] = { "clientId", "clientToken", "serverUrl", "platformName", "holidays" };
    std::vector<std::string> unknown;
    for (auto& [key, value] : json.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            unknown.push_back(nlohmann::json(key).dump());
    }
    if (unknown.empty())
        return;
    throw PlatformSettingsError(fmt::format("{}: unknown field{} {} (the fields are {})", where,
        unknown.size() == 1 ? "" : "s", fmt::join(unknown, ", "), fmt::join(known, ", ")));
}

// The file's string field, if it has one.
std::optional<std::string> StringField(const nlohmann::json& json, const char* name, const std::string& where)
{
    auto found = json.find(name);
    if (found == json.end())
        return std::nullopt;
    if (!found->is_string())
        Fail({ where, fmt::format("field \"{}\"", name) }, "must be a text");
    return found->get<std::string>();
}

}

PlatformSettings PlatformSettings::Defaults()
{
    PlatformSettings settings;
    settings.clientId = DefaultClientId;
    settings.clientToken = DefaultClientToken;
    settings.serverUrl = DefaultServerUrl;
    return settings;
}

std::optional<std::string> PlatformSettings::SystemEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::string PlatformSettings::CheckClientId(std::string_view value)
{
    bool ok = value.size() == 18
        && std::all_of(value.begin(), value.end(), [](char c) { return IsLower(c) || IsDigit(c); });
    return ok ? std::string() : "must be 18 lower-case letters and digits";
}

std::string PlatformSettings::CheckClientToken(std::string_view value)
{
    bool ok = value.size() == 40
        && std::all_of(value.begin(), value.end(), [](char c) { return IsLower(c) || IsUpper(c) || IsDigit(c); });
    return ok ? std::string() : "must be 40 letters and digits";
}

std::string PlatformSettings::CheckServerUrl(std::string_view value)
{
    constexpr std::string_view scheme = "https://";
    if (!value.starts_with(scheme))
        return "must be an https address";
    auto rest = value.substr(scheme.size());
    auto host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.front() == ':' || host.find('@') != std::string_view::npos)
        return "must name a server after https://";
    bool clean = std::all_of(value.begin(), value.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
    return clean ? std::string() : "must not contain spaces or control characters";
}

PlatformSettings PlatformSettings::Load(
    const std::optional<std::filesystem::path>& configFile, const Environment& environment)
{
    PlatformSettings settings = Defaults();
    nlohmann::json file = nlohmann::json::object();
    std::string where;
    if (configFile) {
        file = ReadFile(*configFile);
        where = configFile->string();
        RefuseUnknownFields(file, where);
    }

    struct GameValue {
        const char* field;
        const char* variable;
        std::string PlatformSettings::*target;
        std::string (*check)(std::string_view);
    };
    const GameValue values[] = {
        { "clientId", "LUCKYREELS_CLIENT_ID", &PlatformSettings::clientId, &CheckClientId },
        { "clientToken", "LUCKYREELS_CLIENT_TOKEN", &PlatformSettings::clientToken, &CheckClientToken },
        { "serverUrl", "LUCKYREELS_SERVER_URL", &PlatformSettings::serverUrl, &CheckServerUrl },
    };
    for (auto& value : values) {
        if (auto fromFile = StringField(file, value.field, where)) {
            Apply(settings.*value.target, *fromFile, { where, fmt::format("field \"{}\"", value.field) }, value.check);
        } else if (auto fromEnvironment = environment ? environment(value.variable) : std::nullopt;
                   fromEnvironment && !fromEnvironment->empty()) {
            Apply(settings.*value.target, *fromEnvironment,
                { "environment", fmt::format("variable {}", value.variable) }, value.check);
        }
    }

    if (auto name = StringField(file, "platformName", where)) {
        if (name->empty())
            Fail({ where, "field \"platformName\"" }, "must not be empty");
        settings.platformName = *name;
    }
    if (auto holidays = file.find("holidays"); holidays != file.end()) {
        Source source { where, "field \"holidays\"" };
        if (!holidays->is_array())
            Fail(source, "must be a list of dates YYYY-MM-DD");
        for (auto& entry : *holidays) {
            auto date = entry.is_string() ? LocalDateTime::ParseDate(entry.get<std::string>()) : std::nullopt;
            if (!date)
                Fail(source, fmt::format("{} is not a date YYYY-MM-DD", entry.dump()));
            settings.holidays.push_back(*date);
        }
    }
    return settings;
}

}
