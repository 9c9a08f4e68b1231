#pragma once

#include "engine/Runtime/Catalogue.h"
#include "engine/Runtime/Event.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LanguageCode {
    Chinese,
    English,
};

// The language the player reads. Chinese is the texts as written (every
// source text is Chinese); English comes from the catalogue
// "<catalogues folder>/en.mo". A text the English catalogue lacks is shown in
// Chinese and logged once.
class Language {
public:
    static LanguageCode Current();
    // Loads the catalogue of `code` (a damaged or missing one is logged and
    // leaves the Chinese texts), counts a change and tells the listeners.
    static void Use(LanguageCode code);
    // As Use, and keeps the choice in the stored settings.
    static void Choose(LanguageCode code);
    // At start: the kept choice, or else the system's.
    static void UseAtStart();
    // Back to Chinese with no catalogue, telling no one (the end of a session, tests).
    static void Reset();

    // The text `id` as the player reads it now.
    static std::string Translate(std::string_view id, std::string_view context = {});
    // Counts every change of language, so a label can tell that its text is stale.
    static uint64_t Generation();
    static Event<>& Changed();

    // The folder holding en.mo; empty returns to <packages folder>/Locale.
    static void SetCataloguesFolder(std::filesystem::path folder);
    static std::filesystem::path CataloguesFolder();

    // "zh_CN.UTF-8", "zh", "C", "POSIX" and "" read as Chinese; any other as English.
    static LanguageCode FromLocaleName(std::string_view name);
    // The first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is
    // set, or else the system's preferred locales; nothing named reads as Chinese.
    static LanguageCode FromSystem();
    static LanguageCode FromEnvironment(const std::vector<std::optional<std::string>>& variables);

    // The names stored and the catalogue files: "zh_CN", "en".
    static std::string_view Name(LanguageCode code);
    static std::optional<LanguageCode> FromName(std::string_view name);

    // A character of the CJK blocks, their punctuation or the full-width forms.
    static bool HoldsChinese(std::string_view text);

    static constexpr const char* StoredKey = "Language";
};

// The text as the player reads it now.
inline std::string Tr(std::string_view id)
{
    return Language::Translate(id);
}
inline std::string TrIn(std::string_view context, std::string_view id)
{
    return Language::Translate(id, context);
}
// Marks a text for the catalogue where it is handed on untranslated: a label
// translates its source text itself, and a constant is translated where it is used.
constexpr const char* Translatable(const char* id)
{
    return id;
}

}
