#include "Tool/JsonTool.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace Tool {

namespace {

// Callers pass bare file names; anything that could reach outside the data directory is refused.
bool IsBareFileName(const std::string& fileName)
{
    return !fileName.empty() && fileName != "." && fileName != ".." && fileName.find('/') == std::string::npos
        && fileName.find('\0') == std::string::npos;
}

// Walks a record for the first float a JSON number cannot hold.
class NonFiniteFinder : public Engine::Fields {
public:
    std::string found;

protected:
    void Bool(std::string_view name, bool&) override { Enter(name); }
    void Integer(std::string_view name, int64_t&, const std::type_info&) override { Enter(name); }
    void Float(std::string_view name, float& value) override { Check(name, &value, 1); }
    void Double(std::string_view name, double& value) override
    {
        Enter(name);
        if (found.empty() && !std::isfinite(value))
            found = fmt::format("field {} holds {}", PathTo(name), value);
    }
    void String(std::string_view name, std::string&) override { Enter(name); }
    void Floats(std::string_view name, float* values, size_t count) override { Check(name, values, count); }
    void ColorValue(std::string_view name, Engine::Color& value) override
    {
        float channels[] = { value.r, value.g, value.b, value.a };
        Check(name, channels, 4);
    }
    void Reference(std::string_view name, Engine::RefBase&, const ReferenceType&) override { Enter(name); }
    void AssetReference(std::string_view name, std::shared_ptr<Engine::Asset>&, const AssetReferenceType&) override
    {
        Enter(name);
    }
    void Calls(std::string_view name, Engine::PersistentCalls&) override { Enter(name); }
    size_t BeginList(std::string_view name, size_t currentSize) override
    {
        Enter(name);
        m_frames.push_back({ PathTo(name), true, -1 });
        return currentSize;
    }
    void EndList() override { m_frames.pop_back(); }
    bool BeginRecord(std::string_view name) override
    {
        Enter(name);
        m_frames.push_back({ PathTo(name), false, -1 });
        return true;
    }
    void EndRecord() override { m_frames.pop_back(); }

private:
    struct Frame {
        std::string path;
        bool inList;
        int64_t index;
    };

    // Inside a list every visit is the next element.
    void Enter(std::string_view)
    {
        if (!m_frames.empty() && m_frames.back().inList)
            ++m_frames.back().index;
    }

    std::string PathTo(std::string_view name) const
    {
        if (m_frames.empty())
            return std::string(name);
        auto& top = m_frames.back();
        if (top.inList)
            return fmt::format("{}[{}]", top.path, top.index);
        return top.path.empty() ? std::string(name) : top.path + "." + std::string(name);
    }

    void Check(std::string_view name, const float* values, size_t count)
    {
        Enter(name);
        for (size_t i = 0; i < count && found.empty(); ++i) {
            if (!std::isfinite(values[i]))
                found = fmt::format(
                    "field {}{} holds {}", PathTo(name), count > 1 ? fmt::format("[{}]", i) : "", values[i]);
        }
    }

    std::vector<Frame> m_frames;
};

}

std::string JsonTool::NonFiniteField(const Engine::JsonRecord::Reflector& reflect)
{
    NonFiniteFinder finder;
    reflect(finder);
    return finder.found;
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

bool JsonTool::WriteFile(
    const std::string& fileName, const std::string& text, const char* typeName, const std::string& nonFiniteField)
{
    auto path = PathOf(fileName);
    Engine::Log::Write(fmt::format("保存数据：{0},{1}", path.string(), typeName));
    if (!nonFiniteField.empty()) {
        Engine::Log::Write(
            fmt::format("Not saved: {}: {}, not a number the file could read back", path.string(), nonFiniteField));
        return false;
    }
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
