/*
 * Turns the text of an automation script into a list of commands that are checked before the first
 * one runs. Parse cuts the text into lines, looks up the first word among the extension words and
 * then in the Commands table, and takes arguments as the table row says. Numbers, screen sizes and
 * keys are tested here but stay in the command as text, so the runner converts them again and
 * relies on these checks. The first bad line throws a ScriptError, and no commands are returned.
 */
#include "engine/Automation/ScriptParser.h"

#include "engine/Automation/ScriptError.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Serialization/JsonExcerpt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

namespace Engine {

namespace {

// One row of the command table: it drives both the splitting of a line and the messages about
// missing arguments.
struct Syntax {
    const char* word;
    ScriptVerb verb;
    // Arguments before the rest-of-line text; -1 for none at all.
    int arguments;
    // When true, the rest of the line is required and is kept as one text; when false, anything
    // left over is an error.
    bool text;
};

// Words are compared whole, so the order of rows does not matter and "key" does not catch
// "key-release". A verb that needs more than a count of arguments also has its own check near the
// end of Parse.
constexpr Syntax Commands[] = {
    { "click", ScriptVerb::Click, 1, false },
    { "press", ScriptVerb::Press, 2, false },
    { "key-release", ScriptVerb::KeyRelease, 1, false },
    { "key", ScriptVerb::Key, 1, false },
    { "type", ScriptVerb::Type, 0, true },
    { "wait", ScriptVerb::Wait, 1, false },
    { "frames", ScriptVerb::Frames, 1, false },
    { "expect-visible", ScriptVerb::ExpectVisible, 1, false },
    { "expect-hidden", ScriptVerb::ExpectHidden, 1, false },
    { "expect-text", ScriptVerb::ExpectText, 1, true },
    { "expect-shown", ScriptVerb::ExpectShown, 1, true },
    { "expect-no-chinese", ScriptVerb::ExpectNoChinese, 0, false },
    { "expect-log", ScriptVerb::ExpectLog, 0, true },
    { "expect-value", ScriptVerb::ExpectValue, 2, false },
    { "expect-file", ScriptVerb::ExpectFile, 1, true },
    { "screenshot", ScriptVerb::Screenshot, 1, false },
    { "screen", ScriptVerb::Screen, 1, false },
    { "dump", ScriptVerb::Dump, 1, false },
    { "set", ScriptVerb::Set, 2, true },
    { "quit", ScriptVerb::Quit, 0, false },
};

// The carriage return is cut at the end only, so files with Windows line ends read the same as
// others.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Takes the next word off the front of `rest` and returns a view into the same text, so it lives
// only as long as that text. An empty result means the line is used up. From "press  a 2" it
// returns "press" and leaves "  a 2", whose blanks the next call trims.
std::string_view NextWord(std::string_view& rest)
{
    rest = Trim(rest);
    auto end = rest.find_first_of(" \t");
    auto word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end);
    return word;
}

// Keeps "not a number" apart from "too large", as Parse words the two errors differently.
enum class NumberCheck { Fits, NotANumber, OutOfRange };

// The whole text must be used: "5s" stops at the s and is refused. "1e400" overflows, becomes
// infinity through strtod and is out of range, while "1e-400" becomes about zero and fits.
NumberCheck CheckSeconds(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || (error != std::errc {} && error != std::errc::result_out_of_range))
        return NumberCheck::NotANumber;
    // from_chars leaves the value as it was; strtod tells a huge number from a tiny one.
    if (error == std::errc::result_out_of_range)
        value = std::strtod(std::string(text).c_str(), nullptr);
    // "nan" is read as a number, and a comparison with the maximum would let it through, so it is
    // refused here along with negative values.
    if (std::isnan(value) || value < 0)
        return NumberCheck::NotANumber;
    return value > ScriptParser::MaximumSeconds ? NumberCheck::OutOfRange : NumberCheck::Fits;
}

