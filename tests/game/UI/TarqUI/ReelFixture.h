/*
 * Loads the reel prefab under the test canvas and fills it with five generated symbols, so that
 * tests can tell which item stands in the middle. The constructor registers the types and writes
 * the symbol pictures to a temporary folder; a test then calls LoadReel, which sets the reel that
 * Scroller and CentreSymbol read.
 */
#pragma once

#include "GameTypes.h"
#include "UI/TarqUI/Cell.h"
#include "UI/TarqUI/ScrollView.h"
#include "engine/Assets/Sprite.h"
#include "engine/Serialization/PrefabReader.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/UiFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace TarqUITests {

namespace fs = std::filesystem;

// The game's reel prefab, centred on the canvas, with five coloured symbols.
class ReelFixture : public EngineTests::UiFixture {
protected:
    // Laid out as alpha, red, green, blue, the same as the surface format in Symbol. Full alpha
    // lets rendered pixels be compared with these values directly.
    static constexpr uint32_t SymbolColors[] = { 0xFFE53935, 0xFF43A047, 0xFF1E88E5, 0xFFFDD835, 0xFF8E24AA };

    ReelFixture()
    {
        // Prefab text names its components by type, such as UI.TarqUI.Cell, so the types are
        // registered before a prefab is read.
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
        // The process id keeps test processes that run side by side out of each other's files.
        folder = fs::temp_directory_path() / ("lr-reel-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (int i = 0; i < 5; ++i)
            items.push_back({ i + 1, Symbol(i), 10 * (i + 1) });
    }
    ~ReelFixture() override { fs::remove_all(folder); }

    static fs::path SourceRoot()
    {
        // The first step drops the file name, the other four climb out of TarqUI, UI, game and
        // tests. Moving this header to another depth changes the count.
        return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path();
    }

    static std::string ReelPrefabText()
    {
        // A file that can't be opened yields an empty string here, not an error.
        std::ifstream in(SourceRoot() / "assets/DefaultPackage/Assets/UI/Reel.prefab", std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    // Places a reel read from `text` under the canvas and gives it the symbols.
    UI::TarqUI::ScrollView& LoadReel(const std::string& text = ReelPrefabText(), bool withItems = true)
    {
        auto& root = ui->AddChild(Engine::PrefabReader::ReadPrefab(text, "Reel.prefab", nullptr));
        reel = root.GetComponent<UI::TarqUI::ScrollView>();
        // Left out when a test needs to make the first UpdateData call itself, for instance to
        // catch what it throws.
        if (withItems)
            reel->UpdateData(items);
        return *reel;
    }

    UI::Scrolling::Scroller& Scroller() const { return *reel->GetScroller(); }

    // The symbol drawn by the visible cell at the selection point, or null.
    Engine::Sprite* CentreSymbol() const
    {
        for (auto& cell : reel->Pool()) {
            auto* reelCell = static_cast<UI::TarqUI::Cell*>(cell.Get());
            auto& rect = static_cast<Engine::RectTransform&>(reelCell->transform());
            // Half a pixel of tolerance absorbs rounding. While the reel stands between two items
            // no cell matches and the result is null.
            if (reelCell->IsVisible() && std::abs(rect.LocalPosition().y) < 0.5f)
                return reelCell->image->sprite.get();
        }
        return nullptr;
    }

    std::shared_ptr<Engine::Sprite> Symbol(int index)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 180, 180, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, SymbolColors[index]);
        // Index + 1 white bars, so that the pictures differ in shape as well.
        for (int bar = 0; bar <= index; ++bar) {
            // The fifth bar starts at 20 + 4 * 30 = 140 and ends at 160, inside the 180 pixel
            // picture. The bars lie low, clear of its middle.
            SDL_Rect rect { 20 + bar * 30, 150, 20, 20 };
            SDL_FillRect(surface, &rect, 0xFFFFFFFF);
        }
        fs::path file = folder / ("symbol" + std::to_string(index) + ".png");
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        return Engine::Sprite::Load(file, "symbol");
    }

    fs::path folder;
    std::vector<Game::ItemData> items;
    // Does not own the reel. It dangles once a test destroys the reel's object, until the next
    // LoadReel.
    UI::TarqUI::ScrollView* reel { nullptr };
};

}
