#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <sys/types.h>

namespace Engine {

// The engine log: one line per call, to "Player.log" in the data directory
// and to the listeners, every line as written. Standard error shows only the
// warnings unless the player asks for more, so the desktop's journal does not
// collect the account record. Secrets never belong here.
class Log {
public:
    static void Write(std::string_view message);
    // A line the player must see on the terminal too: a file that cannot be
    // read or written, a refused setting, a failed load.
    static void Warn(std::string_view message);

    // Starts "Player.log" in `directory` empty; the previous one is kept as
    // "Player-prev.log". Both are for the owner only (0600), and a directory
    // that does not exist yet is created for the owner only (0700).
    static bool OpenFile(const std::filesystem::path& directory);
    static void CloseFile();
    // The call that writes a line to "Player.log", ::write unless replaced:
    // tests stand in a full disk here. Null restores ::write. A line the file
    // refuses is told on standard error once a run of failures (FailureRun).
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
    static void SetWriteCall(WriteCall call);

    enum class Echo {
        Nothing,
        Warnings,
        Everything,
    };
    // Warnings by default.
    static void SetEchoToStandardError(Echo echo);

    // Every line also goes to the listener, if one is set (tests, automation).
    using Listener = std::function<void(std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}
