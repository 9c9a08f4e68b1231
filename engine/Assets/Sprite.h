#pragma once

#include "engine/Assets/Asset.h"

#include <filesystem>

namespace Engine {

// A picture from a PNG file. The pixels are decoded by whoever draws it; the
// sprite knows its file and its size in pixels.
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::filesystem::path file, int width, int height)
        : m_file(std::move(file))
        , m_width(width)
        , m_height(height)
    {
    }

    const std::filesystem::path& FilePath() const { return m_file; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::filesystem::path m_file;
    int m_width { 0 };
    int m_height { 0 };
};

}