// Digits only: "1e5" would be read as 1 by the runner.
NumberCheck CheckWhole(std::string_view text, int64_t maximum)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return NumberCheck::NotANumber;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text too long for 64 bits gives an error from from_chars. With the maximum of `frames` that
    // is the only way to be out of range, as no int64_t exceeds it.
    if (error != std::errc {} || value > maximum)
        return NumberCheck::OutOfRange;
    return NumberCheck::Fits;
}

// Only a backslash followed by n is changed; any other backslash, also one at the very end, is
// kept as written.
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

ErrorOr<std::string> ScriptParser::ReadFile(const std::filesystem::path& file)
{
    auto text = BoundedFile::Read(file, MaximumFileSize);
    // The reader's message is passed on together with the file's path.
    if (text.IsError())
        return Error(text.GetError().Message(), file.string());
    return std::move(*text);
}

// Works on views into `text` but stores strings in the commands, so the result does not depend on
// the text staying alive.
std::vector<ScriptCommand> ScriptParser::Parse(
    std::string_view text, const std::string& fileName, const std::vector<std::string>& extensionWords)
{
    std::vector<ScriptCommand> commands;
    // Blank and comment lines are counted too, so the number in a message matches an editor's.
    int lineNumber = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = Trim(text.substr(0, end));
        // A last line without a line feed leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        // A line may be most of the file: the message quotes only its start.
        auto fail = [&](const std::string& why) {
            throw ScriptError(TextExcerpt(fmt::format("{}:{}: {}", fileName, lineNumber, why), MaximumMessageLength));
        };
        ScriptCommand command;
        command.line = lineNumber;
        std::string_view rest = line;
        command.word = std::string(NextWord(rest));
        // Extension words are looked up before the table, so an extension named like a built-in
        // command replaces it. Its text goes over as written: "\n" is not decoded and an empty
        // rest is allowed.
        if (std::find(extensionWords.begin(), extensionWords.end(), command.word) != extensionWords.end()) {
            command.verb = ScriptVerb::Extension;
            command.text = std::string(Trim(rest));
            commands.push_back(std::move(command));
            continue;
        }
        auto syntax = std::find_if(
            std::begin(Commands), std::end(Commands), [&](const Syntax& s) { return command.word == s.word; });
        // Since fail throws, the code below can use `syntax` without another test; the same holds
        // for each check that follows.
        if (syntax == std::end(Commands))
            fail("unknown command '" + command.word + "'");
        command.verb = syntax->verb;
        // For "expect-text /UI/Title Hello world" this takes one argument, "/UI/Title", and leaves
        // "Hello world" as the text.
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
                    + (command.verb == ScriptVerb::Set         ? "the fields as JSON"
                            : command.verb == ScriptVerb::Type ? "the text to type"
                                                               : "the text to look for"));
            command.text = Unescape(remaining);
        } else if (!Trim(rest).empty()) {
            fail("too many arguments for '" + command.word + "'");
        }
        // The seconds are the last argument of both: the only one of `wait`, the second of
        // `press`.
        if (command.verb == ScriptVerb::Wait || command.verb == ScriptVerb::Press) {
            const auto& seconds = command.arguments.back();
            auto check = CheckSeconds(seconds);
            if (check == NumberCheck::NotANumber)
                fail("'" + command.word + "' needs a number of seconds, not '" + seconds + "'");
            if (check == NumberCheck::OutOfRange)
                fail(fmt::format(
                    "'{}' takes at most {} seconds, not '{}'", command.word, ScriptParser::MaximumSeconds, seconds));
        }
        // The runner reads these with stoll and stoi, which throw on overflow. The limits keep
        // each number within the type it is read into.
        if (command.verb == ScriptVerb::Frames || command.verb == ScriptVerb::KeyRelease) {
            const auto& number = command.arguments[0];
            int64_t maximum = command.verb == ScriptVerb::Frames ? std::numeric_limits<int64_t>::max()
                                                                 : ScriptParser::MaximumKeyCode;
            auto check = CheckWhole(number, maximum);
            if (check == NumberCheck::NotANumber)
                fail("'" + command.word + "' needs a whole number, not '" + number + "'");
            if (check == NumberCheck::OutOfRange)
                fail(fmt::format("'{}' needs a whole number up to {}, not '{}'", command.word, maximum, number));
        }
        if (command.verb == ScriptVerb::Screen && !ScriptParser::ParseScreen(command.arguments[0]))
            fail(fmt::format("'screen' needs WIDTHxHEIGHT in pixels, each 1 to {}, such as 1080x2340, not '{}'",
                ScriptParser::MaximumScreenSide, command.arguments[0]));
        if (command.verb == ScriptVerb::Key && !ScriptParser::ParseKey(command.arguments[0]))
            fail("'key' needs a key such as tab, shift+tab, return, space, ctrl+v or a key code, not '"
                + command.arguments[0] + "'");
        commands.push_back(std::move(command));
    }
    return commands;
}

