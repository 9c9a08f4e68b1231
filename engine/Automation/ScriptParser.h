#pragma once

#include "engine/Automation/ScriptCommand.h"
#include "engine/Runtime/ErrorOr.h"
#include "engine/Scene/Math.h"
#include "engine/UI/Input.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads automation scripts: one command per line, '#' starts a comment line.
//   click PATH                 a pointer press and release at the object's centre
//   press PATH SECONDS         a press held that long, then released
//   key-release CODE           the key goes down and comes up in one frame (27: back)
//   key KEY                    the same for a named key with modifiers (tab, shift+tab, ctrl+v) or a code
//   type TEXT                  TEXT arrives as the player's typing (an input method's result)
//   wait SECONDS               frames for that long
//   frames N                   N frames
//   expect-visible PATH        the object is shown
//   expect-hidden PATH         the object is hidden, or there is none
//   expect-text PATH TEXT      its label shows TEXT (tags removed; "\n" is a line break), or TEXT
//                              is its source text (the Chinese one where English is shown)
//   expect-shown PATH TEXT     its label shows TEXT in the language in use, never its source instead
//   expect-no-chinese          no label shown holds a Chinese character or punctuation mark
//   expect-log TEXT            a log line so far holds TEXT
//   expect-value PATH VALUE    its slider shows VALUE (to 0.005), or its toggle is "on" / "off"
//   expect-file FILE TEXT      FILE, relative to the data directory, exists and holds TEXT
//   screenshot FILE            the frame as it stands, as a PNG at the canvas size (1080x1920 unless screen
//                              changed it)
//   screen WIDTHxHEIGHT        from here on the game is on a screen of that many pixels: the canvas takes
//                              its shape (screen 1080x2340: a 1080x2340 canvas; 1440x1080: 2560x1920)
//   dump PATH                  the object's subtree with its fields, as JSON on standard output
//   quit                       ends the run
// Other words are passed to extensions (for example "platform ...").
// PATH is an absolute scene path (/UI/StartUI/Buttons/login) or the name of
// an object that is unique among the visible objects (among all, for expect-hidden).
class ScriptParser {
public:
    // The largest numbers the runner takes: a wait of about 31 years of game
    // time, a key code of the window's 32-bit range. Frames go up to the
    // largest 64-bit count. Larger ones are refused, naming the line.
    static constexpr double MaximumSeconds = 1e9;
    static constexpr int32_t MaximumKeyCode = std::numeric_limits<int32_t>::max();

    // A key of the `key` command: a name (tab, return, space, escape,
    // backspace, delete, left, right, home, end, insert), a letter or digit
    // after a modifier, or a positive key code, after any of "shift+",
    // "ctrl+", "alt+". None for anything else.
    struct KeyChord {
        int key { 0 };
        KeyModifiers modifiers { KeyModifiers::None };
    };
    static std::optional<KeyChord> ParseKey(std::string_view text);

    // A screen's size as "WIDTHxHEIGHT" (`screen` and --screen): whole pixels, 1 to MaximumScreenSide
    // each. None for anything else.
    static constexpr int MaximumScreenSide = 16384;
    static std::optional<Vector2> ParseScreen(std::string_view text);

    // Longer than any script a person writes; a larger file is refused unread.
    static constexpr uintmax_t MaximumFileSize = 1024 * 1024;

    // The text of a script file, else why it cannot be read as one (missing,
    // not a regular file, too large, no permission). A FIFO or a device is
    // never opened, so reading can neither hang nor fill the memory.
    static ErrorOr<std::string> ReadFile(const std::filesystem::path& file);

    // Throws ScriptError for a line that cannot be read, naming it.
    static std::vector<ScriptCommand> Parse(
        std::string_view text, const std::string& fileName, const std::vector<std::string>& extensionWords = {});
};

}
