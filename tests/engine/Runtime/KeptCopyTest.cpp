/*
 * Verifies how a damaged file is set aside: it is renamed with a UTC time stamp, and a number is
 * appended when that name is taken. The wall clock is set to a fixed moment so that the expected
 * names can be written out.
 */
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
