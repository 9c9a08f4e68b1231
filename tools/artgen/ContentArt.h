#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// How the levels' pictures are painted, read from the data assets the game
// reads, so that a level is described once: Data/Levels.asset lists the levels
// in order, each level names its picture, its default bet and its item set, and
// the item set names the symbols' pictures. Beside those fields an "art" member
// says what to paint:
//   level:    "art": { "colors": [top, bottom, border], "featured": [4, 3, 2] }
//   item set: "art": { "colors": [top, bottom, border], "glyphs": ["🐚", "🦀", ...] }
// "featured" are the indexes of the symbols shown on the level's card, the first
// in front; "glyphs" are the emoji of the symbols, in the order of "Items".
namespace ContentArt {

// Three "#RRGGBB" colours: the top and bottom of the gradient, and the border.
using Colors = std::array<std::string, 3>;

struct SymbolArt {
    // Where the picture is written, relative to the assets folder.
    std::string picture;
    std::string glyph;
};

struct LevelArt {
    // The level's data asset, relative to the assets folder.
    std::string asset;
    std::string card;
    // The default bet, as the card shows it ("倍率 ×2"), and in English ("Bet ×2") for the card's
    // English picture beside it (NAME.en.png).
    std::string badge;
    std::string englishBadge;
    Colors cardColors;
    Colors symbolColors;
    std::vector<SymbolArt> symbols;
    std::vector<size_t> featured;
};

struct Plan {
    std::vector<LevelArt> levels;
    // Levels without an "art" member: their pictures are kept as they are.
    std::vector<std::string> skipped;
};

// Thrown for data that does not say how to paint; the message names the file and the field.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Plan ReadLevels(const std::filesystem::path& assetsFolder);

}
