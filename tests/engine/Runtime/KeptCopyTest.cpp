#include "engine/Runtime/KeptCopy.h"

#include "engine/Runtime/Time.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using Engine::KeptCopy;

namespace {

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}

TEST(KeptCopy, ACopyIsNamedAfterTheTimeAndNeverReplacesAnother)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-kept-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The clock is shared by the whole process, so it is reset here and again at the end to keep
    // the fixed start out of other tests.
    Engine::Time::Reset();
    // 2026-03-04 05:06:07 UTC
    Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point(std::chrono::seconds(1772600767)));
    auto file = folder / "StoredSettings.json";
    EXPECT_EQ(KeptCopy::DamagedName(file), file.string() + ".damaged-20260304-050607");

    // Two copies of earlier damage within the same second are already there.
    std::ofstream(file.string() + ".damaged-20260304-050607") << "first";
    // The unnumbered name counts as the first copy and numbering starts at 2, so with both taken
    // the next free name ends in "-3".
    std::ofstream(file.string() + ".damaged-20260304-050607-2") << "second";
    std::ofstream(file) << "third";
    auto aside = KeptCopy::MoveAside(file);
    ASSERT_FALSE(aside.IsError()) << aside.GetError().Message();
    EXPECT_EQ(*aside, file.string() + ".damaged-20260304-050607-3");
    EXPECT_EQ(ReadAll(*aside), "third");
    EXPECT_EQ(ReadAll(file.string() + ".damaged-20260304-050607"), "first");
    EXPECT_EQ(ReadAll(file.string() + ".damaged-20260304-050607-2"), "second");
    EXPECT_FALSE(std::filesystem::exists(file));

    // Nothing there: said so, nothing made.
    auto missing = KeptCopy::MoveAside(file);
    ASSERT_TRUE(missing.IsError());
    // The message is the system's own text for the error code.
    EXPECT_EQ(missing.GetError().Message(), std::strerror(ENOENT));
    EXPECT_EQ(missing.GetError().Where(), file.string());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged-20260304-050607-4"));
    Engine::Time::Reset();
    std::filesystem::remove_all(folder);
}

TEST(KeptCopy, AReplacedFileIsCopiedAndOnlyTheNewestCopiesStay)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-replaced-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Time::Reset();
    // 2026-03-04 05:06:07 UTC
    Engine::Time::SetWallClockStart(Engine::Time::WallClock::time_point(std::chrono::seconds(1772600767)));
    auto file = folder / "NetAccountData.json";
    auto named = [&](const std::string& suffix) { return file.string() + ".replaced-" + suffix; };
    // Earlier copies: an older day, and two of this second (the tenth sorts after the ninth, not after the first).
    std::ofstream(named("20250101-000000")) << "oldest";
    std::ofstream(named("20260304-050607-9")) << "ninth";
    std::ofstream(named("20260304-050607-10")) << "tenth";
    // Neither a copy of this file nor a replaced one: never pruned.
    std::ofstream(file.string() + ".damaged-20200101-000000") << "damaged";
    std::ofstream(folder / "LocalAccountData.json.replaced-20200101-000000") << "other file";
    std::ofstream(file) << "saved game";

    auto copy = KeptCopy::CopyReplaced(file, 3);
    ASSERT_FALSE(copy.IsError()) << copy.GetError().Message();
    EXPECT_EQ(*copy, named("20260304-050607"));
    EXPECT_EQ(ReadAll(*copy), "saved game");
    EXPECT_EQ(ReadAll(file), "saved game") << "the file itself stays";
    // The copy of this second without a number counts as the first of it: the oldest of those left.
    EXPECT_FALSE(std::filesystem::exists(named("20250101-000000")));
    EXPECT_EQ(ReadAll(named("20260304-050607-9")), "ninth");
    EXPECT_EQ(ReadAll(named("20260304-050607-10")), "tenth");
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-20200101-000000"));
    EXPECT_TRUE(std::filesystem::exists(folder / "LocalAccountData.json.replaced-20200101-000000"));

    // A second copy in the same second takes the next free number; the unnumbered one goes.
    std::ofstream(file) << "second game";
    auto second = KeptCopy::CopyReplaced(file, 3);
    ASSERT_FALSE(second.IsError()) << second.GetError().Message();
    EXPECT_EQ(*second, named("20260304-050607-2"));
    EXPECT_EQ(ReadAll(*second), "second game");
    EXPECT_FALSE(std::filesystem::exists(named("20260304-050607")));
    EXPECT_TRUE(std::filesystem::exists(named("20260304-050607-9")));
    EXPECT_TRUE(std::filesystem::exists(named("20260304-050607-10")));

    // Nothing to copy: said so, and no copy goes.
    std::filesystem::remove(file);
    auto missing = KeptCopy::CopyReplaced(file, 3);
    ASSERT_TRUE(missing.IsError());
    EXPECT_EQ(missing.GetError().Where(), file.string());
    EXPECT_TRUE(std::filesystem::exists(named("20260304-050607-2")));
    Engine::Time::Reset();
    std::filesystem::remove_all(folder);
}
