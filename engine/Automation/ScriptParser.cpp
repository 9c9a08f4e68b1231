#include "engine/Automation/ScriptParser.h"

#include "engine/Automation/ScriptError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {

struct Syntax {
    const char* word;
    // Arguments before the rest-of-line text; -1 for none at all.
    int arguments;
    bool text;
};

constexpr Syntax Commands[] = {
    { "click", 1, false },
    { "press", 2, false },
    { "key-release", 1, false },
    { "wait", 1, false },
    { "frames", 1, false },
    { "expect-visible", 1, false },
    { "expect-hidden", 1, false },
    { "expect-text", 1, true },
    { "expect-log", 0, true },
    { "expect-value", 2, false },
    { "expect-file", 1, true },
    { "screenshot", 1, false },
    { "dump", 1, false },
    { "set", 2, true },
    { "quit", 0, false },
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string_view NextWord(std::string_view& rest)
{
    rest = Trim(rest);
    auto end = rest.find_first_of(" \t");
    auto word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end);
    return word;
}

bool IsNumber(std::string_view text, bool whole)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return false;
    return !whole || value == std::floor(value);
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}

std::vector<ScriptCommand> ScriptParser::Parse(
    std::string_view text, const std::string& fileName, const std::vector<std::string>& extensionWords)
{
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        auto fail
            = [&](const std::string& why) { throw ScriptError(fmt::format("{}:{}: {}", fileName, lineNumber, why)); };
        ScriptCommand command;
        command.line = lineNumber;
        std::string_view rest = line;
        command.word = std::string(NextWord(rest));
        if (std::find(extensionWords.begin(), extensionWords.end(), command.word) != extensionWords.end()) {
            command.text = std::string(Trim(rest));
            commands.push_back(std::move(command));
            continue;
        }
        auto syntax = std::find_if(
            std::begin(Commands), std::end(Commands), [&](const Syntax& s) { return command.word == s.word; });
        if (syntax == std::end(Commands))
            fail("unknown command '" + command.word + "'");
        for (int i = 0; i < syntax->arguments; ++i) {
            auto word = NextWord(rest);
            if (word.empty())
                fail(fmt::format(
                    "'{}' needs {} argument{}", command.word, syntax->arguments, syntax->arguments > 1 ? "s" : ""));
            command.arguments.emplace_back(word);
        }
        if (syntax->text) {
            auto remaining = Trim(rest);
            if (remaining.empty())
                fail("'" + command.word + "' needs "
                    + (command.word == "set" ? "the fields as JSON" : "the text to look for"));
            command.text = Unescape(remaining);
        } else if (!Trim(rest).empty()) {
            fail("too many arguments for '" + command.word + "'");
        }
        if ((command.word == "wait" || command.word == "press") && !IsNumber(command.arguments.back(), false))
            fail("'" + command.word + "' needs a number of seconds, not '" + command.arguments.back() + "'");
        if ((command.word == "frames" || command.word == "key-release") && !IsNumber(command.arguments[0], true))
            fail("'" + command.word + "' needs a whole number, not '" + command.arguments[0] + "'");
        commands.push_back(std::move(command));
    }
    return commands;
}

}
