#pragma once

#include "engine/Runtime/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// One language's texts, read from a compiled gettext catalogue (.mo, as
// msgfmt writes it). Entries are found by their source text and, where one
// source text has two translations, a context. The header entry and empty
// translations are left out, so a lookup of them misses.
class Catalogue {
public:
    [[nodiscard]] static ErrorOr<Catalogue> Parse(std::string_view bytes);
    [[nodiscard]] static ErrorOr<Catalogue> ReadFile(const std::filesystem::path& file);

    // The translation, or null when the catalogue has none.
    const std::string* Find(std::string_view id, std::string_view context = {}) const;
    size_t Size() const { return m_entries.size(); }

private:
    static std::string Key(std::string_view id, std::string_view context);

    std::unordered_map<std::string, std::string> m_entries;
};

}
