#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Engine {

// The engine log: one line per call, no levels, to standard error and to
// "Player.log" in the data directory. Secrets never belong here.
class Log {
public:
    static void Write(std::string_view message);

    // Starts "Player.log" in `directory` empty; the previous one is kept as
    // "Player-prev.log". Both are for the owner only (0600), and a directory
    // that does not exist yet is created for the owner only (0700).
    static bool OpenFile(const std::filesystem::path& directory);
    static void CloseFile();

    static void SetEchoToStandardError(bool echo);

    // Every line also goes to the listener, if one is set (tests, automation).
    using Listener = std::function<void(std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}
