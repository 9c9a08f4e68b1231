#pragma once

#include "engine/Runtime/ErrorOr.h"
#include "engine/Scene/Math.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> platformConfig;
    std::optional<int64_t> frames;
    // Headless: the screen the game is laid out for, in pixels; none is 1080x1920.
    std::optional<Engine::Vector2> screen;
    // --fullscreen (true) or --window (false), the last one given; none keeps the stored choice.
    std::optional<bool> fullscreen;
    bool headless { false };
    // Every log line on the terminal too, not only the warnings.
    bool verbose { false };
    bool help { false };
    bool version { false };

    // The options asked for; the error is what is wrong with a bad command line, naming the option.
    static Engine::ErrorOr<CommandLine> Parse(const std::vector<std::string>& arguments);
    // The options, for a bad command line.
    static std::string Usage();
    // The options, the environment and the exit codes, for --help.
    static std::string Help();
};
