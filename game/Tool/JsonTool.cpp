/*
 * Turns the error values of the file and JSON layers into what each caller of the header's
 * templates expects. Loading passes through ReadFile and then ThrowIfError, which both raise
 * exceptions. Saving runs in two steps: PrepareFile logs and fixes the path and text, then
 * WritePreparedFile does the disk work from that copy alone. No state is kept between calls.
 */
#include "Tool/JsonTool.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BoundedFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

#include <fmt/format.h>
#include <iostream>

namespace Tool {

namespace {

// As much as the record reader takes; a FIFO or a device is never opened.
constexpr uintmax_t MaximumFileSize = 16 * 1024 * 1024;

// Callers pass bare file names; anything that could reach outside the data directory is refused.
bool IsBareFileName(const std::string& fileName)
{
    // "." and ".." hold no slash but name directories, so they need their own tests. A NUL would
    // end the path early in the system call, opening another file than the one checked.
    return !fileName.empty() && fileName != "." && fileName != ".." && fileName.find('/') == std::string::npos
        && fileName.find('\0') == std::string::npos;
}

// None when there is no such file.
Engine::ErrorOr<std::optional<std::string>> ReadText(const std::string& fileName, const std::filesystem::path& path)
{
    if (!IsBareFileName(fileName))
        return Engine::Error(path.string() + ": not a plain file name", path.string());
    // Only a missing file becomes an empty result. Other failures stay errors, so a caller can't
    // take an unreadable record for one that was never saved.
    auto text = Engine::BoundedFile::Read(path, MaximumFileSize);
    if (text.IsError() && text.GetError().Kind() == Engine::BoundedFile::Status::Missing)
        return std::optional<std::string>();
    if (text.IsError())
        return Engine::Error(path.string() + ": cannot read the file: " + text.GetError().Message(), path.string());
    return std::optional(std::move(*text));
}

Engine::ErrorOr<void> WriteText(const std::string& fileName, const std::filesystem::path& path, std::string_view text)
{
    if (!IsBareFileName(fileName))
        return Engine::Error("Refused to save " + path.string() + ": not a plain file name", path.string());
    // Mode 0600 lets only the owning user read and write the file. TRY returns early with the
    // error when the write fails.
    TRY(Engine::AtomicFile::Write(path, text, 0600));
    return {};
}
}

std::filesystem::path JsonTool::PathOf(const std::string& fileName)
{
    return Engine::Application::PersistentDataPath() / fileName;
}

std::optional<std::string> JsonTool::ReadFile(const std::string& fileName)
{
    auto text = ReadText(fileName, PathOf(fileName));
    if (text.IsError())
        throw Engine::AssetError(text.GetError().Message());
    return text.ReleaseValue();
}

void JsonTool::ThrowIfError(const Engine::ErrorOr<void>& read)
{
    if (read.IsError())
        throw Engine::AssetError(read.GetError().Message());
}

std::optional<JsonTool::PreparedFile> JsonTool::PrepareFile(
    const std::string& fileName, const Engine::ErrorOr<std::string>& text, const char* typeName)
{
    // Resolved here, on the caller's thread, so that the later write needs no application setting.
    auto path = PathOf(fileName);
    Engine::Log::Write(fmt::format("保存数据：{0},{1}", path.string(), typeName));
    // Returning before any write is what keeps the old file when the record has no valid text.
    if (text.IsError()) {
        Engine::Log::Warn(fmt::format(
            "Not saved: {}: {}, not a number the file could read back", path.string(), text.GetError().Message()));
        return std::nullopt;
    }
    return PreparedFile { fileName, path, *text };
}

Engine::ErrorOr<void> JsonTool::WritePreparedFile(const PreparedFile& file)
{
    return WriteText(file.fileName, file.path, file.text);
}

bool JsonTool::WritePrepared(const PreparedFile& file)
{
    if (auto written = WritePreparedFile(file); written.IsError()) {
        std::cout << written.GetError().Message() << std::endl;
        return false;
    }
    return true;
}

}
