#pragma once

#include "engine/Serialization/Asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

// A PNG picture. Loading reads only the header for the pixel size, so no
// window or renderer is needed; a renderer decodes FilePath() when it first
// draws the sprite.
class Sprite : public Asset {
public:
    Sprite(std::filesystem::path file, int width, int height);

    const std::filesystem::path& FilePath() const { return m_file; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Larger pictures are refused: the game's largest is a few hundred kilobytes.
    static constexpr uintmax_t MaximumFileSize = 16 * 1024 * 1024;
    // Throws AssetError, after `context`, when the file is not a regular file
    // of at most MaximumFileSize bytes, or not a PNG.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, const std::string& context);

private:
    std::filesystem::path m_file;
    int m_width { 0 };
    int m_height { 0 };
};

}
