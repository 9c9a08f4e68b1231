#include "engine/Runtime/Log.h"

#include "engine/Runtime/FailureRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct LogState {
    int fd { -1 };
    std::filesystem::path path;
    Log::WriteCall write { &::write };
    // A full disk fails every line: the terminal hears of it once, not once a line.
    FailureRun failures { "Writing the log file" };
    Log::Echo echo { Log::Echo::Warnings };
    int nextListenerId { 1 };
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State()
{
    static LogState state;
    return state;
}

// One call a line, so that lines written before a failure stay whole.
bool WriteAll(const LogState& state, std::string_view text)
{
    while (!text.empty()) {
        ssize_t written = state.write(state.fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void TellOnTerminal(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

// The log cannot log its own failures: they go to the terminal, under the same once-a-run rule as a save's.
void WriteToFile(LogState& state, std::string_view message)
{
    std::string line(message);
    line += '\n';
    if (WriteAll(state, line)) {
        if (state.failures.Succeeded())
            TellOnTerminal(state.failures.WorksAgainLine() + ": " + state.path.string());
        return;
    }
    auto reason = std::generic_category().message(errno);
    switch (state.failures.Failed()) {
    case FailureRun::Notice::First:
        TellOnTerminal(fmt::format("Cannot write the log file {}: {}", state.path.string(), reason));
        break;
    case FailureRun::Notice::StillFailing:
        TellOnTerminal(state.failures.StillFailingLine());
        break;
    case FailureRun::Notice::Quiet:
        break;
    }
}

void WriteLine(std::string_view message, Log::Echo least)
{
    auto& state = State();
    if (state.echo >= least) {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.fd >= 0)
        WriteToFile(state, message);
    if (state.listeners.empty())
        return;
    // A listener may remove itself while it runs.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners)
        listener(message);
}

}

void Log::Write(std::string_view message)
{
    WriteLine(message, Echo::Everything);
}

void Log::Warn(std::string_view message)
{
    WriteLine(message, Echo::Warnings);
}

bool Log::OpenFile(const std::filesystem::path& directory)
{
    CloseFile();
    std::error_code error;
    // The data directory holds the saves and these logs: only the owner may enter it.
    if (!std::filesystem::exists(directory, error)) {
        std::filesystem::create_directories(directory.parent_path(), error);
        if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
            Warn(fmt::format("Cannot create the data directory {}: {}", directory.string(), std::strerror(errno)));
    }
    auto current = directory / "Player.log";
    auto previous = directory / "Player-prev.log";
    // A link in the log's place is rotated away like a file, never written through.
    if (std::filesystem::exists(std::filesystem::symlink_status(current, error))) {
        std::filesystem::rename(current, previous, error);
        // A log of an older launch may have been made for anyone to read.
        struct stat info { };
        if (::lstat(previous.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::chmod(previous.c_str(), 0600);
    }
    // The log holds the account record and the platform's identifiers.
    int fd = ::open(current.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        State().fd = fd;
        State().path = current;
    }
    if (State().fd < 0) {
        Warn("Cannot write the log file " + current.string());
        return false;
    }
    return true;
}

void Log::CloseFile()
{
    auto& state = State();
    if (state.fd >= 0) {
        ::close(state.fd);
        state.fd = -1;
    }
    state.failures = FailureRun("Writing the log file");
}

void Log::SetWriteCall(WriteCall call)
{
    State().write = call ? call : &::write;
}

void Log::SetEchoToStandardError(Echo echo)
{
    State().echo = echo;
}

int Log::AddListener(Listener listener)
{
    auto& state = State();
    // Ids count up and are not handed out twice, so a stale id removes nobody else's listener.
    int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    std::erase_if(State().listeners, [id](auto& entry) { return entry.first == id; });
}

}
