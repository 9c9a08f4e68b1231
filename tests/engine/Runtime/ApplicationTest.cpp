/*
 * Checks what the game asks of the system around it: opening links, finding the data directory,
 * keeping settings and replacing files whole. Much of this is process-wide, such as environment
 * variables, the link opener, the open settings store and the flush and write calls of AtomicFile,
 * so tests swap a part in and put it back before they end. The file tests work in new folders
 * under the temporary directory and judge by what is on disk afterwards, including files that
 * should not have been left there.
 */
#include "engine/Runtime/Application.h"

#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/FileShapes.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/StoredSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Engine::Application;
using Engine::StoredSettings;

TEST(Application, OnlyPlainHttpAndHttpsAddressesOpen)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is compared in lower case only, something must follow it, and blanks and quotes
    // are refused wherever they stand.
    const Case cases[] = {
        { "https://luckyreels.example/privacy", true },
        { "http://luckyreels.example/terms?lang=zh", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https://luckyreels.example/a b", false },
        { "https://luckyreels.example/\"; rm -rf ~", false },
        { "https://luckyreels.example/'", false },
        { "https://", false },
        { "HTTPS://luckyreels.example", false },
        { "", false },
    };
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (auto& c : cases)
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    // An empty function brings back the system opener, which the next test relies on.
    Application::SetUrlOpener({});
    // Refused addresses must not reach the opener at all, so only the first two cases are
    // recorded.
    EXPECT_EQ(opened, (std::vector<std::string> { cases[0].url, cases[1].url }));
}

// The system opener runs on after the link is open, for as long as the
// browser may: it must never stay behind as a child of the game's, and the
// address reaches it as one argument. A stand-in xdg-open on the PATH hands
// its argument over through a FIFO, so the test waits on the FIFO, not a clock.
TEST(Application, TheSystemOpenerGetsTheAddressAndLeavesNoChildBehind)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-opener-" + std::to_string(getpid()));
    // Process ids are reused, and mkfifo fails on a name that already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "bin");
    auto fifo = folder / "address";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        std::ofstream script(folder / "bin" / "xdg-open");
        // printf without a newline passes the argument on byte for byte. It is built into the
        // shell, so the script works although PATH will hold nothing but this folder.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << fifo.string() << "'\n";
    }
    std::filesystem::permissions(folder / "bin" / "xdg-open", std::filesystem::perms::owner_all);
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is replaced, not extended, so that a real xdg-open cannot be found and open a browser.
    setenv("PATH", (folder / "bin").c_str(), 1);

    // A shell along the way would split this at & and run $(id); receiving it unchanged shows that
    // it travelled as a single argument.
    std::string url = "https://luckyreels.example/a?b=1&c=$(id)";
    bool started = Application::OpenURL(url);
    int status = 0;
    errno = 0;
    // Asked before the FIFO is read, while the opener is still blocked writing to it. A child
    // still running would give 0 and a finished one its process id; only having no child at all
    // gives -1 with ECHILD.
    pid_t child = ::waitpid(-1, &status, WNOHANG);
    // Saved at once, because later calls may overwrite errno.
    int childError = errno;
    std::string received;
    // Read only from an opener that was started: nothing else would ever open the FIFO.
    if (started) {
        // Opening waits until the script opens its end, and reading ends when the script closes
        // it, so no delay or retry is needed.
        std::ifstream in(fifo);
        received.assign(std::istreambuf_iterator<char>(in), {});
    }

    EXPECT_TRUE(started);
    EXPECT_EQ(child, -1) << "a child of the game's was left to reap";
    EXPECT_EQ(childError, ECHILD);
    EXPECT_EQ(received, url);

    // No opener at all: said so, and nothing is left behind either.
    setenv("PATH", (folder / "nothing-here").c_str(), 1);
    std::vector<std::string> log;
    int listener = Engine::Log::AddListener([&log](std::string_view line) { log.emplace_back(line); });
    // The address is the same as before, so the failure can only come from the missing program.
    EXPECT_FALSE(Application::OpenURL(url));
    Engine::Log::RemoveListener(listener);
    EXPECT_EQ(log, (std::vector<std::string> { "Cannot start xdg-open to open a link" }));
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);

    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(folder);
}

