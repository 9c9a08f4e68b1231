/*
 * Swaps a picture for its English file when the language is English and returns it unchanged
 * otherwise. Results are cached by file path for the life of the program, so an English file added
 * later is not noticed.
 */
#include "UI/LocalizedPicture.h"

#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

#include <map>
#include <system_error>

namespace UI {

std::filesystem::path LocalizedPicture::EnglishFile(const std::filesystem::path& file)
{
    auto english = file;
    english.replace_filename(file.stem().string() + ".en" + file.extension().string());
    return english;
}

std::shared_ptr<Engine::Sprite> LocalizedPicture::For(
    const std::shared_ptr<Engine::Sprite>& picture, Engine::LanguageCode language)
{
    if (!picture || language != Engine::LanguageCode::English)
        return picture;
    // Each English picture is looked for once; a missing one is remembered as the Chinese one.
    static std::map<std::filesystem::path, std::shared_ptr<Engine::Sprite>> found;
    // The entry starts as the original picture, so a missing file or a failed load below leaves
    // that as the remembered answer.
    auto [entry, added] = found.try_emplace(picture->FilePath(), picture);
    if (!added)
        return entry->second;
    auto english = EnglishFile(picture->FilePath());
    std::error_code error;
    // With the error code, a failed file check counts as a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(english, error))
        return picture;
    try {
        entry->second = Engine::Sprite::Load(english, english.string() + ": ");
    } catch (const Engine::AssetError& failure) {
        Engine::Log::Write(failure.what());
    }
    return entry->second;
}

}
