/*
 * Reads the first 24 bytes of a picture file, checks that they open a PNG, and makes a Sprite
 * holding the path and pixel size. No pixel data is read or checked.
 */
#include "engine/Assets/Sprite.h"

#include "engine/Serialization/AssetError.h"

#include <array>
#include <cstring>
#include <fstream>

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
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(context + "cannot open the file");
    // A file shorter than 24 bytes fails here, before any header byte is examined.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
        throw AssetError(context + "not a PNG file");
    static constexpr unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (std::memcmp(header.data(), signature, 8) != 0 || std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        throw AssetError(context + "not a PNG file");
    // Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would not
    // fit an int. Bytes 00 00 02 80 give 2 * 256 + 128 = 640.
    auto readBig = [&](size_t at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8)
            | uint32_t(header[at + 3]);
    };
    uint32_t width = readBig(16);
    uint32_t height = readBig(20);
    // The upper limit also guarantees that the casts to int below keep the value.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw AssetError(context + "PNG size out of range");
    return std::make_shared<Sprite>(file, static_cast<int>(width), static_cast<int>(height));
}

}
