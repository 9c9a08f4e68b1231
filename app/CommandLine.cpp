/*
 * Turns the program's arguments into a CommandLine and holds the texts that explain them. Parse
 * walks the arguments once from left to right, splits off a value attached with an equals sign,
 * and lets each option that needs a value fetch it through one shared lambda. The first bad option
 * ends the parse with an error, so a caller gets either the whole result or none of it. Nothing is
 * acted on here: help and version are only flags for the caller.
 */
#include "CommandLine.h"

#include "engine/Automation/ScriptParser.h"

#include <charconv>
#include <fmt/format.h>
#include <optional>

// This text is written by hand, not derived from Parse, so an option added or changed there must
// be changed here too.
std::string CommandLine::Usage()
{
    return "Usage: luckyreels [options]\n"
           "  --data-dir DIR          keep saves and logs in DIR (default $XDG_DATA_HOME/luckyreels\n"
           "                          or ~/.local/share/luckyreels)\n"
           "  --headless              run without a window, on a virtual clock\n"
           "  --fullscreen            start fullscreen (F11 or Alt+Enter switches)\n"
           "  --window                start in a window (the last of the two given wins)\n"
           "  --frames N              stop after N frames\n"
           "  --script FILE           run an automation script\n"
           "  --screenshot FILE       save a PNG of the last frame at the canvas size (1080x1920 unless\n"
           "                          --screen says otherwise)\n"
           "  --screen WIDTHxHEIGHT   headless: lay the game out for a screen of that many pixels\n"
           "                          (default 1080x1920; 1080x2340 is a 9:19.5 phone)\n"
           "  --platform-config FILE  read the platform login settings from FILE (JSON)\n"
           "  --verbose               show every log line on the terminal, not only the warnings\n"
           "  --help                  show this help\n"
           "  --version               show the version\n"
           "An option's value may also follow an equals sign: --frames=60.\n";
}

// Starts with Usage, so the option list is kept in one place. The exit codes are described here,
// not set: a script ended by SIGTERM, signal 15, gives 128 + 15 = 143.
std::string CommandLine::Help()
{
    return Usage()
        + "\n"
          "Environment:\n"
          "  XDG_DATA_HOME, HOME     without --data-dir, the data directory is $XDG_DATA_HOME/luckyreels,\n"
          "                          else $HOME/.local/share/luckyreels, else ./luckyreels-data\n"
          "  LUCKYREELS_CLIENT_ID, LUCKYREELS_CLIENT_TOKEN, LUCKYREELS_SERVER_URL\n"
          "                          the platform login settings, when --platform-config gives none\n"
          "  LUCKYREELS_START_TIME   headless: the start instant, in seconds since 1970 (UTC)\n"
          "  LUCKYREELS_ASSETS, LUCKYREELS_PACKAGES\n"
          "                          the folders of the assets and of the built packages\n"
          "\n"
          "Exit status: 0 on success; 1 when no window can be opened, the game cannot load, a\n"
          "screenshot cannot be written, a script's expectation fails or the game already runs on\n"
          "the data directory; 2 for a bad option, an unreadable script or malformed platform\n"
          "settings; 128 + the signal's number for a script that SIGTERM, SIGINT or SIGHUP ended.\n"
          "Player.log in the data directory holds every log line of the launch.\n";
}

Engine::ErrorOr<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine out;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // "--frames=5" is "--frames 5"; only a long option carries its value this way.
        std::string option = arguments[i];
        std::optional<std::string> attached;
        // The first equals sign splits, so "--data-dir=a=b" gives the option "--data-dir" and the
        // value "a=b". A single dash is left whole, which makes "-h=1" an unknown option.
        if (auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            attached = option.substr(equals + 1);
            option.resize(equals);
        }
        bool valueTaken = false;
        // Called only by options that need a value. It records that the value was used, which the
        // check at the end of the loop relies on, and prefers the attached value to the next
        // argument.
        auto value = [&]() -> Engine::ErrorOr<std::string> {
            valueTaken = true;
            if (attached) {
                // "--script=" is an error; it does not fall back to the next argument.
                if (attached->empty())
                    return Engine::Error("option " + option + " needs a value", option);
                return *attached;
            }
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return Engine::Error("option " + option + " needs a value", option);
            // Moving i here makes the loop skip the value, so it is not read as an option in its
            // turn.
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error
            // instead of the help.
            out.help = true;
        } else if (option == "--version") {
            out.version = true;
        } else if (option == "--headless") {
            out.headless = true;
        } else if (option == "--verbose") {
            out.verbose = true;
        } else if (option == "--fullscreen") {
            out.fullscreen = true;
        } else if (option == "--window") {
            // Sets false rather than clearing the optional, so the caller can tell "--window" from
            // neither option being given.
            out.fullscreen = false;
        } else if (option == "--data-dir") {
            out.dataDirectory = TRY(value());
        } else if (option == "--script") {
            out.script = TRY(value());
        } else if (option == "--screenshot") {
            out.screenshot = TRY(value());
        } else if (option == "--screen") {
            auto text = TRY(value());
            auto screen = Engine::ScriptParser::ParseScreen(text);
            if (!screen)
                return Engine::Error(fmt::format("--screen needs WIDTHxHEIGHT in pixels, each 1 to {}, not '{}'",
                                         Engine::ScriptParser::MaximumScreenSide, text),
                    option);
            out.screen = *screen;
        } else if (option == "--platform-config") {
            out.platformConfig = TRY(value());
        } else if (option == "--frames") {
            auto text = TRY(value());
            // from_chars skips no spaces and takes no plus sign. "60" gives 60 and "0" is allowed;
            // "60x" stops before the end, "-1" is below zero and a number too large for 64 bits
            // sets an error, so all three are refused.
            int64_t frames = -1;
            auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), frames);
            if (result != std::errc {} || end != text.data() + text.size() || frames < 0)
                return Engine::Error("--frames needs a whole number of frames, not '" + text + "'", option);
            out.frames = frames;
        } else {
            return Engine::Error("unknown option '" + option + "'", option);
        }
        // Catches a value given to a plain flag, such as "--headless=1". The flag is already set
        // by now, but out is dropped with the error.
        if (attached && !valueTaken)
            return Engine::Error("option " + option + " takes no value", option);
    }
    return out;
}
