#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

// Longest message a reader's error makes, its file's name and the object's path included.
inline constexpr size_t MaximumMessageLength = 1000;

// What an error message quotes of a value read from outside: its start, as
// JSON, cut off with "…" after `limit` characters. Written without recursion,
// so a value nested however deep costs only the characters quoted.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = 40);

// The same for text that is no JSON value: its start, cut at a character's
// boundary, with "…" when something was left out.
std::string TextExcerpt(std::string_view text, size_t limit = 40);

}
