/*
 * Turns Chinese source texts into what the player reads, and decides which language that is. One
 * static State holds the language in use, the English catalogue and a change counter; Use replaces
 * them together and then tells the listeners, while Translate reads them on each call. At start a
 * stored choice wins over the environment's, and the environment's over SDL's preferred locales.
 * Chinese needs no catalogue, since a text's id is itself the Chinese text.
 */
#include "engine/Assets/Language.h"

#include "engine/Assets/AssetLocations.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/StoredSettings.h"

#include <SDL_locale.h>
#include <cstdlib>
#include <fmt/format.h>
#include <unordered_set>

namespace Engine {

namespace {

struct State {
    LanguageCode current { LanguageCode::Chinese };
    // Empty while Chinese is in use, and also when en.mo could not be read; Translate then hands
    // back the id.
    std::optional<Catalogue> english;
    uint64_t generation { 0 };
    Event<> changed;
    std::filesystem::path folder;
    // Each missing text is logged once per language used.
    std::unordered_set<std::string> reported;
};

State& TheState()
{
    static State state;
    return state;
}

}

LanguageCode Language::Current()
{
    return TheState().current;
}

uint64_t Language::Generation()
{
    return TheState().generation;
}

Event<>& Language::Changed()
{
    return TheState().changed;
}

void Language::SetCataloguesFolder(std::filesystem::path folder)
{
    TheState().folder = std::move(folder);
}

std::filesystem::path Language::CataloguesFolder()
{
    auto& state = TheState();
    return state.folder.empty() ? AssetLocations::PackagesFolder() / "Locale" : state.folder;
}

std::string_view Language::Name(LanguageCode code)
{
    return code == LanguageCode::English ? "en" : "zh_CN";
}

std::optional<LanguageCode> Language::FromName(std::string_view name)
{
    if (name == "zh_CN")
        return LanguageCode::Chinese;
    if (name == "en")
        return LanguageCode::English;
    return std::nullopt;
}

void Language::Use(LanguageCode code)
{
    auto& state = TheState();
    // The old catalogue goes first, so a failed read leaves no stale texts; `current` becomes
    // English even then.
    state.english.reset();
    state.reported.clear();
    state.current = code;
    if (code == LanguageCode::English) {
        auto file = CataloguesFolder() / "en.mo";
        auto read = Catalogue::ReadFile(file);
        if (read.IsError())
            Log::Warn("English texts not loaded (" + read.GetError().Message() + "); showing the Chinese ones");
        else
            state.english = read.ReleaseValue();
    }
    // Counted before the listeners run, so a listener comparing Generation with the value it kept
    // already sees the change.
    ++state.generation;
    state.changed.Invoke();
}

void Language::Choose(LanguageCode code)
{
    // Stored even when the language is already in use: a choice equal to the system's language
    // must still be kept for the next start.
    StoredSettings::SetString(StoredKey, Name(code));
    if (code != Current())
        Use(code);
}

void Language::UseAtStart()
{
    auto kept = FromName(StoredSettings::GetString(StoredKey));
    // A stored name other than "zh_CN" or "en" gives no value, and the system's language is used.
    Use(kept ? *kept : FromSystem());
}

void Language::Reset()
{
    auto& state = TheState();
    state.english.reset();
    state.reported.clear();
    state.current = LanguageCode::Chinese;
    ++state.generation;
}

std::string Language::Translate(std::string_view id, std::string_view context)
{
    auto& state = TheState();
    if (state.current == LanguageCode::Chinese || id.empty())
        return std::string(id);
    if (state.english) {
        if (auto* found = state.english->Find(id, context))
            return *found;
    }
    // Numbers, signs and texts made in English already have no entry and need none.
    if (HoldsChinese(id)) {
        // The \x04 joins context and id as in the keys of gettext's .mo files, so a text missing
        // in two contexts is logged once for each.
        std::string key = std::string(context) + '\x04' + std::string(id);
        if (state.reported.insert(key).second)
            Log::Write(fmt::format(
                "no English text for \"{}\"{}", id, context.empty() ? std::string() : fmt::format(" ({})", context)));
    }
    return std::string(id);
}

bool Language::HoldsChinese(std::string_view text)
{
    // Decodes only the three-byte sequences: every block meant lies among them.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0)
            continue;
        // Three-byte UTF-8 carries 4, 6 and 6 bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D,
        // which lies in 0x3400-0x9FFF.
        char32_t c = (lead & 0x0F) << 12 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6
            | (static_cast<unsigned char>(text[i + 2]) & 0x3F);
        if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)
            || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    }
    return false;
}

LanguageCode Language::FromLocaleName(std::string_view name)
{
    // Cuts at the first territory, encoding or modifier mark: "zh_CN.UTF-8" gives "zh" and
    // "C.UTF-8" gives "C". Without a mark the whole name stays.
    auto language = name.substr(0, name.find_first_of("_.@-"));
    if (language.empty() || language == "C" || language == "POSIX" || language == "zh")
        return LanguageCode::Chinese;
    return LanguageCode::English;
}

LanguageCode Language::FromEnvironment(const std::vector<std::optional<std::string>>& variables)
{
    // The order is the precedence, and index 0 must be LANGUAGE, the one value split at ':'. Empty
    // variables are passed over like unset ones.
    for (size_t i = 0; i < variables.size(); ++i) {
        if (!variables[i] || variables[i]->empty())
            continue;
        std::string_view value = *variables[i];
        // LANGUAGE is a list of preferences ("en_GB:en"); the first one counts.
        if (i == 0)
            value = value.substr(0, value.find(':'));
        return FromLocaleName(value);
    }
    return LanguageCode::Chinese;
}

LanguageCode Language::FromSystem()
{
#ifndef __EMSCRIPTEN__
    // The browser's environment is emscripten's own (LANG=C.UTF-8), not the player's.
    std::vector<std::optional<std::string>> variables;
    bool any = false;
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        any = any || (value && *value);
        variables.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    if (any)
        return FromEnvironment(variables);
#endif
    // The browser's navigator.languages reach the game this way.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        auto code = FromLocaleName(locales[0].language ? locales[0].language : "");
        SDL_free(locales);
        return code;
    }
    return LanguageCode::Chinese;
}

}
