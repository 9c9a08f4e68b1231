#include "engine/Runtime/FileShapes.h"
#include "platform/PlatformFixture.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

class PlatformStorageTest : public PlatformFixture {
protected:
    // The tests write into the folder before a storage is opened on it, so it has to exist
    // already.
    PlatformStorageTest() { std::filesystem::create_directories(PlatformFolder()); }

    // Whether the storage accepted the file, and whether it was handed to the parser at all.
    std::pair<bool, bool> ReadLogin()
    {
        PlatformStorage storage(dataDirectory);
        bool parsed = false;
        // The parser refuses whatever it gets, so parsed is what tells a file that was read and
        // rejected from one that was never opened to it.
        bool accepted = storage.Read("login.json", [&parsed](std::string_view) {
            parsed = true;
            return false;
        });
        return { accepted, parsed };
    }

    std::vector<std::string> KeptCopies() const
    {
        std::vector<std::string> contents;
        for (auto& copy : EngineTests::FilesStartingWith(PlatformFolder(), "login.json.damaged-")) {
            std::ifstream in(copy);
            contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Directory order is not fixed, so the contents are sorted to make them comparable.
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    static unsigned ModeOf(const std::filesystem::path& path)
    {
        // lstat describes a link rather than its target. A path that cannot be examined gives 0,
        // which matches none of the expected modes.
        struct stat info { };
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }
};

}

TEST_F(PlatformStorageTest, WhatIsNotASmallRegularFileIsMovedAsideUnread)
{
    for (auto& shape : EngineTests::UnreadableFileShapes()) {
        SCOPED_TRACE(shape.name);
        // Makes the single log line counted below belong to this shape.
        log.clear();
        shape.make(PlatformFolder() / "login.json");
        auto [accepted, parsed] = ReadLogin();
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PlatformFolder() / "login.json")));
        auto copies = EngineTests::FilesStartingWith(PlatformFolder(), "login.json.damaged-");
        EXPECT_EQ(copies.size(), 1u);
        EXPECT_EQ(CountLogLines("login.json cannot be read"), 1);
        // The copy may be a directory, and it has to go so that the next shape also finds exactly
        // one.
        for (auto& copy : copies)
            std::filesystem::remove_all(copy);
    }
}

TEST_F(PlatformStorageTest, EveryDamageKeepsACopyOfItsOwn)
{
    for (auto* text : { "first", "second", "third" }) {
        // The previous login.json has been moved away, so this creates a new one. A reused copy
        // name would lose an earlier text and leave fewer than three.
        std::ofstream(PlatformFolder() / "login.json") << text;
        EXPECT_EQ(ReadLogin(), std::make_pair(false, true));
    }
    EXPECT_EQ(KeptCopies(), (std::vector<std::string> { "first", "second", "third" }));
}

// A folder restored from a backup keeps the modes it had there; opening the
// platform at start makes it owner-only again before anything is read or a
// login follows. A link is not followed: its target is not the platform's.
TEST_F(PlatformStorageTest, OpeningTheStorageMakesAnOpenFolderOwnerOnly)
{
    auto outside = dataDirectory / "outside.txt";
    std::ofstream(outside) << "not the platform's";
    ::chmod(outside.c_str(), 0644);
    for (auto* name : { "accounts.json", "login.json" }) {
        std::ofstream(PlatformFolder() / name) << "{}";
        ::chmod((PlatformFolder() / name).c_str(), 0644);
    }
    std::filesystem::create_symlink(outside, PlatformFolder() / "link.json");
    ::chmod(PlatformFolder().c_str(), 0755);

    Restart();
    EXPECT_EQ(ModeOf(PlatformFolder()), 0700u);
    EXPECT_EQ(ModeOf(PlatformFolder() / "accounts.json"), 0600u);
    EXPECT_EQ(ModeOf(PlatformFolder() / "login.json"), 0600u);
    EXPECT_EQ(ModeOf(outside), 0644u);
    // One line covers the whole start, though the folder and two files were changed.
    EXPECT_EQ(CountLogLines("made owner-only"), 1);

    // Already owner-only: nothing to say.
    log.clear();
    Restart();
    EXPECT_EQ(CountLogLines("owner-only"), 0);
}

// A link in the platform folder's place leads out of the data directory: the
// folder it points at keeps its mode and its files, whether the storage is
// opened with the link there or the link appears before the first write.
TEST_F(PlatformStorageTest, ALinkInTheFolderPlaceIsSetAsideAndNeverWrittenThrough)
{
    for (bool linkAtOpen : { true, false }) {
        SCOPED_TRACE(linkAtOpen ? "a link when the storage opens" : "a link before the first write");
        auto outside = dataDirectory / (linkAtOpen ? "outside-open" : "outside-write");
        std::filesystem::create_directories(outside);
        ::chmod(outside.c_str(), 0755);
        std::ofstream(outside / "note.txt") << "not the platform's";
        std::filesystem::remove_all(PlatformFolder());
        for (auto& kept : EngineTests::FilesStartingWith(dataDirectory, "platform.damaged-"))
            std::filesystem::remove(kept);
        log.clear();

        if (linkAtOpen)
            std::filesystem::create_directory_symlink(outside, PlatformFolder());
        PlatformStorage storage(dataDirectory);
        if (!linkAtOpen)
            std::filesystem::create_directory_symlink(outside, PlatformFolder());
        EXPECT_FALSE(storage.Write("login.json", "{}").IsError());

        EXPECT_EQ(ModeOf(outside), 0755u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), {}), 1) << "nothing written there";
        EXPECT_FALSE(std::filesystem::is_symlink(PlatformFolder()));
        EXPECT_EQ(ModeOf(PlatformFolder()), 0700u);
        EXPECT_TRUE(std::filesystem::is_regular_file(PlatformFolder() / "login.json"));
        auto kept = EngineTests::FilesStartingWith(dataDirectory, "platform.damaged-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_symlink(kept[0]));
        EXPECT_EQ(CountLogLines("is a link; moved aside as"), 1);
    }
}
