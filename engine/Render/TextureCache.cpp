/*
 * Holds textures and their source surfaces in two maps, each entry stamped with the frame it was
 * last used in. A caller asks Find first; when that has nothing, it builds a texture, perhaps from
 * a Source surface, and hands it to Remember. Evict compares the stamps with the counter NextFrame
 * advances, so without NextFrame nothing grows old.
 */
#include "engine/Render/TextureCache.h"

#include <SDL.h>

namespace Engine {

namespace {

// Textures unused for this many painted frames are released.
constexpr uint64_t TextureLifetimeFrames = 300;
// Soft, because entries used recently stay even when the count is above it.
constexpr size_t TextureCacheSoftLimit = 256;
// Unused ones are released past this many bytes too, whatever their count: a few large pictures
// would otherwise stay until hundreds of small ones pile up.
constexpr size_t CacheByteBudget = size_t(16) << 20;

// Pitch counts the padding at the end of rows; a null surface counts as 0.
size_t BytesOf(const SDL_Surface* surface)
{
    return surface ? static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h) : 0;
}

}

TextureCache::~TextureCache()
{
    DropTextures();
    for (auto& [key, cached] : m_sources) {
        if (cached.surface)
            SDL_FreeSurface(cached.surface);
    }
}

// Records of failed textures go too, so those are tried again.
void TextureCache::DropTextures()
{
    for (auto& [key, cached] : m_textures) {
        if (cached.texture)
            SDL_DestroyTexture(cached.texture);
    }
    m_textures.clear();
    m_textureBytes = 0;
}

// Three results: nullopt means not tried yet, null means it failed, otherwise the texture. The
// pointer holds until the entry is erased by Evict or DropTextures.
std::optional<const TextureCache::CachedTexture*> TextureCache::Find(const std::string& key)
{
    auto it = m_textures.find(key);
    if (it == m_textures.end())
        return std::nullopt;
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : nullptr;
}

const TextureCache::CachedTexture* TextureCache::Remember(const std::string& key, SDL_Texture* texture)
{
    CachedTexture cached;
    cached.texture = texture;
    cached.lastUsed = m_frame;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(texture, nullptr, nullptr, &cached.width, &cached.height);
        // Counted at 4 bytes a pixel, so 512 x 512 adds 1 MB; Evict must subtract by the same
        // formula.
        m_textureBytes += static_cast<size_t>(cached.width) * static_cast<size_t>(cached.height) * 4;
    }
    auto& stored = m_textures[key] = cached;
    return stored.texture ? &stored : nullptr;
}

SDL_Surface* TextureCache::Source(const std::string& key, const std::function<SDL_Surface*()>& make)
{
    if (auto it = m_sources.find(key); it != m_sources.end()) {
        it->second.lastUsed = m_frame;
        return it->second.surface;
    }
    // A null from `make` is stored as well and returned until the entry is evicted.
    CachedSurface cached { make(), m_frame };
    m_sources[key] = cached;
    m_sourceBytes += BytesOf(cached.surface);
    return cached.surface;
}

void TextureCache::Evict()
{
    // Textures and surfaces are each measured against the limits on their own. An entry last used
    // in frame 10 can go from frame 310 on.
    if (m_textures.size() > TextureCacheSoftLimit || m_textureBytes > CacheByteBudget) {
        std::erase_if(m_textures, [this](auto& entry) {
            if (m_frame - entry.second.lastUsed < TextureLifetimeFrames)
                return false;
            if (entry.second.texture) {
                SDL_DestroyTexture(entry.second.texture);
                m_textureBytes
                    -= static_cast<size_t>(entry.second.width) * static_cast<size_t>(entry.second.height) * 4;
            }
            return true;
        });
    }
    if (m_sources.size() > TextureCacheSoftLimit || m_sourceBytes > CacheByteBudget) {
        std::erase_if(m_sources, [this](auto& entry) {
            if (m_frame - entry.second.lastUsed < TextureLifetimeFrames)
                return false;
            if (entry.second.surface) {
                m_sourceBytes -= BytesOf(entry.second.surface);
                SDL_FreeSurface(entry.second.surface);
            }
            return true;
        });
    }
}

}