// Splits at the first 'x', so "10x20x30" fails: its second half, "20x30", is not all digits. Signs
// and blanks fail the same way, and a number too large for an int is caught by from_chars.
std::optional<Vector2> ScriptParser::ParseScreen(std::string_view text)
{
    auto side = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        int value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc {} || value < 1 || value > MaximumScreenSide)
            return std::nullopt;
        return value;
    };
    auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    auto width = side(text.substr(0, cross));
    auto height = side(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return Vector2 { static_cast<float>(*width), static_cast<float>(*height) };
}

// Strips modifiers first, then tries a name, a single letter or digit, and last a key code. Names
// and letters are lower case only, so "ctrl+V" gives none.
std::optional<ScriptParser::KeyChord> ScriptParser::ParseKey(std::string_view text)
{
    struct Named {
        std::string_view name;
        int key;
    };
    static constexpr Named Keys[]
        = { { "tab", Input::TabKey }, { "return", Input::ReturnKey }, { "enter", Input::ReturnKey },
              { "space", Input::SpaceKey }, { "escape", Input::EscapeKey }, { "backspace", Input::BackspaceKey },
              { "delete", Input::DeleteKey }, { "left", Input::LeftKey }, { "right", Input::RightKey },
              { "home", Input::HomeKey }, { "end", Input::EndKey }, { "insert", Input::InsertKey } };
    static constexpr std::pair<std::string_view, KeyModifiers> Modifiers[]
        = { { "shift+", KeyModifiers::Shift }, { "ctrl+", KeyModifiers::Control }, { "alt+", KeyModifiers::Alt } };
    KeyChord chord;
    // Passes repeat until one strips nothing, so modifiers may come in any order: "alt+shift+tab"
    // loses "alt+" in the first pass and "shift+" in the second. A prefix with nothing after it is
    // not stripped and fails below.
    for (bool more = true; more;) {
        more = false;
        for (auto& [prefix, modifier] : Modifiers) {
            if (text.size() > prefix.size() && text.starts_with(prefix)) {
                chord.modifiers = chord.modifiers | modifier;
                text.remove_prefix(prefix.size());
                more = true;
            }
        }
    }
    for (auto& named : Keys) {
        if (text == named.name) {
            chord.key = named.key;
            return chord;
        }
    }
    // A letter or digit stands for its own key, as SDL numbers them.
    if (text.size() == 1 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= '0' && text[0] <= '9'))
        && chord.modifiers != KeyModifiers::None) {
        // The character's own value is the key: "ctrl+5" gives 53. Without a modifier "5" is key
        // code 5, and after one, "27" is still a code, as it has two digits.
        chord.key = text[0];
        return chord;
    }
    int code = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc {} || end != text.data() + text.size() || code <= 0)
        return std::nullopt;
    chord.key = code;
    return chord;
}

}
