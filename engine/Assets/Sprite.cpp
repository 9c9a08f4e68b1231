#include "engine/Assets/Sprite.h"

#include "engine/Runtime/BoundedFile.h"
#include "engine/Serialization/AssetError.h"

#include <array>
#include <cstring>

namespace Engine {

Sprite::Sprite(std::filesystem::path file, int width, int height)
    : m_file(std::move(file))
    , m_width(width)
    , m_height(height)
{
}

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file, const std::string& context)
{
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height (big-endian).
    std::array<unsigned char, 24> header {};
    // A FIFO or a device in a picture's place is never opened: the load would hang or the painter read forever.
    auto start = BoundedFile::ReadStart(file, header.size(), MaximumFileSize);
    if (start.IsError())
        throw AssetError(context + "cannot read the file: " + start.GetError().Message());
    if (start->size() != header.size())
        throw AssetError(context + "not a PNG file");
    std::memcpy(header.data(), start->data(), header.size());
    static constexpr unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (std::memcmp(header.data(), signature, 8) != 0 || std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        throw AssetError(context + "not a PNG file");
    auto readBig = [&](size_t at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8)
            | uint32_t(header[at + 3]);
    };
    uint32_t width = readBig(16);
    uint32_t height = readBig(20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw AssetError(context + "PNG size out of range");
    return std::make_shared<Sprite>(file, static_cast<int>(width), static_cast<int>(height));
}

}
