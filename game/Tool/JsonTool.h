#pragma once

#include "engine/Serialization/JsonRecord.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Tool {

// Stores one record per file, as one line of JSON, in the persistent data
// directory. A record lists its fields with Reflect and declares its dotted
// name: `static constexpr const char* TypeName = "Account.LocalAccountData";`.
// Files keep the fields' declared names and order. Reading keeps the defaults
// of missing members and ignores unknown ones.
class JsonTool {
public:
    JsonTool() = default;

    // None when the file does not exist. A file that cannot be read, is not
    // JSON or holds a member of the wrong kind throws Engine::AssetError
    // naming the file; the caller decides what that means.
    template<typename T> static std::optional<T> LoadObject(const std::string& fileName)
    {
        auto text = ReadFile(fileName);
        if (!text)
            return std::nullopt;
        T record {};
        ThrowIfError(Engine::JsonRecord::Read(*text, PathOf(fileName).string(), record));
        return record;
    }

    // Logs "保存数据：{path},{type}" first, then replaces the file whole: a
    // failed write leaves the old file as it was, prints the error to standard
    // output and returns false. A record holding a float that is not a finite
    // number is not written at all (the file could not be read back): a second
    // log line names the field, and the old file stays as it was.
    template<typename T> static bool SaveObject(const std::string& fileName, T t)
    {
        auto file = PrepareFile(fileName, Engine::JsonRecord::WriteForFile(t), T::TypeName);
        return file && WritePrepared(*file);
    }

    // A record made into its file's text, to be written later or on another thread.
    struct PreparedFile {
        std::string fileName;
        std::filesystem::path path;
        std::string text;
    };
    // SaveObject's first half, on the caller's thread: its log lines, and
    // the text; none when the record cannot be written.
    template<typename T> static std::optional<PreparedFile> PrepareSave(const std::string& fileName, T t)
    {
        return PrepareFile(fileName, Engine::JsonRecord::WriteForFile(t), T::TypeName);
    }
    // SaveObject's second half: replaces the file whole, or leaves the old one
    // as it was. Touches neither the log nor any setting, so any thread may call it.
    static Engine::ErrorOr<void> WritePreparedFile(const PreparedFile& file);

private:
    static std::filesystem::path PathOf(const std::string& fileName);
    // None when there is no such file; throws Engine::AssetError when it cannot be read.
    static std::optional<std::string> ReadFile(const std::string& fileName);
    // Throws Engine::AssetError with the error's message.
    static void ThrowIfError(const Engine::ErrorOr<void>& read);
    static std::optional<PreparedFile> PrepareFile(
        const std::string& fileName, const Engine::ErrorOr<std::string>& text, const char* typeName);
    // Prints the error to standard output.
    static bool WritePrepared(const PreparedFile& file);
};

}