TEST(Application, HeadlessRunsWriteTheLinkToTheLogInsteadOfOpeningIt)
{
    std::vector<std::string> log;
    int listener = Engine::Log::AddListener([&log](std::string_view line) { log.emplace_back(line); });
    // WriteUrlToLog counts as having opened the link, so OpenURL still returns true.
    Application::SetUrlOpener(Application::WriteUrlToLog);
    EXPECT_TRUE(Application::OpenURL("https://luckyreels.example/privacy"));
    Application::SetUrlOpener({});
    Engine::Log::RemoveListener(listener);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("https://luckyreels.example/privacy"), std::string::npos) << log[0];
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "nothing was started";
}

TEST(Application, DataDirectoryComesFromTheOptionThenXdgThenHome)
{
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg", 1);
    // XDG_DATA_HOME is set at this point, which shows that the option wins over it. The given path
    // is used as it is, while the other two sources get "luckyreels" appended.
    EXPECT_EQ(Application::ResolveDataDirectory(std::filesystem::path("/given")), "/given");
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), "/xdg/luckyreels");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), "/home/player/.local/share/luckyreels");
    if (!savedXdg.empty())
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// The save log line names the data directory's full path, however it was given.
TEST(Application, ARelativeDataDirectoryIsMadeAbsoluteFromTheWorkingDirectory)
{
    auto here = std::filesystem::current_path();
    struct Case {
        const char* given;
        std::filesystem::path resolved;
    };
    // A single dot drops out, but ".." stays: folding it away could name another folder when the
    // part before it is a symbolic link. Paths compare element by element, so the doubled slash
    // makes no difference to the comparison.
    const Case cases[] = {
        { "saves", here / "saves" },
        { "./saves//today", here / "saves" / "today" },
        { "/given/./saves", "/given/saves" },
        { "../saves", here / ".." / "saves" },
    };
    for (auto& c : cases) {
        auto resolved = Application::ResolveDataDirectory(std::filesystem::path(c.given));
        EXPECT_TRUE(resolved.is_absolute()) << c.given;
        EXPECT_EQ(resolved, c.resolved) << c.given;
    }
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    unsetenv("XDG_DATA_HOME");
    // A relative HOME is odd but possible, and its result has to be absolute too.
    setenv("HOME", "player", 1);
    EXPECT_EQ(Application::ResolveDataDirectory(std::nullopt), here / "player" / ".local" / "share" / "luckyreels");
    setenv("HOME", savedHome.c_str(), 1);
    if (!savedXdg.empty())
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

namespace {

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empties the folder on each call, so a test may ask for the same name repeatedly, as the loop
// over file shapes does.
std::filesystem::path FreshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-test-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}

TEST(StoredSettings, ValuesSurviveReopeningAndEveryChangeIsOnDisk)
{
    auto folder = FreshFolder("settings");
    StoredSettings::Open(folder);
    EXPECT_FALSE(StoredSettings::HasKey("Accept"));
    StoredSettings::SetInt("Accept", 1);
    StoredSettings::SetString("name", "幸运");
    StoredSettings::SetInt("gone", 3);
    StoredSettings::DeleteKey("gone");
    // Opened again without Close, so values can only come back if each change was written when it
    // was made.
    StoredSettings::Open(folder);
    EXPECT_TRUE(StoredSettings::HasKey("Accept"));
    EXPECT_EQ(StoredSettings::GetInt("Accept"), 1);
    EXPECT_EQ(StoredSettings::GetString("name"), "幸运");
    EXPECT_FALSE(StoredSettings::HasKey("gone"));
    // The key exists but holds a string, so the fallback is returned and the text is not
    // converted.
    EXPECT_EQ(StoredSettings::GetInt("name", 9), 9);
    StoredSettings::Close();
}

TEST(StoredSettings, DamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    auto folder = FreshFolder("damaged");
    // The closing brace is missing, so this is not valid JSON. The copy must keep these bytes as
    // they are.
    std::ofstream(folder / "StoredSettings.json") << "{\"Accept\": 1";
    StoredSettings::Open(folder);
    EXPECT_FALSE(StoredSettings::HasKey("Accept"));
    auto copies = EngineTests::FilesStartingWith(folder, "StoredSettings.json.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), "{\"Accept\": 1");
    StoredSettings::Close();
}

TEST(StoredSettings, ASecondDamageKeepsACopyOfItsOwn)
{
    auto folder = FreshFolder("damaged-twice");
    std::ofstream(folder / "StoredSettings.json") << "first";
    StoredSettings::Open(folder);
    // The first file was moved aside by Open, so this creates a new one. Both copies are made
    // within moments of each other, and the second must not overwrite the first.
    std::ofstream(folder / "StoredSettings.json") << "second";
    StoredSettings::Open(folder);
    StoredSettings::Close();
    std::vector<std::string> kept;
    for (auto& copy : EngineTests::FilesStartingWith(folder, "StoredSettings.json.damaged-"))
        kept.push_back(ReadAll(copy));
    // A directory is listed in no fixed order, so the contents are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string> { "first", "second" }));
}

TEST(StoredSettings, OnlyARegularFileOfAtMostOneMegabyteIsRead)
{
    for (auto& shape : EngineTests::UnreadableFileShapes()) {
        SCOPED_TRACE(shape.name);
        auto folder = FreshFolder("shapes");
        shape.make(folder / "StoredSettings.json");
        std::vector<std::string> log;
        int listener = Engine::Log::AddListener([&log](std::string_view line) { log.emplace_back(line); });
        StoredSettings::Open(folder);
        // The listener covers Open alone, so the single line expected below is the one about the
        // file.
        Engine::Log::RemoveListener(listener);
        EXPECT_FALSE(StoredSettings::HasKey("Accept"));
        // symlink_status looks at the name itself and does not follow it; a plain exists would
        // call a dangling link gone even if it still lay there.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "StoredSettings.json")))
            << "moved out of the way";
        EXPECT_EQ(EngineTests::FilesStartingWith(folder, "StoredSettings.json.damaged-").size(), 1u);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find((folder / "StoredSettings.json").string()), std::string::npos) << log[0];
        // The store works on: the next change writes a new file in the old one's place.
        StoredSettings::SetInt("Accept", 1);
        // Reads the value back from disk, which shows that the new file was written and can be
        // read.
        StoredSettings::Open(folder);
        EXPECT_EQ(StoredSettings::GetInt("Accept"), 1);
        StoredSettings::Close();
    }

    auto folder = FreshFolder("full");
    std::string text = R"({"Accept": 1})";
    // The JSON takes 13 bytes and blanks fill the rest up to the limit. Blanks after a JSON value
    // are allowed, so size is the only thing being tested.
    std::ofstream(folder / "StoredSettings.json", std::ios::binary)
        << text << std::string(StoredSettings::MaximumFileSize - text.size(), ' ');
    StoredSettings::Open(folder);
    EXPECT_EQ(StoredSettings::GetInt("Accept"), 1) << "exactly 1 MB is still read";
    StoredSettings::Close();
}

TEST(AtomicFile, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    auto folder = FreshFolder("leftovers");
    ASSERT_FALSE(Engine::AtomicFile::Write(folder / "NetAccountData.json", "{}").IsError());
    // Only the first two names have all the marks of an interrupted write: a leading dot, ".json."
    // and a suffix. The others each lack one of them, so the count is 2.
    for (const char* name : { ".NetAccountData.json.a1B2c3", ".StoredSettings.json.XyZ123", ".hidden",
             "notes.json.abcdef", ".photo.png.abcdef" })
        std::ofstream(folder / name) << "half";
    EXPECT_EQ(Engine::AtomicFile::RemoveLeftovers(folder), 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "NetAccountData.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".hidden"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.json.abcdef"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".photo.png.abcdef"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".NetAccountData.json.a1B2c3"));
}

