/*
 * Turns the bytes of a compiled gettext catalogue into a hash map from source text to translation.
 * ReadFile loads a file and hands it to Parse, which settles the byte order from the magic number,
 * reads the header, then walks two parallel tables of string positions through Reader. Reader
 * checks each range before touching it, so a damaged file gives an error, not a read outside the
 * buffer. Find builds the same joined form of context and text that the file stores.
 */
#include "engine/Runtime/Catalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

constexpr uint32_t LittleEndianMagic = 0x950412de;
constexpr uint32_t BigEndianMagic = 0xde120495;
// gettext joins a context and its source text with EOT.
constexpr char ContextSeparator = '\x04';

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // Puts the value together byte by byte, so the host's byte order and alignment do not matter.
    // The offset is compared first because the subtraction would wrap for one past the end.
    bool Word(size_t offset, uint32_t& value) const
    {
        if (offset > m_bytes.size() || m_bytes.size() - offset < 4)
            return false;
        auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(m_bytes[offset + i])); };
        value = m_swapped ? (byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3))
                          : (byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0));
        return true;
    }

    // The string the table entry at `entry` (length, offset) names.
    bool String(size_t entry, std::string_view& value) const
    {
        uint32_t length = 0;
        uint32_t offset = 0;
        if (!Word(entry, length) || !Word(entry + 4, offset))
            return false;
        if (offset > m_bytes.size() || m_bytes.size() - offset < length)
            return false;
        value = m_bytes.substr(offset, length);
        return true;
    }

    void SetSwapped(bool swapped) { m_swapped = swapped; }

private:
    std::string_view m_bytes;
    bool m_swapped { false };
};

}

std::string Catalogue::Key(std::string_view id, std::string_view context)
{
    if (context.empty())
        return std::string(id);
    std::string key(context);
    key += ContextSeparator;
    key += id;
    return key;
}

ErrorOr<Catalogue> Catalogue::Parse(std::string_view bytes)
{
    Reader reader(bytes);
    uint32_t magic = 0;
    // The first read is little-endian: a file starting de 12 04 95 gives 0x950412de, one starting
    // 95 04 12 de gives 0xde120495 and is read swapped from here on.
    if (!reader.Word(0, magic) || (magic != LittleEndianMagic && magic != BigEndianMagic))
        return Error("not a compiled catalogue");
    reader.SetSwapped(magic == BigEndianMagic);
    uint32_t revision = 0;
    uint32_t count = 0;
    uint32_t originals = 0;
    uint32_t translations = 0;
    if (!reader.Word(4, revision) || !reader.Word(8, count) || !reader.Word(12, originals)
        || !reader.Word(16, translations))
        return Error("a catalogue cut short in its header");
    // The upper half is the major revision: 0x00010001 gives 1 and passes, 0x00020000 gives 2 and
    // is refused.
    if (revision >> 16 > 1)
        return Error("a catalogue of an unknown revision");
    Catalogue catalogue;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view id;
        std::string_view text;
        // Table entries are 8 bytes each: with originals at 28, entry 3 is read at 28 + 3 * 8 =
        // 52.
        if (!reader.String(size_t(originals) + size_t(i) * 8, id)
            || !reader.String(size_t(translations) + size_t(i) * 8, text))
            return Error("a catalogue whose entry " + std::to_string(i) + " lies outside it");
        // A plural entry holds its forms after NULs; the game has none, and takes the first.
        id = id.substr(0, id.find('\0'));
        text = text.substr(0, text.find('\0'));
        if (id.empty() || text.empty())
            continue;
        // Of two entries with the same key, the later wins. Both strings are copied, so the
        // catalogue does not depend on the buffer.
        catalogue.m_entries.insert_or_assign(std::string(id), std::string(text));
    }
    return catalogue;
}

ErrorOr<Catalogue> Catalogue::ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error("cannot open " + file.string(), file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = Parse(bytes);
    if (parsed.IsError())
        return Error(parsed.GetError().Message() + ": " + file.string(), file.string());
    return parsed;
}

const std::string* Catalogue::Find(std::string_view id, std::string_view context) const
{
    auto found = m_entries.find(Key(id, context));
    return found == m_entries.end() ? nullptr : &found->second;
}

}
