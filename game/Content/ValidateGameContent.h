#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Content {

// The game's own checks of its data assets, beyond what the engine checks
// (that files parse and references resolve). Each problem is one line that
// names the file:
//   - a level whose item set is missing or empty (such a level cannot be played);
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
