/*
 * Fills a type's fields from a JSON object as its Reflect walks them. A stack of frames mirrors
 * the objects and lists that are open, and Member looks up each field in the top frame; a missing
 * member leaves the field's value as it was. Names asked for are recorded per frame, so that
 * EndRecord and Finish can reject members nobody read. References and bindings go to the On...
 * hooks, and every error leaves through Fail or CheckUnknown with the path of the field.
 */
#include "engine/Serialization/JsonFieldReader.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/TypeRegistry.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <optional>

namespace Engine {

namespace {

// Inclusive bounds, held as int64_t because that is what Integer hands back to the visitor.
struct IntegerRange {
    int64_t min;
    int64_t max;
};

template<typename I> constexpr IntegerRange RangeOf()
{
    // An unsigned 64-bit type is capped at the int64_t maximum, since its own maximum would turn
    // into -1 in the cast below.
    if constexpr (sizeof(I) >= sizeof(int64_t))
        return { std::is_signed_v<I> ? std::numeric_limits<int64_t>::min() : 0, std::numeric_limits<int64_t>::max() };
    else
        return { static_cast<int64_t>(std::numeric_limits<I>::min()),
            static_cast<int64_t>(std::numeric_limits<I>::max()) };
}

// Enums are read as plain integers of the widest range.
IntegerRange RangeOf(const std::type_info& type)
{
    if (type == typeid(int8_t))
        return RangeOf<int8_t>();
    if (type == typeid(uint8_t))
        return RangeOf<uint8_t>();
    if (type == typeid(int16_t))
        return RangeOf<int16_t>();
    if (type == typeid(uint16_t))
        return RangeOf<uint16_t>();
    if (type == typeid(int32_t))
        return RangeOf<int32_t>();
    if (type == typeid(uint32_t))
        return RangeOf<uint32_t>();
    // unsigned long and unsigned long long are distinct types and uint64_t names just one of them.
    // One left out would get the signed range and accept negative numbers.
    if (type == typeid(uint64_t) || type == typeid(unsigned long) || type == typeid(unsigned long long))
        return RangeOf<uint64_t>();
    return RangeOf<int64_t>();
}

// A number a float or double cannot hold would be written back as null, and
// the save would no longer read: such a file is refused as it is read.
template<typename F> std::optional<F> FiniteNumber(const nlohmann::json& node)
{
    // The check follows the cast, so 1e39 passes as a double but is refused as a float, where it
    // becomes infinite.
    auto value = static_cast<F>(node.get<double>());
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

bool ParseColor(std::string_view text, Color& color)
{
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text.front() != '#')
        return false;
    // Alpha stays 1 when the text has six digits.
    float channels[4] = { 1, 1, 1, 1 };
    // Seven characters give three rounds and nine give four. In "#FF8000" the second pair is 8 *
    // 16 + 0 = 128, stored as 128 / 255, about 0.502.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0)
            return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    // Written only once every digit has parsed, so a failed call leaves the caller's colour alone.
    color = { channels[0], channels[1], channels[2], channels[3] };
    return true;
}

std::string FormatColor(const Color& color)
{
    // Rounding to the nearest byte gives back the byte ParseColor read; channels outside 0 to 1
    // are clamped first.
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    // Alpha is left out when it rounds to 255, which ParseColor reads back as 1.
    if (byte(color.a) == 255)
        return fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string context, UnknownMembers unknown)
    : m_context(std::move(context))
    , m_unknown(unknown)
{
    // No frame exists yet, so the path is empty and the message has the context alone.
    if (!object.is_object())
        Fail("expected an object");
    Frame frame;
    frame.node = &object;
    m_frames.push_back(std::move(frame));
}

// Throws on both paths. Callers rely on that and use the checked value right after the call
// without returning.
void JsonFieldReader::Fail(const std::string& message) const
{
    // Names and paths come from the file: the message keeps to a few lines however long they are.
    std::string path = FieldPath();
    if (path.empty())
        throw AssetError(TextExcerpt(m_context + message, MaximumMessageLength));
    throw AssetError(TextExcerpt(m_context + "field " + path + ": " + message, MaximumMessageLength));
}

std::string JsonFieldReader::FieldPath() const
{
    std::string path;
    // Frame 0 is the root object and has no name. For the field "name" in the third record of
    // "levels", the list frame gives "levels[2]", the record frame adds nothing, and m_field
    // completes "levels[2].name".
    for (size_t i = 1; i < m_frames.size(); ++i) {
        auto& frame = m_frames[i];
        if (!frame.name.empty()) {
            if (!path.empty())
                path += '.';
            path += frame.name;
        }
        // Before the first element is asked for there is no index to show.
        if (frame.inList && frame.nextIndex > 0)
            path += fmt::format("[{}]", frame.currentIndex);
    }
    if (!m_field.empty()) {
        if (!path.empty())
            path += '.';
        path += m_field;
    }
    return path;
}

// Finds the node for the next field and makes it the one Fail names. In a list the name is ignored
// and each call uses up one element, so an element must be looked up exactly once.
const nlohmann::json* JsonFieldReader::Member(std::string_view name)
{
    auto& frame = m_frames.back();
    m_field = std::string(name);
    // The frame of a list that the file leaves out: its elements keep their values.
    if (!frame.node)
        return nullptr;
    if (frame.inList) {
        frame.currentIndex = frame.nextIndex++;
        return frame.currentIndex < frame.node->size() ? &(*frame.node)[frame.currentIndex] : nullptr;
    }
    frame.seen.emplace(name);
    auto it = frame.node->find(name);
    return it == frame.node->end() ? nullptr : &*it;
}

void JsonFieldReader::CheckUnknown(const Frame& frame, const std::set<std::string>& allowed) const
{
    if (m_unknown == UnknownMembers::Ignore || !frame.node || !frame.node->is_object())
        return;
    for (auto& [key, value] : frame.node->items()) {
        if (!frame.seen.contains(key) && !allowed.contains(key))
            throw AssetError(TextExcerpt(
                m_context + "unknown field " + (FieldPath().empty() ? "" : FieldPath() + ".") + TextExcerpt(key, 80),
                MaximumMessageLength));
    }
}

void JsonFieldReader::Finish(const std::set<std::string>& allowed)
{
    // Otherwise the path of an unknown member would start with the last field read.
    m_field.clear();
    CheckUnknown(m_frames.front(), allowed);
}

void JsonFieldReader::Bool(std::string_view name, bool& value)
{
    if (auto* node = Member(name)) {
        if (!node->is_boolean())
            Fail("expected true or false");
        value = node->get<bool>();
    }
}

void JsonFieldReader::Integer(std::string_view name, int64_t& value, const std::type_info& type)
{
    auto* node = Member(name);
    if (!node)
        return;
    // Text is accepted only for types with registered names, and is matched exactly, including
    // case.
    if (node->is_string()) {
        auto* names = TypeRegistry::EnumNames(type);
        if (!names)
            Fail("expected an integer");
        auto text = node->get<std::string>();
        for (auto& [enumName, enumValue] : *names) {
            if (enumName == text) {
                value = enumValue;
                return;
            }
        }
        Fail("unknown value \"" + TextExcerpt(text, 80) + "\"");
    }
    if (!node->is_number_integer())
        Fail("expected an integer");
    // The visitor casts the result down to the field's own type, so this check is what keeps 300
    // from wrapping in a uint8_t.
    auto range = RangeOf(type);
    // Compared as unsigned: 9223372036854775808 read as int64_t would turn negative and could
    // pass. The minimum needs no check, since no range starts above zero.
    if (node->is_number_unsigned()) {
        auto raw = node->get<uint64_t>();
        if (raw > static_cast<uint64_t>(range.max))
            Fail("number out of range");
        value = static_cast<int64_t>(raw);
        return;
    }
    auto raw = node->get<int64_t>();
    if (raw < range.min || raw > range.max)
        Fail("number out of range");
    value = raw;
}

void JsonFieldReader::Float(std::string_view name, float& value)
{
    if (auto* node = Member(name)) {
        if (!node->is_number())
            Fail("expected a number");
        auto number = FiniteNumber<float>(*node);
        if (!number)
            Fail("the number is out of range");
        value = *number;
    }
}

void JsonFieldReader::Double(std::string_view name, double& value)
{
    if (auto* node = Member(name)) {
        if (!node->is_number())
            Fail("expected a number");
        auto number = FiniteNumber<double>(*node);
        if (!number)
            Fail("the number is out of range");
        value = *number;
    }
}

void JsonFieldReader::String(std::string_view name, std::string& value)
{
    if (auto* node = Member(name)) {
        if (!node->is_string())
            Fail("expected a string");
        value = node->get<std::string>();
    }
}

void JsonFieldReader::Floats(std::string_view name, float* values, size_t count)
{
    auto* node = Member(name);
    if (!node)
        return;
    // The length must match exactly; a Vector2 takes neither one number nor three.
    if (!node->is_array() || node->size() != count)
        Fail(fmt::format("expected a list of {} numbers", count));
    for (size_t i = 0; i < count; ++i) {
        if (!(*node)[i].is_number())
            Fail(fmt::format("expected a list of {} numbers", count));
        auto number = FiniteNumber<float>((*node)[i]);
        if (!number)
            Fail(fmt::format("number {} of the list is out of range", i + 1));
        values[i] = *number;
    }
}

void JsonFieldReader::ColorValue(std::string_view name, Color& value)
{
    auto* node = Member(name);
    if (!node)
        return;
    // Text that does not parse falls through to the error at the end, with the value untouched.
    if (node->is_string() && ParseColor(node->get<std::string>(), value))
        return;
    if (node->is_array() && (node->size() == 3 || node->size() == 4)) {
        // Collected here first, so a bad channel leaves the colour as it was. Numbers are taken as
        // they stand, without clamping or dividing by 255, and three of them mean alpha 1.
        float channels[4] = { 1, 1, 1, 1 };
        for (size_t i = 0; i < node->size(); ++i) {
            auto number = (*node)[i].is_number() ? FiniteNumber<float>((*node)[i]) : std::nullopt;
            if (!number)
                Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
            channels[i] = *number;
        }
        value = { channels[0], channels[1], channels[2], channels[3] };
        return;
    }
    Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void JsonFieldReader::Reference(std::string_view name, RefBase& value, const ReferenceType& type)
{
    auto* node = Member(name);
    if (!node)
        return;
    // An explicit null clears the reference, while a missing member keeps it. Null therefore works
    // even where OnReference refuses references.
    if (node->is_null()) {
        value.Reset();
        return;
    }
    if (!node->is_string())
        Fail("expected a reference \"@Path\" or \"@Path:Type\"");
    OnReference(value, type, node->get<std::string>());
}

void JsonFieldReader::AssetReference(
    std::string_view name, std::shared_ptr<Asset>& value, const AssetReferenceType& type)
{
    auto* node = Member(name);
    if (!node)
        return;
    if (node->is_null()) {
        value.reset();
        return;
    }
    if (!node->is_string())
        Fail("expected an asset reference \"asset:PATH\"");
    OnAssetReference(value, type, node->get<std::string>());
}

void JsonFieldReader::Calls(std::string_view name, PersistentCalls& value)
{
    auto* node = Member(name);
    if (!node)
        return;
    if (!node->is_array())
        Fail("expected a list of bindings [{ \"target\": \"@Path:Type\", \"method\": \"Name\" }]");
    OnCalls(value, *node);
}

// The three hooks refuse by default; a derived reader overrides those its source may hold, as
// DataFieldReader does for assets.
void JsonFieldReader::OnReference(RefBase&, const ReferenceType&, const std::string&)
{
    Fail("references to objects are not allowed here");
}

void JsonFieldReader::OnAssetReference(std::shared_ptr<Asset>&, const AssetReferenceType&, const std::string&)
{
    Fail("asset references are not allowed here");
}

void JsonFieldReader::OnCalls(PersistentCalls&, const nlohmann::json&)
{
    Fail("bindings are not allowed here");
}

size_t JsonFieldReader::BeginList(std::string_view name, size_t currentSize)
{
    auto* node = Member(name);
    Frame frame;
    frame.name = m_field;
    frame.inList = true;
    m_field.clear();
    if (node && !node->is_array())
        Fail("expected a list");
    frame.node = node;
    // Pushed even when the list is missing, because EndList pops regardless.
    m_frames.push_back(std::move(frame));
    // The visitor resizes its vector to this: a missing list keeps its elements, and [] empties
    // it.
    return node ? node->size() : currentSize;
}

void JsonFieldReader::EndList()
{
    m_frames.pop_back();
    m_field.clear();
}

// Looks at the coming node without using it up, because BeginRecord follows and calls Member for
// the same one. Calling Member here as well would make a list skip every other record.
bool JsonFieldReader::SharedRecordPresent(std::string_view name, bool present)
{
    auto& frame = m_frames.back();
    if (!frame.node)
        return present;
    const nlohmann::json* node = nullptr;
    if (frame.inList) {
        node = frame.nextIndex < frame.node->size() ? &(*frame.node)[frame.nextIndex] : nullptr;
    } else if (auto it = frame.node->find(name); it != frame.node->end()) {
        node = &*it;
    }
    if (!node)
        return present;
    // Values of the wrong kind count as present too; BeginRecord then rejects them.
    if (!node->is_null())
        return true;
    // An element of a list is a record: a null there has nothing to read and
    // would vanish from the list at the next save.
    if (frame.inList) {
        // Called for its side effect: it moves the index on, so the error names this element.
        Member(name);
        Fail("expected an object, not null");
    }
    // A null member takes its place without a record to read.
    frame.seen.emplace(name);
    // On false the visitor drops its record and skips BeginRecord, so no Member call would have
    // marked the name as seen.
    return false;
}

bool JsonFieldReader::BeginRecord(std::string_view name)
{
    auto* node = Member(name);
    // No frame is pushed here, and the visitor calls EndRecord only after true.
    if (!node)
        return false;
    if (!node->is_object())
        Fail("expected an object");
    Frame frame;
    frame.node = node;
    // Empty for a list element, whose index already comes from the list's frame.
    frame.name = m_field;
    m_field.clear();
    m_frames.push_back(std::move(frame));
    return true;
}

void JsonFieldReader::EndRecord()
{
    m_field.clear();
    // Checked before the pop, while the path still includes this record.
    CheckUnknown(m_frames.back(), {});
    m_frames.pop_back();
    m_field.clear();
}

}
