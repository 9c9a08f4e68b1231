// artgen: paints every picture the game's content needs into the assets folder.
//   artgen [--assets DIR] [--emoji-font FILE]
// Symbols come from Noto Color Emoji, titles from Noto Sans CJK SC Bold. The
// same fonts give the same files, byte for byte, so the output is committed.

#include "FontSet.h"
#include "Pictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SymbolArt {
    const char* file;
    const char* emoji;
};

struct LevelArt {
    const char* file;
    const char* badge;
    Theme symbolTheme;
    Theme cardTheme;
    std::vector<SymbolArt> symbols;
    // Indexes of the symbols on the card, the first in front.
    std::vector<int> featured;
};

struct BannerArt {
    const char* file;
    const char* emoji;
    const char* title;
    const char* subtitle;
    Theme theme;
};

struct AchievementArt {
    const char* file;
    const char* emoji;
    Theme theme;
};

Theme MakeTheme(const char* top, const char* bottom, const char* border)
{
    return { Color::Hex(top), Color::Hex(bottom), Color::Hex(border) };
}

std::vector<LevelArt> Levels()
{
    return {
        { "fruit_garden", "倍率 ×1", MakeTheme("#FFF6D6", "#FFC65C", "#F08C00"),
            MakeTheme("#6DD36F", "#FFB347", "#FFF3B0"),
            { { "cherry", "🍒" }, { "lemon", "🍋" }, { "grapes", "🍇" }, { "watermelon", "🍉" } }, { 3, 0, 2 } },
        { "deep_sea", "倍率 ×2", MakeTheme("#E3F8FF", "#6CC6F0", "#1E78B4"), MakeTheme("#0F4C81", "#23B5D3", "#BDEFFF"),
            { { "shell", "🐚" }, { "crab", "🦀" }, { "tropical_fish", "🐠" }, { "octopus", "🐙" }, { "dolphin", "🐬" } },
            { 4, 3, 2 } },
        { "star_voyage", "倍率 ×5", MakeTheme("#4F418F", "#1B1440", "#9D8CFF"),
            MakeTheme("#2B1055", "#6A7FDB", "#D3C8FF"),
            { { "star", "⭐" }, { "moon", "🌙" }, { "ringed_planet", "🪐" }, { "ufo", "🛸" }, { "rocket", "🚀" },
                { "alien", "👽" } },
            { 4, 2, 5 } },
        { "royal_vault", "倍率 ×10", MakeTheme("#C8334A", "#5E0B1C", "#F6C453"),
            MakeTheme("#5E0B1C", "#C9302C", "#FFD56B"),
            { { "clover", "🍀" }, { "bell", "🔔" }, { "ring", "💍" }, { "money_bag", "💰" }, { "gem", "💎" },
                { "crown", "👑" }, { "trophy", "🏆" } },
            { 5, 4, 6 } },
    };
}

std::vector<BannerArt> Banners()
{
    return {
        { "website", "🎰", "幸运三轮", "官网 · 活动公告与玩法攻略", MakeTheme("#FF512F", "#DD2476", "#FFD3A5") },
        { "exchange", "🪙", "金币兑换", "体力换金币，金币换体力", MakeTheme("#0F9B8E", "#38D97D", "#D4FFE8") },
        { "community", "🎉", "玩家社区", "晒出你的三连大奖", MakeTheme("#4776E6", "#8E54E9", "#E0D4FF") },
    };
}

std::vector<AchievementArt> Achievements()
{
    const char* gold = "#C98A12";
    return {
        { "first_spins", "🎲", MakeTheme("#6FB7FF", "#1F5FBF", gold) },
        { "spin_master", "🎡", MakeTheme("#B38CFF", "#5B2DB0", gold) },
        { "first_win", "🎊", MakeTheme("#FF8A7A", "#C0392B", gold) },
        { "lucky_streak", "🌈", MakeTheme("#7FE3D0", "#138A7E", gold) },
        { "small_fortune", "🐷", MakeTheme("#FFB3D1", "#C2407A", gold) },
        { "gold_tycoon", "🥇", MakeTheme("#FFB36B", "#C2561A", gold) },
        { "first_exchange", "🧮", MakeTheme("#9BE37A", "#3E8E2B", gold) },
        { "exchange_expert", "🏦", MakeTheme("#9AA8FF", "#3B4AA8", gold) },
    };
}

void Save(const Canvas& canvas, const fs::path& file)
{
    canvas.SavePng(file);
    std::printf("artgen: %s\n", file.string().c_str());
}

int Usage()
{
    std::fputs("usage: artgen [--assets DIR] [--emoji-font FILE]\n", stderr);
    return 2;
}

}

int main(int argc, char** argv)
{
    fs::path assets = LR_SOURCE_ASSETS;
    fs::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--assets" && hasValue)
            assets = argv[++i];
        else if (argument == "--emoji-font" && hasValue)
            emojiFont = argv[++i];
        else
            return Usage();
    }

    try {
        auto [titleFont, titleIndex] = FontSet::FindTitleFont();
        FontSet fonts(emojiFont, titleFont, titleIndex);
        Pictures pictures(fonts);
        fs::path sprites = assets / "DefaultPackage" / "Assets" / "Sprites";

        for (auto& level : Levels()) {
            std::vector<std::string> featured;
            for (int index : level.featured)
                featured.push_back(level.symbols.at(index).emoji);
            Save(pictures.LevelCard(featured, level.cardTheme, level.badge),
                sprites / "Levels" / (std::string(level.file) + ".png"));
            for (auto& symbol : level.symbols)
                Save(pictures.Symbol(symbol.emoji, level.symbolTheme), sprites / (std::string(symbol.file) + ".png"));
        }
        for (auto& banner : Banners())
            Save(pictures.Banner(banner.emoji, banner.title, banner.subtitle, banner.theme),
                sprites / "Banners" / (std::string(banner.file) + ".png"));
        for (auto& achievement : Achievements())
            Save(pictures.AchievementIcon(achievement.emoji, achievement.theme),
                sprites / "Achievements" / (std::string(achievement.file) + ".png"));
        Save(pictures.AppIcon(), assets / "Icons" / "luckyreels.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
