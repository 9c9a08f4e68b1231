#pragma once

#include "engine/Assets/Language.h"
#include "engine/Assets/Sprite.h"

#include <filesystem>
#include <memory>

namespace UI {

// A picture with words drawn into it (a banner, a level's card) in the
// player's language. The words in NAME.png are Chinese; NAME.en.png beside it
// carries the English ones. A picture without an English one, or whose English
// one cannot be loaded, shows as it is.
class LocalizedPicture {
public:
    static std::shared_ptr<Engine::Sprite> For(
        const std::shared_ptr<Engine::Sprite>& picture, Engine::LanguageCode language);
    // "…/website.png" -> "…/website.en.png".
    static std::filesystem::path EnglishFile(const std::filesystem::path& file);
};

}
