#include "engine/Runtime/Log.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    std::FILE* file { nullptr };
    bool echo { true };
    int nextListenerId { 1 };
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State()
{
    static LogState state;
    return state;
}

}

void Log::Write(std::string_view message)
{
    auto& state = State();
    if (state.echo) {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file) {
        std::fwrite(message.data(), 1, message.size(), state.file);
        std::fputc('\n', state.file);
        std::fflush(state.file);
    }
    if (state.listeners.empty())
        return;
    // A listener may remove itself while it runs.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners)
        listener(message);
}

bool Log::OpenFile(const std::filesystem::path& directory)
{
    CloseFile();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    auto current = directory / "Player.log";
    if (std::filesystem::exists(current, error))
        std::filesystem::rename(current, directory / "Player-prev.log", error);
    State().file = std::fopen(current.c_str(), "w");
    if (!State().file) {
        Write("Cannot write the log file " + current.string());
        return false;
    }
    return true;
}

void Log::CloseFile()
{
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Log::SetEchoToStandardError(bool echo) { State().echo = echo; }

int Log::AddListener(Listener listener)
{
    auto& state = State();
    int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    std::erase_if(State().listeners, [id](auto& entry) { return entry.first == id; });
}

}
