#include "CommandLine.h"

#include <charconv>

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
           "  --screenshot FILE       save a PNG of the last frame at 1080x1920\n"
           "  --platform-config FILE  read the platform login settings from FILE (JSON)\n"
           "  --help                  show this help\n"
           "  --version               show the version\n";
}

std::string CommandLine::Parse(const std::vector<std::string>& arguments, CommandLine& out)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        auto value = [&](std::string& into) -> std::string {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return "option " + option + " needs a value";
            into = arguments[++i];
            return {};
        };
        std::string text;
        std::string error;
        if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--version") {
            out.version = true;
        } else if (option == "--headless") {
            out.headless = true;
        } else if (option == "--fullscreen") {
            out.fullscreen = true;
        } else if (option == "--window") {
            out.fullscreen = false;
        } else if (option == "--data-dir") {
            if (error = value(text); error.empty())
                out.dataDirectory = text;
        } else if (option == "--script") {
            if (error = value(text); error.empty())
                out.script = text;
        } else if (option == "--screenshot") {
            if (error = value(text); error.empty())
                out.screenshot = text;
        } else if (option == "--platform-config") {
            if (error = value(text); error.empty())
                out.platformConfig = text;
        } else if (option == "--frames") {
            if (error = value(text); error.empty()) {
                int64_t frames = -1;
                auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), frames);
                if (result != std::errc {} || end != text.data() + text.size() || frames < 0)
                    error = "--frames needs a whole number of frames, not '" + text + "'";
                else
                    out.frames = frames;
            }
        } else {
            error = "unknown option '" + option + "'";
        }
        if (!error.empty())
            return error;
    }
    return {};
}
