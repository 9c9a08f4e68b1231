#pragma once

#include <string>

namespace UI::Carousel {

// The forms a banner entry of kind UI may open, each opened as the rest of the
// game opens it, so that it is whole: the exchange screen in gold mode, as the
// resource bar's gold button opens it, and the settings and the achievements,
// as the menu's buttons open them. Every other form needs what only its own
// opener gives (a message's text, a round, a level, the login), so an entry
// naming one is refused.
class BannerForms {
public:
    static bool CanOpen(const std::string& path);

    // Opens the form at `path`, set up. False, with a log line, when it is not
    // one of those forms or did not come up whole; throws the asset manager's
    // error when it does not load.
    static bool Open(const std::string& path);
};

}
