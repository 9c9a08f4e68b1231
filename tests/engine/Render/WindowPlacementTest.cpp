/*
 * Checks how the window's place is calculated, chosen and stored. FirstBounds derives a centred
 * window from a display's usable area, and Choose takes the stored placement or falls back to
 * those first bounds, depending on the connected displays. The file tests share a fixture with a
 * temporary folder and a log listener, because Read tells a missing file from a bad one only by
 * what it logs: both give no placement, but just the bad one leaves a line.
 */
#include "engine/Render/WindowPlacement.h"

#include "engine/Runtime/FileShapes.h"
#include "engine/Runtime/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace EngineTests {
namespace {

using Engine::WindowBounds;
using Engine::WindowPlacement;

TEST(WindowPlacement, TheFirstWindowFitsTheUsableBoundsAtNineBySixteenCentred)
{
    struct Case {
        const char* screen;
        WindowBounds usable;
        WindowBounds expected;
    };
    // In the first case the height is 652.8, rounded to 653, and the width 9/16 of that, 367.
    // Centring drops the half pixel: (1366 - 367) / 2 gives 499 and (768 - 653) / 2 gives 57. The
    // display's own origin is added afterwards, so the 32 px panel moves y from 55 to 87.
    const Case cases[] = {
        // 85 % of 768 is 653 high; the old fixed 960 opened at y = -96 here.
        { "1366x768", { 0, 0, 1366, 768 }, { 499, 57, 367, 653 } },
        { "1366x768 with a 32 px top panel", { 0, 32, 1366, 736 }, { 507, 87, 352, 626 } },
        { "1920x1080 with a dock on the left", { 64, 0, 1856, 1080 }, { 734, 81, 516, 918 } },
        { "a second display to the right", { 1920, 0, 2560, 1440 }, { 2855, 108, 689, 1224 } },
        // A portrait display narrower than 9:16 of 85 % of its height: the width decides.
        { "a narrow portrait display", { 0, 0, 600, 1900 }, { 0, 416, 600, 1067 } },
        // Smaller than the minimum: the minimum, centred over the edges.
        { "a tiny display", { 0, 0, 320, 400 }, { 25, -40, 270, 480 } },
    };
    for (auto& c : cases) {
        auto bounds = WindowPlacement::FirstBounds(c.usable);
        EXPECT_EQ(bounds, c.expected) << c.screen << ": " << bounds.x << "," << bounds.y << " " << bounds.width << "x"
                                      << bounds.height;
        EXPECT_GE(bounds.width, WindowPlacement::MinimumWidth) << c.screen;
        EXPECT_GE(bounds.height, WindowPlacement::MinimumHeight) << c.screen;
    }
}

TEST(WindowPlacement, AStoredPlacementIsRestoredOnlyWhileItFitsAConnectedDisplay)
{
    // The second display starts at x 1366, where the first ends, so coordinates run on across
    // both.
    const std::vector<WindowBounds> two { { 0, 0, 1366, 768 }, { 1366, 0, 1920, 1080 } };
    const std::vector<WindowBounds> laptop { { 0, 0, 1366, 768 } };
    // It spans x 1500 to 2040 and y 40 to 1000: wholly inside the second display and wholly
    // outside the laptop's.
    const WindowPlacement onSecond { { 1500, 40, 540, 960 }, false };
    // The expected fallback comes from FirstBounds itself, so this test covers the choice alone
    // and not the arithmetic.
    const WindowPlacement first { WindowPlacement::FirstBounds(laptop[0]), false };
    struct Case {
        const char* what;
        std::optional<WindowPlacement> stored;
        std::vector<WindowBounds> displays;
        WindowPlacement expected;
    };
    // The window over the edge would end at x 1000 + 540 = 1540 on a display 1366 wide. Bounds and
    // fullscreen are judged apart: bounds that no longer fit are replaced while the flag survives.
    // Without displays there is nothing to compare with, so a stored placement is taken as it is.
    const Case cases[] = {
        { "nothing stored", std::nullopt, laptop, first },
        { "stored on a display still there", onSecond, two, onSecond },
        { "stored on a display since unplugged", onSecond, laptop, first },
        { "stored hanging over the edge", WindowPlacement { { 1000, 100, 540, 960 }, false }, laptop, first },
        { "stored fullscreen off its display: fullscreen kept", WindowPlacement { { 1500, 40, 540, 960 }, true },
            laptop, WindowPlacement { first.bounds, true } },
        { "no display known", onSecond, {}, onSecond },
        { "no display known and nothing stored", std::nullopt, {}, WindowPlacement { { 0, 0, 540, 960 }, false } },
    };
    for (auto& c : cases)
        EXPECT_EQ(WindowPlacement::Choose(c.stored, c.displays), c.expected) << c.what;
}

// Gives each test an empty place for the file and collects the log lines written meanwhile.
class WindowPlacementFile : public testing::Test {
protected:
    WindowPlacementFile()
    {
        std::filesystem::create_directories(folder);
        m_listener = Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); });
    }
    ~WindowPlacementFile() override
    {
        // The listener captures this object and appends to `log`, so it has to be gone before the
        // members are destroyed.
        Engine::Log::RemoveListener(m_listener);
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Read
    // opens the file.
    void Store(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // The process id keeps test processes running side by side out of each other's folder. `file`
    // is built from `folder`, so it has to be declared after it.
    std::filesystem::path folder { std::filesystem::temp_directory_path() / ("lr-window-" + std::to_string(getpid())) };
    std::filesystem::path file { folder / WindowPlacement::FileName };
    std::vector<std::string> log;

private:
    int m_listener { 0 };
};

TEST_F(WindowPlacementFile, AWrittenPlacementReadsBackAndNoFileIsNoPlacement)
{
    EXPECT_FALSE(WindowPlacement::Read(file));
    EXPECT_TRUE(log.empty());
    // A negative x is valid, since a display can lie to the left of the main one.
    const WindowPlacement placement { { -200, 30, 600, 1066 }, true };
    ASSERT_FALSE(WindowPlacement::Write(file, placement).IsError());
    EXPECT_EQ(WindowPlacement::Read(file), placement);
    // Only the owner may read and write the file, with no bits for group or others.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowPlacementFile, BadContentIsIgnoredWithALogLine)
{
    // Among these are a wrong top-level type, a missing height, a number given as a string, a
    // fraction, sizes out of range and an x too large for 32 bits. One bad member rejects the
    // whole file; nothing is filled in from the good ones.
    const char* contents[] = {
        "",
        "not json",
        "[1, 2, 3, 4]",
        R"({"x": 0, "y": 0, "width": 540})",
        R"({"x": 0, "y": 0, "width": 540, "height": "960"})",
        R"({"x": 0.5, "y": 0, "width": 540, "height": 960})",
        R"({"x": 0, "y": 0, "width": 10, "height": 960})",
        R"({"x": 0, "y": 0, "width": 540, "height": 99999999})",
        R"({"x": -99999999999, "y": 0, "width": 540, "height": 960})",
        R"({"x": 0, "y": 0, "width": 540, "height": 960, "fullscreen": "yes"})",
    };
    for (auto* text : contents) {
        log.clear();
        Store(text);
        EXPECT_FALSE(WindowPlacement::Read(file)) << text;
        // Stops the test when there is no line, as `log[0]` is read next.
        ASSERT_EQ(log.size(), 1u) << text;
        EXPECT_NE(log[0].find("Window.json"), std::string::npos) << log[0];
    }
    // Unknown members are ignored, as in every file of the game.
    Store(R"({"x": 5, "y": 6, "width": 540, "height": 960, "display": 2})");
    // This also shows that `fullscreen` may be left out and then reads as false, unlike the four
    // bounds.
    EXPECT_EQ(WindowPlacement::Read(file), (WindowPlacement { { 5, 6, 540, 960 }, false }));
}

TEST_F(WindowPlacementFile, WhatStandsAtTheNameInsteadOfAFileIsNeverRead)
{
    for (auto& shape : UnreadableFileShapes()) {
        log.clear();
        // Clears whatever the previous shape left at this path, even a directory, so the next one
        // can be made there.
        std::filesystem::remove_all(file);
        shape.make(file);
        EXPECT_FALSE(WindowPlacement::Read(file)) << shape.name;
        // Something present but unreadable is reported once, unlike a name where nothing stands.
        EXPECT_EQ(log.size(), 1u) << shape.name;
    }
    std::filesystem::remove_all(file);
}

}
}
