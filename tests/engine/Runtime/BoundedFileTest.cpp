/*
 * Pins down which files a bounded read accepts and how it refuses the rest: with an error that
 * carries a kind, a message and the path asked for. The cases share one path inside a folder named
 * after the process id, so whatever stands there has to be removed or overwritten before the next
 * case starts.
 */
#include "engine/Runtime/BoundedFile.h"

#include "engine/Runtime/FileShapes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using Engine::BoundedFile;

TEST(BoundedFile, ReadsARegularFileUpToTheLimitAndNothingElse)
{
    auto folder = std::filesystem::temp_directory_path() / ("lr-bounded-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto file = folder / "settings.json";

    auto missing = BoundedFile::Read(file);
    ASSERT_TRUE(missing.IsError());
    EXPECT_EQ(missing.GetError().Kind(), BoundedFile::Status::Missing);
    EXPECT_EQ(missing.GetError().Where(), file.string());
    std::filesystem::create_symlink(folder / "nowhere", file);
    EXPECT_EQ(BoundedFile::Read(file).GetError().Kind(), BoundedFile::Status::Missing) << "a dangling link";
    // Removes the link itself. Left in place, the write below would follow it and create "nowhere"
    // instead.
    std::filesystem::remove(file);

    // The limit is inclusive: a file of exactly the maximum size is read whole.
    std::string full(BoundedFile::DefaultMaximumSize, 'x');
    std::ofstream(file, std::ios::binary) << full;
    auto read = BoundedFile::Read(file);
    ASSERT_FALSE(read.IsError());
    EXPECT_EQ(*read, full);
    std::ofstream(file, std::ios::binary) << "";
    read = BoundedFile::Read(file);
    ASSERT_FALSE(read.IsError());
    EXPECT_EQ(*read, "");
    std::filesystem::remove(file);

    // Paired by index with UnreadableFileShapes, so both lists must keep the same order. The last
    // shape is 1048574 spaces, "{}" and one more space: 1048577 bytes.
    const BoundedFile::Status expected[] = { BoundedFile::Status::NotAFile, BoundedFile::Status::NotAFile,
        BoundedFile::Status::NotAFile, BoundedFile::Status::TooLarge };
    auto& shapes = EngineTests::UnreadableFileShapes();
    ASSERT_EQ(shapes.size(), std::size(expected));
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i].name);
        shapes[i].make(file);
        auto refused = BoundedFile::Read(file);
        ASSERT_TRUE(refused.IsError());
        EXPECT_EQ(refused.GetError().Kind(), expected[i]) << refused.GetError().Message();
        EXPECT_FALSE(refused.GetError().Message().empty());
        EXPECT_EQ(refused.GetError().Where(), file.string());
        // mkfifo and create_symlink fail on a name already in use, so the next shape needs the
        // path free.
        std::filesystem::remove(file);
    }

    std::ofstream(file, std::ios::binary) << "12345";
    EXPECT_EQ(BoundedFile::Read(file, 4).GetError().Kind(), BoundedFile::Status::TooLarge) << "a limit of the caller's";
    std::filesystem::remove_all(folder);
}
