#include "engine/Runtime/Application.h"

#include "engine/Runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine {

namespace {

struct AppState {
    // Set from a signal handler too (QuitSignals).
    std::atomic<bool> quit { false };
    static_assert(std::atomic<bool>::is_always_lock_free);
    Application::UrlOpener opener;
    std::filesystem::path dataPath;
};

AppState& State()
{
    static AppState state;
    return state;
}

bool StartSystemOpener(const std::string& url)
{
    const char* argv[] = { "xdg-open", url.c_str(), nullptr };
    // The opener may run for as long as the browser it starts. It is started from a child
    // that ends at once, so it is never a child of the game's left unreaped; that child
    // only says whether the opener could be started.
    pid_t child = ::fork();
    if (child == 0) {
        pid_t opener = 0;
        int result = posix_spawnp(&opener, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
        ::_exit(result == 0 ? 0 : 127);
    }
    int status = 0;
    if (child > 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Warn("Cannot start xdg-open to open a link");
        return false;
    }
    return true;
}

}

void Application::Quit()
{
    State().quit = true;
}
bool Application::IsQuitRequested()
{
    return State().quit.load();
}
void Application::ResetQuit()
{
    State().quit = false;
}

bool Application::IsOpenableUrl(std::string_view url)
{
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false;
    for (unsigned char c : url) {
        // Nothing that a shell, a terminal or an argument parser could read as more than an address.
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
            return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url)) {
        Log::Warn("Refused to open a link that is not a plain http or https address");
        return false;
    }
    std::string address(url);
    if (auto& opener = State().opener)
        return opener(address);
    return StartSystemOpener(address);
}

void Application::SetUrlOpener(UrlOpener opener)
{
    State().opener = std::move(opener);
}

bool Application::WriteUrlToLog(const std::string& url)
{
    Log::Write("A link was not opened (headless run): " + url);
    return true;
}

namespace {

// Made once at start: the saves' log lines name the full path, and nothing
// depends on the working directory later. "." and doubled separators go; ".."
// is left for the system to follow, since a link before it may lead elsewhere.
std::filesystem::path Absolute(const std::filesystem::path& path)
{
    std::error_code error;
    auto full = std::filesystem::absolute(path, error);
    if (error)
        return path;
    bool climbs = std::any_of(full.begin(), full.end(), [](const std::filesystem::path& part) { return part == ".."; });
    return climbs ? full : full.lexically_normal();
}

std::filesystem::path DataDirectory(const std::optional<std::filesystem::path>& override)
{
    if (override && !override->empty())
        return *override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "luckyreels";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "luckyreels";
    return std::filesystem::current_path() / "luckyreels-data";
}

}

std::filesystem::path Application::ResolveDataDirectory(const std::optional<std::filesystem::path>& override)
{
    return Absolute(DataDirectory(override));
}

void Application::SetPersistentDataPath(std::filesystem::path path)
{
    State().dataPath = std::move(path);
}

const std::filesystem::path& Application::PersistentDataPath()
{
    return State().dataPath;
}

}
