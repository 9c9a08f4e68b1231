#pragma once

#include "engine/Assets/Language.h"
#include "engine/Runtime/ErrorOr.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What the game registered at the platform, plus the platform's own settings.
// Each of the game's three values comes from the settings file if it has the
// field, else from the environment (LUCKYREELS_CLIENT_ID,
// LUCKYREELS_CLIENT_TOKEN, LUCKYREELS_SERVER_URL; an empty variable counts as
// unset), else from the development defaults of the simulated platform. The
// file is JSON, a regular file of at most MaximumFileSize bytes:
//   { "clientId": "...", "clientToken": "...", "serverUrl": "https://...",
//     "platformName": "游戏平台", "holidays": ["2024-10-01", ...] }
// Any other member is refused by name.
struct PlatformSettings {
    // 18 lower-case letters and digits.
    std::string clientId;
    // 40 letters and digits; a secret, never logged.
    std::string clientToken;
    // An https address.
    std::string serverUrl;
    // Shown on the platform's screens and in the game's login lines.
    std::string platformName { DefaultPlatformName };
    // Extra days on which minors may play in the evening hour.
    std::vector<std::chrono::year_month_day> holidays;

    static constexpr const char* DefaultPlatformName = Engine::Translatable("游戏平台");
    static constexpr const char* DefaultClientId = "luckyreelsdev00001";
    static constexpr const char* DefaultClientToken = "DevelopmentTokenForTheSimulatedPlatform0";
    static constexpr const char* DefaultServerUrl = "https://luckyreels-dev.platform.invalid";
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;
    // Far deeper than the settings' one object and its list of dates.
    static constexpr int MaximumDepth = 16;

    static PlatformSettings Defaults();

    // Reads the settings. The error is a file that cannot be read or parsed,
    // an unknown member, or a value of the wrong form; its message names the
    // file (or the environment variable) and the field, never a secret value.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static Engine::ErrorOr<PlatformSettings> Load(
        const std::optional<std::filesystem::path>& configFile, const Environment& environment = SystemEnvironment);
    static std::optional<std::string> SystemEnvironment(const char* name);

    // Whether the value has the right form; the error says what it must be
    // and names the field it was checked for.
    static Engine::ErrorOr<void> CheckClientId(std::string_view value);
    static Engine::ErrorOr<void> CheckClientToken(std::string_view value);
    static Engine::ErrorOr<void> CheckServerUrl(std::string_view value);
};

}
