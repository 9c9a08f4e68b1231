#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

// Textures and the pictures they are made from, by key, each made once and kept while it
// is used. Once more than 256 textures or 16 MB of them are held, those unused for 300 frames are released;
// the same for the pictures. One that cannot be made is remembered too, so it is not tried again each frame.
class TextureCache {
public:
    struct CachedTexture {
        SDL_Texture* texture { nullptr };
        int width { 0 };
        int height { 0 };
        uint64_t lastUsed { 0 };
    };

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture kept for `key`, marked used: null inside when it could not be made; nothing when none is kept.
    std::optional<const CachedTexture*> Find(const std::string& key);
    // Keeps `texture` (null when it could not be made) for `key`, owned here from then on; it blends.
    const CachedTexture* Remember(const std::string& key, SDL_Texture* texture);
    // The picture of `key`, made once by `make` and owned here from then on; null when it cannot be made.
    SDL_Surface* Source(const std::string& key, const std::function<SDL_Surface*()>& make);

    // A frame begins: what it uses counts as used in it.
    void NextFrame() { ++m_frame; }
    uint64_t Frame() const { return m_frame; }
    // Releases what has gone unused for long, once the cache holds too much.
    void Evict();
    // Forgets every texture, for a renderer that lost them; the pictures stay.
    void DropTextures();
    // The pixels held, textures and pictures.
    size_t Bytes() const { return m_textureBytes + m_sourceBytes; }

private:
    struct CachedSurface {
        SDL_Surface* surface { nullptr };
        uint64_t lastUsed { 0 };
    };

    uint64_t m_frame { 0 };
    std::unordered_map<std::string, CachedTexture> m_textures;
    std::unordered_map<std::string, CachedSurface> m_sources;
    size_t m_textureBytes { 0 };
    size_t m_sourceBytes { 0 };
};

}
