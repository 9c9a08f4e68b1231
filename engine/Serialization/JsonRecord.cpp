/*
 * Converts records to and from JSON text through a caller's reflect function. Writing for a file
 * takes two passes, first NonFiniteFinder to look for NaN or infinity and then JsonFieldWriter to
 * produce the text, so the function must visit the same fields each time. Reading parses the text,
 * lets JsonFieldReader fill the fields and turns a thrown AssetError into a returned Error.
 */
#include "engine/Serialization/JsonRecord.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/JsonFieldWriter.h"
#include "engine/Serialization/JsonText.h"

#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace Engine {

namespace {

// Walks a record for the first float a JSON number cannot hold.
class NonFiniteFinder : public Fields {
public:
    // "field AchieveDatas[2].ratio holds nan", and the field alone.
    std::string found;
    std::string foundField;

protected:
    // Fields that cannot hold a bad number still call Enter, since skipping one would shift the
    // index of every later list element.
    void Bool(std::string_view name, bool&) override { Enter(name); }
    void Integer(std::string_view name, int64_t&, const std::type_info&) override { Enter(name); }
    void Float(std::string_view name, float& value) override { Check(name, &value, 1); }
    void Double(std::string_view name, double& value) override
    {
        Enter(name);
        if (found.empty() && !std::isfinite(value)) {
            foundField = PathTo(name);
            found = fmt::format("field {} holds {}", foundField, value);
        }
    }
    void String(std::string_view name, std::string&) override { Enter(name); }
    void Floats(std::string_view name, float* values, size_t count) override { Check(name, values, count); }
    void ColorValue(std::string_view name, Color& value) override
    {
        // Colours are checked by channel, so a NaN in green is reported as "tint[1]" for a field
        // named tint.
        float channels[] = { value.r, value.g, value.b, value.a };
        Check(name, channels, 4);
    }
    void Reference(std::string_view name, RefBase&, const ReferenceType&) override { Enter(name); }
    void AssetReference(std::string_view name, std::shared_ptr<Asset>&, const AssetReferenceType&) override
    {
        Enter(name);
    }
    void Calls(std::string_view name, PersistentCalls&) override { Enter(name); }
    size_t BeginList(std::string_view name, size_t currentSize) override
    {
        Enter(name);
        // Enter must come before PathTo, so that a list or record inside a list gets its own index
        // and not the previous one's.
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
    // `path` is the full path from the outer record, so PathTo needs only the top frame. `index`
    // starts at -1, and the first Enter makes it 0.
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

    // For "AchieveDatas[2].ratio", the third record in the list moves the index to 2 and stores
    // "AchieveDatas[2]" as its path; the field then adds ".ratio".
    std::string PathTo(std::string_view name) const
    {
        if (m_frames.empty())
            return std::string(name);
        auto& top = m_frames.back();
        if (top.inList)
            return fmt::format("{}[{}]", top.path, top.index);
        return top.path.empty() ? std::string(name) : top.path + "." + std::string(name);
    }

    // Stops at the first bad value, so later ones never replace it. The extra index appears only
    // for more than one value.
    void Check(std::string_view name, const float* values, size_t count)
    {
        Enter(name);
        for (size_t i = 0; i < count && found.empty(); ++i) {
            if (!std::isfinite(values[i])) {
                foundField = PathTo(name) + (count > 1 ? fmt::format("[{}]", i) : "");
                found = fmt::format("field {} holds {}", foundField, values[i]);
            }
        }
    }

    std::vector<Frame> m_frames;
};

}

// Gives compact text on one line. It does not look for NaN or infinity, which the JSON library
// writes as null; WriteForFile refuses them first.
std::string JsonRecord::Write(const Reflector& reflect)
{
    auto object = nlohmann::ordered_json::object();
    JsonFieldWriter writer(object);
    reflect(writer);
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// On failure no text is produced, and the error carries both the message and the bare field path.
ErrorOr<std::string> JsonRecord::WriteForFile(const Reflector& reflect)
{
    NonFiniteFinder finder;
    reflect(finder);
    if (!finder.found.empty())
        return Error(finder.found, finder.foundField);
    return Write(reflect);
}

// Members the record does not know are ignored, and absent ones keep their values. When a field
// fails, those read before it have already been assigned.
ErrorOr<void> JsonRecord::Read(std::string_view text, std::string_view fileName, const Reflector& reflect)
{
    // The field reader is the asset readers' own, which throw; a record's caller gets the error instead.
    try {
        std::string context = std::string(fileName) + ": ";
        // Declared before the reader, which keeps pointers into it.
        nlohmann::json document = ParseJsonText(text, context, DuplicateMembers::Refuse);
        JsonFieldReader reader(document, context, UnknownMembers::Ignore);
        reflect(reader);
        reader.Finish();
    } catch (const AssetError& error) {
        return Error(error.what(), std::string(fileName));
    }
    return {};
}

}
