#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The application around the game: quitting, opening addresses in the
// browser, and the persistent data directory.
class Application {
public:
    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuit();

    // Opens an http or https address with the system opener, passed as one
    // argument and never through a shell. Anything else is refused with a log
    // line. Returns whether the opener was started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Replaces the system opener (headless runs and tests).
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    // The opener of headless runs: nothing is opened, the address goes to the log.
    static bool WriteUrlToLog(const std::string& url);

    // --data-dir if given, else $XDG_DATA_HOME/luckyreels, else ~/.local/share/luckyreels;
    // a relative path is taken from the working directory and made absolute.
    static std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& override);
    static void SetPersistentDataPath(std::filesystem::path path);
    static const std::filesystem::path& PersistentDataPath();
};

}
