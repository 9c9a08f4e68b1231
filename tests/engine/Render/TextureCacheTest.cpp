/*
 * Drives the cache through a fixture's software renderer, so no window or display is needed. Fill
 * stores a texture with Remember and a picture with Source under the same key, and PassFrames then
 * ages both by pairing NextFrame with Evict. Age is counted in NextFrame calls rather than time,
 * which keeps the limits exact to one frame. The results are read back through Bytes and Find, and
 * through counters inside the functions given to Source, which show whether a picture was made
 * again.
 */
#include "engine/Render/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTests {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
    {
        // The software renderer draws into this surface, so the surface has to outlive it; the
        // destructor frees the two in the opposite order.
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
    }
    ~TextureCacheTest() override
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // One texture and one picture of that size under each of `count` keys.
    void Fill(Engine::TextureCache& cache, int count, int side)
    {
        for (int i = 0; i < count; ++i) {
            std::string key = "entry:" + std::to_string(i);
            // The texture is handed over here and not destroyed by the test, and the same goes for
            // the picture made below.
            cache.Remember(
                key, SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side));
            cache.Source(
                key, [side] { return SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888); });
        }
    }

    // Evict runs after NextFrame, so entries last used in the frame of Fill are exactly `frames`
    // old at the last pass: 300 reaches the limit, 299 falls one short.
    static void PassFrames(Engine::TextureCache& cache, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            cache.NextFrame();
            cache.Evict();
        }
    }

    SDL_Surface* target { nullptr };
    SDL_Renderer* renderer { nullptr };
};

// What is released and when: only once the cache holds more than 256 entries or 16 MB of pixels, and then
// only what has gone unused for 300 frames.
TEST_F(TextureCacheTest, UnusedEntriesGoOnlyPastTheCountOrTheBytesAndOnlyOnceLongUnused)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    struct Case {
        const char* what;
        int count;
        int side;
        int framesUnused;
        bool released;
    };
    // Each limit is tried just past it and exactly on it. The megabytes in the names count one
    // kind of pixels: four of side 1024 are 16 MB of textures plus 16 MB of pictures, so Bytes
    // reports 32 MB and yet nothing may go.
    const std::vector<Case> cases {
        { "257 small ones, unused for 300 frames", 257, 4, 300, true },
        { "257 small ones, unused for 299 frames", 257, 4, 299, false },
        { "256 small ones", 256, 4, 1000, false },
        { "five of 4 MB each, 20 MB", 5, 1024, 300, true },
        { "five of 4 MB each, unused for 299 frames", 5, 1024, 299, false },
        { "four of 4 MB each, 16 MB", 4, 1024, 1000, false },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        Engine::TextureCache cache;
        cache.NextFrame();
        Fill(cache, test.count, test.side);
        // Four bytes per ARGB8888 pixel, twice for texture and picture: 257 of side 4 hold 257 * 4
        // * 4 * 4 * 2 = 32896 bytes.
        size_t held = size_t(test.count) * size_t(test.side) * size_t(test.side) * 4 * 2;
        ASSERT_EQ(cache.Bytes(), held);
        PassFrames(cache, test.framesUnused);
        // Once a limit is passed, eviction does not stop at it: all 257 entries go, not just the
        // one too many.
        EXPECT_EQ(cache.Bytes(), test.released ? 0 : held);
        EXPECT_EQ(cache.Find("entry:0").has_value(), !test.released);
    }
}

TEST_F(TextureCacheTest, WhatIsUsedStaysWhenTheRestIsReleased)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Engine::TextureCache cache;
    cache.NextFrame();
    Fill(cache, 300, 4);
    int made = 0;
    for (int frame = 0; frame < 300; ++frame) {
        cache.NextFrame();
        EXPECT_TRUE(cache.Find("entry:7").has_value());
        // This function only counts and fails. As long as the picture is cached it is not called,
        // so `made` stays 0.
        cache.Source("entry:7", [&made]() -> SDL_Surface* {
            ++made;
            return nullptr;
        });
        cache.Evict();
    }
    EXPECT_EQ(made, 0);
    // One entry of side 4 is left, 64 bytes of texture and 64 of picture; the other 299 were last
    // used 300 frames ago.
    EXPECT_EQ(cache.Bytes(), size_t(4 * 4 * 4 * 2));
    EXPECT_FALSE(cache.Find("entry:8").has_value());
    auto kept = cache.Find("entry:7");
    ASSERT_TRUE(kept.has_value());
    ASSERT_NE(*kept, nullptr);
    EXPECT_EQ((*kept)->width, 4);
    EXPECT_EQ((*kept)->height, 4);
}

// A picture or texture that cannot be made is not tried again every frame.
TEST_F(TextureCacheTest, WhatCannotBeMadeIsRememberedAsMissing)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Engine::TextureCache cache;
    cache.NextFrame();
    EXPECT_FALSE(cache.Find("missing").has_value());
    EXPECT_EQ(cache.Remember("missing", nullptr), nullptr);
    // An empty optional means the key is unknown, while an optional holding null means that making
    // the texture failed before. Callers have to tell the two apart.
    auto known = cache.Find("missing");
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(*known, nullptr);

    int made = 0;
    auto fail = [&made]() -> SDL_Surface* {
        ++made;
        return nullptr;
    };
    EXPECT_EQ(cache.Source("missing", fail), nullptr);
    EXPECT_EQ(cache.Source("missing", fail), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(cache.Bytes(), 0u);
}

// A renderer that lost its textures: they are forgotten and made again, the pictures they came from stay.
TEST_F(TextureCacheTest, DroppingTexturesKeepsThePictures)
{
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Engine::TextureCache cache;
    cache.NextFrame();
    Fill(cache, 2, 8);
    cache.DropTextures();
    // The key is unknown again rather than known as null, so a caller makes the texture anew
    // instead of taking it for one that failed.
    EXPECT_FALSE(cache.Find("entry:0").has_value());
    // Half of the 1024 bytes remain: two pictures of 8 * 8 * 4 = 256 bytes each.
    EXPECT_EQ(cache.Bytes(), size_t(2 * 8 * 8 * 4));
    int made = 0;
    EXPECT_NE(cache.Source("entry:1",
                  [&made]() -> SDL_Surface* {
                      ++made;
                      return nullptr;
                  }),
        nullptr);
    EXPECT_EQ(made, 0);
}

}
}
