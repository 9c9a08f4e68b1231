/*
 * Reads the level list, each level it names and that level's item set, and turns them into a plan
 * that can be painted without looking at the data again. Control runs from ReadLevels through
 * ReadLevel, and each file is loaded by Read into a DataFile, whose lookups check a field's shape
 * before handing it on. The first broken field throws Error and ends the reading, so a caller gets
 * a complete plan or none.
 */
#include "ContentArt.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ContentArt {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keeps a parsed document together with the path it came from, so that a message names the right
// file even while a level and its item set are both open.
struct DataFile {
    std::string path;
    json document;

    // Being noreturn matters: the callers use the value right after the check, with no else
    // branch.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const
    {
        throw Error(path + ": " + field + ": " + what);
    }

    // `name` is the key to look up and `field` is how the message spells it, such as "colors" and
    // "art.colors". The result refers into `object`, which must outlive it. On a value that is not
    // an object, find() gives end(), so that too is reported as missing.
    const json& Member(const json& object, const std::string& name, const std::string& field) const
    {
        auto it = object.find(name);
        if (it == object.end())
            Fail(field, "missing");
        return *it;
    }

    // An "asset:PATH" reference, as a path under the assets folder that stays inside it.
    std::string Reference(const json& object, const std::string& name) const
    {
        auto& value = Member(object, name, name);
        std::string text = value.is_string() ? value.get<std::string>() : "";
        // The prefix is six characters long, so a text of size 6 has no path after it. A value
        // that is not a string became "" above and fails here as well.
        if (!text.starts_with("asset:") || text.size() == 6)
            Fail(name, "an asset reference is written \"asset:PATH\"");
        fs::path relative(text.substr(6));
        // Whole path parts are compared, so "a..b/c.png" passes, while "a/../b.png" is refused
        // although it would end up inside.
        for (auto& part : relative) {
            if (part == "..")
                Fail(name, "\"" + text + "\" leads outside the assets folder");
        }
        // Joining an absolute path to a folder with operator/ drops the folder, so "asset:/x.png"
        // would name /x.png.
        if (relative.is_absolute())
            Fail(name, "\"" + text + "\" leads outside the assets folder");
        return relative.generic_string();
    }

    Colors ColorsOf(const json& art) const
    {
        auto& value = Member(art, "colors", "art.colors");
        if (!value.is_array() || value.size() != 3)
            Fail("art.colors", "three colours: top, bottom and border");
        Colors colors;
        for (size_t i = 0; i < 3; ++i) {
            std::string text = value[i].is_string() ? value[i].get<std::string>() : "";
            // The length is tested first, so text[0] exists, and the search starts at 1 to step
            // over the '#'. Eight digits, which Color::Hex would take, are refused here.
            if (text.size() != 7 || text[0] != '#'
                || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                Fail("art.colors[" + std::to_string(i) + "]", "a colour is written \"#RRGGBB\"");
            colors[i] = text;
        }
        return colors;
    }
};

DataFile Read(const fs::path& assetsFolder, const std::string& path)
{
    std::ifstream file(assetsFolder / path, std::ios::binary);
    if (!file)
        throw Error(path + ": cannot be read");
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object, so it
    // is reported below with its path.
    DataFile data { path, json::parse(text.str(), nullptr, false) };
    if (!data.document.is_object())
        throw Error(path + ": not a JSON object");
    return data;
}

std::string Badge(const char* caption, const json& magnification)
{
    // %g drops trailing zeros: 2.0 becomes "×2" and 1.5 becomes "×1.5". A value that is not a
    // number counts as 1, as a missing one does through the caller's default.
    double value = magnification.is_number() ? magnification.get<double>() : 1;
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return std::string(caption) + " ×" + text;
}

LevelArt ReadLevel(const fs::path& assetsFolder, const DataFile& level, const json& levelArt)
{
    LevelArt art;
    art.asset = level.path;
    art.card = level.Reference(level.document, "img");
    art.badge = Badge("倍率", level.document.value("magnification", json(1)));
    art.englishBadge = Badge("Bet", level.document.value("magnification", json(1)));
    art.cardColors = level.ColorsOf(levelArt);

    auto items = Read(assetsFolder, level.Reference(level.document, "itemsData"));
    auto& list = items.Member(items.document, "Items", "Items");
    auto itemsArt = items.document.find("art");
    if (itemsArt == items.document.end())
        items.Fail("art", "missing; it says how the symbols of " + level.path + " are painted");
    art.symbolColors = items.ColorsOf(*itemsArt);
    auto& glyphs = items.Member(*itemsArt, "glyphs", "art.glyphs");
    // Glyphs and items are paired by position, so the lengths must agree before the loop indexes
    // both.
    if (!list.is_array() || !glyphs.is_array() || glyphs.size() != list.size())
        items.Fail("art.glyphs", "one emoji for each of the " + std::to_string(list.size()) + " Items");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!glyphs[i].is_string() || glyphs[i].get<std::string>().empty())
            items.Fail("art.glyphs[" + std::to_string(i) + "]", "an emoji");
        art.symbols.push_back({ items.Reference(list[i], "Img"), glyphs[i].get<std::string>() });
    }

    auto& featured = level.Member(levelArt, "featured", "art.featured");
    if (!featured.is_array() || featured.empty() || featured.size() > 3)
        level.Fail("art.featured", "one to three indexes into the Items of " + items.path);
    for (auto& index : featured) {
        // The parser stores 3 as unsigned but -1 and 3.0 as other kinds, so those are refused. The
        // symbols must already be filled in, as their count is the limit: with five of them, 4
        // passes and 5 fails.
        if (!index.is_number_unsigned() || index.get<size_t>() >= art.symbols.size())
            level.Fail("art.featured", "one to three indexes into the Items of " + items.path);
        art.featured.push_back(index.get<size_t>());
    }
    return art;
}

}

Plan ReadLevels(const fs::path& assetsFolder)
{
    auto levels = Read(assetsFolder, "Data/Levels.asset");
    auto& list = levels.Member(levels.document, "levelConfigs", "levelConfigs");
    if (!list.is_array())
        levels.Fail("levelConfigs", "a list of levels");
    Plan plan;
    for (size_t i = 0; i < list.size(); ++i) {
        // Reference looks a member up by name, and a list entry has none. Wrapping it in an object
        // with the one key "levelConfigs[0]" reuses the same checks and makes the message point at
        // the entry.
        json holder = { { "levelConfigs[" + std::to_string(i) + "]", list[i] } };
        auto level = Read(assetsFolder, levels.Reference(holder, "levelConfigs[" + std::to_string(i) + "]"));
        auto art = level.document.find("art");
        // This is decided before ReadLevel, so a skipped level needs neither a valid "img" nor a
        // valid "itemsData".
        if (art == level.document.end())
            plan.skipped.push_back(level.path);
        else
            plan.levels.push_back(ReadLevel(assetsFolder, level, *art));
    }
    return plan;
}

}
