#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Content {

// What a level may hold: enough symbols that a match is rare, few enough
// that the reels stay readable, and a return that keeps gold draining slowly.
inline constexpr size_t MinimumSymbols = 4;
inline constexpr size_t MaximumSymbols = 7;
inline constexpr double MinimumReturn = 0.90;
inline constexpr double MaximumReturn = 0.98;

// The game's own checks of its data assets, beyond what the engine checks
// (that files parse and references resolve). Each problem is one line that
// names the file:
//   - a level whose item set is missing or empty (such a level cannot be played),
//     a level without a picture, a level with fewer than 4 or more than 7
//     symbols, a level that returns less than 90 % or more than 98 % of the
//     bet, two symbols of a level sharing a picture, a level whose description
//     states prizes ("×") or its return ("返奖率");
//   - a symbol without a picture (its reel cell would show nothing);
//   - an achievement whose condition names an event key that no event-key
//     asset lists (it could never advance), an event key listed twice, two
//     achievements with one ID (stored progress is matched by ID);
//   - a banner entry of kind Url without an http or https address, or of kind
//     UI without a form path or naming a form that a banner cannot open set up
//     (UI::Carousel::BannerForms).
// Files the engine cannot read are left to the engine's report.
std::vector<std::string> ValidateGameContent(const std::filesystem::path& assetsFolder);

}
