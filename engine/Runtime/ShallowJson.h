#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace Engine {

// Deeper than any record the game or the platform writes: their files are an
// object holding lists of small objects.
inline constexpr int MaximumRecordDepth = 16;

// Parses a small record's text; a discarded value (is_discarded()) when the
// text is not JSON or is nested deeper than `maximumDepth`. Nothing deeper is
// ever built, so a hostile file costs only the reading of its text.
nlohmann::json ParseShallowJson(std::string_view text, int maximumDepth = MaximumRecordDepth);

}
