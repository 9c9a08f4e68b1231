#include "Tool/JsonTool.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Tool {

namespace {

// Callers pass bare file names; anything that could reach outside the data directory is refused.
bool IsBareFileName(const std::string& fileName)
{
    return !fileName.empty() && fileName != "." && fileName != ".." && fileName.find('/') == std::string::npos
        && fileName.find('\0') == std::string::npos;
}

}

std::filesystem::path JsonTool::PathOf(const std::string& fileName)
{
    return Engine::Application::PersistentDataPath() / fileName;
}

std::optional<std::string> JsonTool::ReadFile(const std::string& fileName)
{
    auto path = PathOf(fileName);
    if (!IsBareFileName(fileName))
        throw Engine::AssetError(path.string() + ": not a plain file name");
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Engine::AssetError(path.string() + ": cannot open the file: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool JsonTool::WriteFile(const std::string& fileName, const std::string& text, const char* typeName)
{
    auto path = PathOf(fileName);
    Engine::Log::Write(fmt::format("保存数据：{0},{1}", path.string(), typeName));
    std::string error;
    if (!IsBareFileName(fileName))
        error = "Refused to save " + path.string() + ": not a plain file name";
    else
        error = Engine::AtomicFile::Write(path, text, 0600);
    if (error.empty())
        return true;
    std::cout << error << std::endl;
    return false;
}

}