namespace {
int s_flushes = 0;
// Returns 0, which means success for a flush, and leaves the descriptor alone.
int CountedFlush(int)
{
    ++s_flushes;
    return 0;
}
}

// The soak saves through this stand-in; the file must still be replaced whole, and every flush go through it.
TEST(AtomicFile, AStandInFlushTakesEveryFlushAndTheFileIsStillReplacedWhole)
{
    auto folder = FreshFolder("flush");
    // Set back so that running the test again in the same process counts from zero.
    s_flushes = 0;
    Engine::AtomicFile::SetFlushCall(&CountedFlush);
    EXPECT_FALSE(Engine::AtomicFile::Write(folder / "NetAccountData.json", "{\"Gold\":1}").IsError());
    EXPECT_FALSE(Engine::AtomicFile::Write(folder / "NetAccountData.json", "{\"Gold\":2}").IsError());
    EXPECT_FALSE(Engine::AtomicFile::CheckWritable(folder).IsError());
    Engine::AtomicFile::SetFlushCall(nullptr);
    // A file and its folder per write, one file for the check.
    EXPECT_EQ(s_flushes, 5);
    std::ifstream file(folder / "NetAccountData.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{\"Gold\":2}");
    // One entry means that neither temporary files nor the file made by CheckWritable were left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// A failure names the file or folder the caller asked about, so that a caller
// can tell it apart without reading the message, and keeps the message's text.
TEST(AtomicFile, AFailureSaysWhatFailedAndNamesTheFileItConcerns)
{
    auto folder = FreshFolder("failing");
    auto file = folder / "NetAccountData.json";
    auto missing = folder / "gone";
    ASSERT_FALSE(Engine::AtomicFile::Write(file, "old").IsError());
    struct Case {
        const char* name;
        bool fullDisk;
        // Kept as a function so that the failing write call is in place before the action runs.
        std::function<Engine::ErrorOr<void>()> act;
        std::string messageStart;
        std::string messageEnd;
        std::string where;
    };
    // A temporary file's name ends in characters that differ from run to run, so only the start
    // and end of a message are compared. The last column is the path the caller passed in, not the
    // temporary one.
    const Case cases[] = {
        { "a write on a full disk", true, [&] { return Engine::AtomicFile::Write(file, "new"); },
            "Cannot write " + (folder / ".NetAccountData.json.").string(), std::strerror(ENOSPC), file.string() },
        { "a check on a full disk", true, [&] { return Engine::AtomicFile::CheckWritable(folder); },
            "Cannot write " + (folder / ".WriteCheck.json.").string(), std::strerror(ENOSPC), folder.string() },
        { "a write into a folder that is not there", false,
            [&] { return Engine::AtomicFile::Write(missing / "a.json", "new"); },
            "Cannot create a temporary file beside " + (missing / "a.json").string() + ": ", std::strerror(ENOENT),
            (missing / "a.json").string() },
        { "a check of a folder that is not there", false, [&] { return Engine::AtomicFile::CheckWritable(missing); },
            "Cannot create a file in " + missing.string() + ": ", std::strerror(ENOENT), missing.string() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Behaves like write on a full disk: -1 with errno set to ENOSPC, whose text must then end
        // the message.
        if (c.fullDisk)
            Engine::AtomicFile::SetWriteCall([](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            });
        auto result = c.act();
        // Put back before the assertions, since a failed ASSERT leaves the test at once and the
        // write call would stay broken for later tests.
        Engine::AtomicFile::SetWriteCall(nullptr);
        ASSERT_TRUE(result.IsError());
        auto& message = result.GetError().Message();
        EXPECT_TRUE(message.starts_with(c.messageStart)) << message;
        EXPECT_TRUE(message.ends_with(c.messageEnd)) << message;
        EXPECT_EQ(result.GetError().Where(), c.where);
    }
    // The new text goes to a temporary file beside the target, so a failed write leaves the old
    // content as it was.
    EXPECT_EQ(ReadAll(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "no temporary file left";
    // With the real write call back, the folder that was just reported as full passes again.
    EXPECT_FALSE(Engine::AtomicFile::CheckWritable(folder).IsError());
}
