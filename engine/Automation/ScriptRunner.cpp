/*
 * Plays a parsed script against a running scene, one command after another, between the frames of
 * the player. Step executes commands until one has queued something to wait for, then returns true
 * so that the caller can run a frame; Run is the loop that does both. Commands put frames, waits
 * and later actions in m_pending, which Step empties before it takes the next command. Failed
 * expectations and unusable commands end in Fail, whose ScriptError leaves Step after the script
 * has been dropped. Log lines are gathered from the constructor to the destructor for expect-log.
 */
#include "engine/Automation/ScriptRunner.h"

#include "engine/Assets/Language.h"
#include "engine/Automation/ScriptError.h"
#include "engine/Automation/ScriptParser.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/JsonDump.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/JsonRecord.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Input.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>

namespace Engine {

namespace {

// Gathers matches depth first. A destroyed object, or with Skip an inactive one, is left out with
// its whole subtree, so testing the object's own flag is enough when the walk starts at a root.
void Collect(GameObject& object, const std::string& name, ScriptRunner::Hidden hidden, std::vector<GameObject*>& out)
{
    if (object.IsDestroyed() || (hidden == ScriptRunner::Hidden::Skip && !object.ActiveSelf()))
        return;
    if (object.Name() == name)
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.GetChild(i), name, hidden, out);
}

// The path must start with '/'. "/UI/StartUI/login" looks for a root "UI" and then for
// "StartUI/login" under it. Roots may share a name, so when one lacks the rest of the path the
// search goes on to the next.
GameObject* FindAbsolute(const Scene& scene, const std::string& path)
{
    // Hidden objects count: a path names exactly one place in the tree.
    auto rest = std::string_view(path).substr(1);
    auto slash = rest.find('/');
    auto rootName = rest.substr(0, slash);
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        auto& root = scene.GetRoot(i);
        if (root.Name() != rootName || root.IsDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return &root;
        if (auto* found = root.Find(rest.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}

ScriptRunner::ScriptRunner(Scene& scene, Player& player, std::string fileName)
    : m_scene(scene)
    , m_player(player)
    , m_fileName(std::move(fileName))
{
    // The listener holds `this`, so the destructor has to remove it. Lines logged before this
    // point are not seen by expect-log.
    m_logListener = Log::AddListener([this](std::string_view line) { m_log.emplace_back(line); });
}

ScriptRunner::~ScriptRunner()
{
    Log::RemoveListener(m_logListener);
}

// Adding a word a second time replaces its extension. StartFile reads the words when it parses, so
// extensions have to be added before it is called.
void ScriptRunner::AddExtension(const std::string& word, Extension extension)
{
    m_extensions[word] = std::move(extension);
}

std::vector<std::string> ScriptRunner::ExtensionWords() const
{
    std::vector<std::string> words;
    for (auto& [word, extension] : m_extensions)
        words.push_back(word);
    return words;
}

namespace {

// Skips hidden subtrees and disabled labels, as the player does not see them, and notes the path
// and text of each label that holds Chinese.
void CollectChinese(const GameObject& object, std::vector<std::string>& found)
{
    if (object.IsDestroyed() || !object.ActiveInHierarchy())
        return;
    std::vector<Text*> labels;
    object.GetComponents(labels);
    for (auto* label : labels) {
        if (!label->IsEnabled())
            continue;
        auto shown = label->DisplayedText();
        if (Language::HoldsChinese(shown))
            found.push_back(object.Path() + ": \"" + shown + "\"");
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectChinese(object.GetChild(i), found);
}

}

void ScriptRunner::ExpectNoChinese(const ScriptCommand& command) const
{
    // All labels are gathered before failing, so one run can name several of them.
    std::vector<std::string> found;
    for (size_t i = 0; i < m_scene.RootCount(); ++i)
        CollectChinese(m_scene.GetRoot(i), found);
    if (found.empty())
        return;
    std::string shown;
    for (auto& line : found)
        shown += (shown.empty() ? "" : "; ") + line;
    Fail(command, fmt::format("{} label(s) show Chinese: {}", found.size(), shown));
}

// An absolute path ignores `hidden`. For a bare name, no match and several matches both give null;
// Require tells them apart.
GameObject* ScriptRunner::Resolve(const std::string& path, Hidden hidden) const
{
    if (path.starts_with('/'))
        return FindAbsolute(m_scene, path);
    std::vector<GameObject*> found;
    for (size_t i = 0; i < m_scene.RootCount(); ++i)
        Collect(m_scene.GetRoot(i), path, hidden, found);
    // Among visible objects, a name shown once counts even if hidden copies share it.
    if (found.size() == 1)
        return found.front();
    return nullptr;
}

// Always throws. Callers count on that: code after a failed check uses pointers and results as if
// the check had passed.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) const
{
    // What the line expected, or what the game shows, may be long: the message quotes only its start.
    throw ScriptError(
        TextExcerpt(fmt::format("{}:{}: {}: {}", m_fileName, command.line, command.word, why), MaximumMessageLength));
}

// Returns the object named by the command's first argument or fails. With Skip an absolute path
// can still lead to a hidden object, so a caller that needs a visible one checks that too.
GameObject& ScriptRunner::Require(const ScriptCommand& command, Hidden hidden) const
{
    const std::string& path = command.arguments.at(0);
    if (auto* object = Resolve(path, hidden))
        return *object;
    // The name is searched again only to word the error: more than one match asks for a path, none
    // falls through to "no object".
    if (!path.starts_with('/')) {
        std::vector<GameObject*> found;
        for (size_t i = 0; i < m_scene.RootCount(); ++i)
            Collect(m_scene.GetRoot(i), path, hidden, found);
        if (found.size() > 1)
            Fail(command, fmt::format("'{}' names {} objects; give its path", path, found.size()));
    }
    Fail(command, fmt::format("no {}object '{}'", hidden == Hidden::Include ? "" : "visible ", path));
}

// Like Seconds and Then, this only adds a step to the queue. The steps run in the order they were
// added, once Execute has returned to Step.
void ScriptRunner::Frames(int64_t count)
{
    m_pending.push_back({ .frames = count, .seconds = 0, .then = nullptr });
}

void ScriptRunner::Seconds(double seconds)
{
    m_pending.push_back({ .frames = 0, .seconds = seconds, .then = nullptr });
}

void ScriptRunner::Then(std::function<void()> action)
{
    m_pending.push_back({ .then = std::move(action) });
}

void ScriptRunner::ExpectValue(const ScriptCommand& command) const
{
    auto& object = Require(command, Hidden::Include);
    const std::string& expected = command.arguments[1];
    // The toggle is tried first, so an object with both a toggle and a slider is judged by its
    // toggle.
    if (auto* toggle = object.GetComponent<Toggle>()) {
        if (expected != "on" && expected != "off")
            Fail(command, "a toggle is \"on\" or \"off\", not '" + expected + "'");
        if (toggle->IsOn() != (expected == "on"))
            Fail(command, fmt::format("expected {}, found {}", expected, toggle->IsOn() ? "on" : "off"));
        return;
    }
    auto* slider = object.GetComponent<Slider>();
    if (!slider)
        Fail(command, "'" + command.arguments[0] + "' has no slider or toggle");
    float value = 0;
    try {
        size_t used = 0;
        value = std::stof(expected, &used);
        // stof stops at the first character it cannot use: for "0.5x" it reads 3 of 4 characters.
        // Throwing here sends that case to the same message as text that is no number at all.
        if (used != expected.size())
            throw std::invalid_argument(expected);
    } catch (const std::exception&) {
        Fail(command, "a slider's value is a number, not '" + expected + "'");
    }
    // Values set by a press land between pixels: two decimals are what a player can tell apart.
    if (std::fabs(slider->Value() - value) > 0.005f)
        Fail(command, fmt::format("expected {}, found {}", expected, slider->Value()));
}

void ScriptRunner::ExpectFile(const ScriptCommand& command) const
{
    const std::string& name = command.arguments[0];
    std::filesystem::path relative(name);
    bool inside = !name.empty() && relative.is_relative();
    // A ".." anywhere is refused, even in "a/../b", which would stay inside the directory.
    for (auto& part : relative) {
        if (part == "..")
            inside = false;
    }
    if (!inside)
        Fail(command, "'" + name + "' is not a path inside the data directory");
    // The file as the game left it: with the saves it handed to a writer thread.
    BackgroundWriter::WaitForAll();
    // A FIFO or a device there is never opened: the run would hang or fill the memory.
    auto text = BoundedFile::Read(Application::PersistentDataPath() / relative, ExpectedFileMaximumSize);
    // A missing file has its own message, as a script more often waits for a file that was not
    // written than for one that cannot be read.
    if (text.IsError() && text.GetError().Kind() == BoundedFile::Status::Missing)
        Fail(command, "no file '" + name + "' in the data directory");
    if (text.IsError())
        Fail(command, fmt::format("'{}' cannot be read ({})", name, text.GetError().Message()));
    if (text->find(command.text) == std::string::npos)
        Fail(command, fmt::format("'{}' does not hold \"{}\"", name, command.text));
}

// Carries out `set PATH TYPE JSON`: finds the object, hidden or not, and reads the JSON into its
// component of that type through the type's reflect function.
void ScriptRunner::SetFields(const ScriptCommand& command) const
{
    auto& object = Require(command, Hidden::Include);
    const auto& typeName = command.arguments[1];
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto& component = object.GetComponentAt(i);
        // The type name must match exactly. Only the first component of that type is set; further
        // ones are left alone.
        if (component.Type().name != typeName)
            continue;
        if (!component.Type().reflect)
            Fail(command, typeName + " has no fields");
        auto read
            = JsonRecord::Read(command.text, typeName, [&](Fields& f) { component.Type().reflect(component, f); });
        if (read.IsError())
            Fail(command, read.GetError().Message());
        return;
    }
    Fail(command, fmt::format("'{}' has no {}", command.arguments[0], typeName));
}

// Replaces whatever was running, with its queue, wait and quit flag. The gathered log stays, so
// expect-log also finds lines from an earlier script. Step calls this with an empty list to clear
// up.
void ScriptRunner::Start(std::vector<ScriptCommand> commands)
{
    m_commands = std::move(commands);
    m_next = 0;
    m_pending.clear();
    m_waitUntil.reset();
    m_quit = false;
}

// Reads `file`, but the messages about its lines use the name given to the constructor. Parse
// finishes before Start is entered, so after either kind of error the runner still holds what it
// had before.
ErrorOr<void, ScriptStartError> ScriptRunner::StartFile(const std::filesystem::path& file)
{
    auto text = ScriptParser::ReadFile(file);
    if (text.IsError())
        return ScriptStartError { ScriptStartError::Kind::Unreadable, text.GetError().Message() };
    try {
        Start(ScriptParser::Parse(*text, m_fileName, ExtensionWords()));
    } catch (const ScriptError& e) {
        return ScriptStartError { ScriptStartError::Kind::WrongLine, e.what() };
    }
    return {};
}

// Returns true when a frame has to run before the script can go on, and false when the script is
// over. Called again after that, it returns false until Start gives it commands.
bool ScriptRunner::Step()
{
    try {
        // A quit asked for by the game ends the script too, and the commands still to come are not
        // run.
        while (!m_quit && !Application::IsQuitRequested()) {
            // New commands are taken only when the queue is empty, so a command's frames and
            // actions are over before the next one starts.
            if (m_pending.empty()) {
                if (m_next >= m_commands.size())
                    break;
                Execute(m_commands[m_next++]);
                continue;
            }
            auto& pending = m_pending.front();
            // Each call uses up one frame: a step of 2 returns true twice, and the third call
            // finds 0 and removes it.
            if (pending.frames > 0) {
                --pending.frames;
                return true;
            }
            if (pending.seconds > 0) {
                double now = Time::RealtimeSinceStartupAsDouble();
                // The end time is set when the wait reaches the front of the queue, not when it
                // was queued, so the frames before it do not shorten it.
                if (!m_waitUntil)
                    m_waitUntil = now + pending.seconds;
                // A tiny tolerance keeps a wait of whole frames from running one frame more.
                if (now < *m_waitUntil - 1e-9)
                    return true;
                // Without this the next wait would find an old end time and be over at once.
                m_waitUntil.reset();
            }
            // Moved out and removed before it runs, so the action may add steps or clear the queue
            // without touching the step it came from.
            auto then = std::move(pending.then);
            m_pending.pop_front();
            if (then)
                then();
        }
    } catch (...) {
        // Drops the rest of the script before the error goes on, so a later Step does not carry on
        // after the failed line.
        Start({});
        throw;
    }
    Start({});
    return false;
}

void ScriptRunner::Run(const std::vector<ScriptCommand>& commands)
{
    // Each Step comes before its Tick, so input queued by a command is there for the frame that
    // follows. A ScriptError from Step passes through to the caller.
    Start(commands);
    while (Step())
        m_player.Tick(m_frameSeconds);
}

// A verb the switch below leaves out fails the build, not a run.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
void ScriptRunner::Execute(const ScriptCommand& command)
{
    // Checks run at once and return; commands that need time only queue their steps and leave the
    // waiting to Step.
    switch (command.verb) {
    case ScriptVerb::Extension: {
        // A command whose word has no extension in this runner, such as one not parsed with
        // ExtensionWords, fails here.
        auto extension = m_extensions.find(command.word);
        if (extension == m_extensions.end())
            Fail(command, "unknown command");
        if (auto done = extension->second(command.text); done.IsError())
            Fail(command, done.GetError().Message());
        return;
    }
    case ScriptVerb::Click:
    case ScriptVerb::Press: {
        auto& object = Require(command, Hidden::Skip);
        // Skip leaves hidden objects out for a bare name only; an absolute path can still reach
        // one.
        if (!object.ActiveInHierarchy())
            Fail(command, "'" + command.arguments[0] + "' is hidden");
        auto* rect = dynamic_cast<RectTransform*>(&object.transform());
        if (!rect)
            Fail(command, "'" + command.arguments[0] + "' is not a UI object");
        // The centre is taken once and copied into the release below, so the pointer comes up at
        // the same point even if the press moved or destroyed the object.
        auto centre = rect->WorldRect().Center();
        Input::QueuePointerDown(centre.x, centre.y);
        // The frame lets the game see the pointer down before it comes up. "press PATH 0.5" queues
        // one frame, 0.5 s, the release and one more frame; a click does the same without the
        // wait.
        Frames(1);
        if (command.verb == ScriptVerb::Press)
            Seconds(std::strtod(command.arguments[1].c_str(), nullptr));
        Then([centre] { Input::QueuePointerUp(centre.x, centre.y); });
        Frames(1);
        return;
    }
    case ScriptVerb::KeyRelease: {
        // The parser has limited the code to 32 bits, so stoi does not overflow on a parsed
        // command.
        int key = std::stoi(command.arguments[0]);
        Input::QueueKeyDown(key);
        Input::QueueKeyUp(key);
        Frames(1);
        return;
    }
    case ScriptVerb::Key: {
        auto chord = ScriptParser::ParseKey(command.arguments[0]);
        if (!chord)
            Fail(command, "no key is named '" + command.arguments[0] + "'");
        // Down and up are queued together and fall in the same frame; the modifiers go with the
        // key down only.
        Input::QueueKeyDown(chord->key, chord->modifiers);
        Input::QueueKeyUp(chord->key);
        Frames(1);
        return;
    }
    case ScriptVerb::Type:
        Input::QueueText(command.text);
        Frames(1);
        return;
    case ScriptVerb::Wait:
        Seconds(std::strtod(command.arguments[0].c_str(), nullptr));
        return;
    case ScriptVerb::Frames:
        Frames(std::stoll(command.arguments[0]));
        return;
    case ScriptVerb::ExpectVisible: {
        // Include lets a hidden object be reported as hidden rather than as not found. It also
        // means that a bare name has to be unique among hidden objects as well, here and in the
        // other commands that use it.
        auto& object = Require(command, Hidden::Include);
        if (!object.ActiveInHierarchy())
            Fail(command, "'" + command.arguments[0] + "' is hidden");
        return;
    }
    case ScriptVerb::ExpectHidden: {
        // Gone altogether counts as hidden: a destroyed form shows nothing.
        auto* object = Resolve(command.arguments[0], Hidden::Include);
        if (object && object->ActiveInHierarchy())
            Fail(command, "'" + command.arguments[0] + "' is shown");
        return;
    }
    case ScriptVerb::ExpectText:
    case ScriptVerb::ExpectShown: {
        auto& object = Require(command, Hidden::Include);
        // The object's own label comes before any in its children, so a button can be named
        // instead of the label inside it.
        auto* text = object.GetComponent<Text>();
        if (!text)
            text = object.GetComponentInChildren<Text>(true);
        if (!text)
            Fail(command, "'" + command.arguments[0] + "' has no label");
        // The shown text or its source: a script reads the same in either language.
        auto shown = text->DisplayedText();
        // Only expect-text accepts the source text; for expect-shown this stays false and the
        // displayed text has to match. Both compare the whole text, not a part of it.
        bool source = command.verb == ScriptVerb::ExpectText && text->SourcePlainText() == command.text;
        if (shown != command.text && !source)
            Fail(command, fmt::format("expected \"{}\", found \"{}\"", command.text, shown));
        return;
    }
    case ScriptVerb::ExpectNoChinese:
        ExpectNoChinese(command);
        return;
    case ScriptVerb::ExpectLog:
        // Searches all lines gathered so far and does not wait: a line that comes a frame later
        // needs a `wait` or `frames` before this command.
        for (auto& line : m_log) {
            if (line.find(command.text) != std::string::npos)
                return;
        }
        Fail(command, "no log line holds \"" + command.text + "\"");
    case ScriptVerb::ExpectValue:
        ExpectValue(command);
        return;
    case ScriptVerb::ExpectFile:
        ExpectFile(command);
        return;
    case ScriptVerb::Screenshot:
        // With no screenshot function set the command fails, just as when writing the file does.
        if (!m_screenshot || !m_screenshot(command.arguments[0]))
            Fail(command, "cannot write " + command.arguments[0]);
        return;
    case ScriptVerb::Screen: {
        auto screen = ScriptParser::ParseScreen(command.arguments[0]);
        if (!screen)
            Fail(command, "no screen is '" + command.arguments[0] + "'");
        // The canvas size is worked out from the screen's and can differ from it: 1440x1080 gives
        // a canvas of 2560x1920.
        m_scene.SetCanvasSize(CanvasScaler::CanvasSizeFor(*screen));
        return;
    }
    case ScriptVerb::Dump: {
        auto& object = Require(command, Hidden::Include);
        std::puts(DumpJson(object).c_str());
        return;
    }
    case ScriptVerb::Set:
        SetFields(command);
        return;
    case ScriptVerb::Quit:
        // The flag ends the loop in Step, and the second call asks the application itself to stop.
        m_quit = true;
        Application::Quit();
        return;
    }
    // A verb outside the enum's values: a command made by hand, not by the parser.
    Fail(command, "unknown command");
}

#pragma GCC diagnostic pop

}
