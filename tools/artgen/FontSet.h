#pragma once

#include "Canvas.h"

#include <filesystem>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

// The two faces the art uses: Noto Color Emoji for pictures of things and
// Noto Sans CJK SC Bold for titles. Each size of the title face is opened once.
class FontSet {
public:
    // Noto Color Emoji holds one bitmap strike; SDL_ttf draws it in colour only at this size.
    static constexpr int EmojiBitmapSize = 109;

    // Throws std::runtime_error naming the font that cannot be opened.
    FontSet(const std::filesystem::path& emojiFont, const std::filesystem::path& titleFont, int titleFaceIndex);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The emoji at its bitmap size, trimmed to its visible pixels.
    Canvas Emoji(const std::string& utf8) const;
    // White text at `pixelSize`, as tall as the face's line.
    Canvas Title(const std::string& utf8, int pixelSize);

    // Noto Sans CJK SC Bold through fontconfig, else the Debian package's file.
    static std::pair<std::filesystem::path, int> FindTitleFont();

private:
    std::filesystem::path m_titleFile;
    int m_titleFaceIndex { 0 };
    TTF_Font* m_emoji { nullptr };
    std::map<int, TTF_Font*> m_titles;
};
