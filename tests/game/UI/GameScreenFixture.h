#pragma once

#include "Level/LevelConfig.h"
#include "Main.h"
#include "UI/UIConfig.h"
#include "UI/UIGame.h"
#include "UI/UIManager.h"
#include "UI/UIMessage.h"
#include "UI/UITransform.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/Input.h"
#include "game/UI/TestPackage.h"

#include <memory>
#include <string>
#include <vector>

namespace GameScreenTests {

// The game's own game screen, animation block, mask and dialogs in a built
// package, with a stand-in menu (tests/game/UI/GameScreenPackage), on the
// shared UI scene with Main added.
class GameScreenFixture : public UITests::PackageFixture {
protected:
    GameScreenFixture()
        : PackageFixture("GameScreenPackage",
            { UI::UIConfig::GameUI, UI::UIGame::AnimBlockPath, UI::UIConfig::MaskUI, UI::UIConfig::UIMessage,
                UI::UIConfig::ExitUI, UI::UIConfig::TransformUI, UI::UIConfig::AutoCountUI, UI::UIConfig::ReminderUI,
                "Assets/Sprites/UI/switch_on.png" })
    {
    }

    void SetUp() override
    {
        PackageFixture::SetUp();
        if (HasFatalFailure())
            return;
        main = scene.CreateGameObject("Main").AddComponent<Main>();
    }

    // A level of the given prizes, one item each; a single item makes every round a win.
    static std::shared_ptr<Level::LevelConfig> Level(std::vector<int32_t> prizes, float multiplier = 1,
        std::string name = "果园", std::string describe = "三个相同即中奖")
    {
        auto items = std::make_shared<Game::ItemsData>();
        // Item ids count from 1 in the order of the prizes, so prizes { 10, 50 } give item 1 with
        // prize 10 and item 2 with prize 50, both without a picture.
        for (size_t i = 0; i < prizes.size(); ++i)
            items->Items.push_back({ static_cast<int32_t>(i + 1), nullptr, prizes[i] });
        // Before :: the compiler looks only for namespaces and types, so Level still means the
        // namespace here although this function has the same name.
        auto level = std::make_shared<Level::LevelConfig>();
        level->levelName = std::move(name);
        level->describe = std::move(describe);
        level->itemsData = items;
        level->magnification = multiplier;
        return level;
    }

    // Chooses `level`, sets gold and stamina and opens the game screen as the level list does.
    UI::UIGame& OpenGame(std::shared_ptr<Level::LevelConfig> level, float gold = 1000, float physical = 1000)
    {
        // A null level leaves the one Main already holds. Level and balance are set before the
        // screen opens, so its first frame already sees them.
        if (level)
            main->SetLevel(std::move(level));
        main->UserData->Gold.SetValue(gold);
        main->UserData->Physical.SetValue(physical);
        return ShowGame();
    }
    // Opens the screen with the level and balance as they stand, which lets a test return to it
    // without resetting either. The extra frame lets the new screen start before the caller uses
    // it.
    UI::UIGame& ShowGame()
    {
        game = manager->LoadUIFormPathAsync<UI::UIGame>(UI::UIConfig::GameUI, UI::LoadMode::Single);
        EXPECT_NE(game, nullptr);
        Frames(1);
        return *game;
    }

    // Runs frames until `seconds` of game time have passed since `start`.
    void RunUntil(double start, double seconds)
    {
        while (Engine::Time::GameTimeAsDouble() < start + seconds - 1e-6)
            player.Tick(FrameTime);
    }
    static double Now() { return Engine::Time::GameTimeAsDouble(); }

    Engine::GameObject* FindInForms(const std::string& path) const
    {
        auto* found = uiRoot->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    using PackageFixture::Click;
    void Click(const std::string& path)
    {
        auto* object = FindInForms(path);
        ASSERT_NE(object, nullptr) << path;
        Click(*object);
    }
    void PressBack()
    {
        Engine::Input::QueueKeyDown(Engine::Input::EscapeKey);
        Frames(1);
        Engine::Input::QueueKeyUp(Engine::Input::EscapeKey);
        Frames(1);
    }

    float Gold() const { return main->UserData->Gold.Value(); }
    float Physical() const { return main->UserData->Physical.Value(); }
    bool IsBlockShown() const
    {
        auto* block = manager->CachedForm(UI::UIGame::AnimBlockPath);
        return block && block->gameObject().ActiveSelf();
    }
    // The message dialog's text while it is shown, else empty.
    std::string ShownMessage() const
    {
        auto* form = manager->CachedForm(UI::UIConfig::UIMessage);
        if (!form || !form->gameObject().ActiveSelf())
            return {};
        return form->GetComponent<UI::UIMessage>()->m_Messeage->GetText();
    }
    UI::UITransform* Exchange() const
    {
        auto* form = manager->CachedForm(UI::UIConfig::TransformUI);
        return form && form->gameObject().ActiveSelf() ? form->GetComponent<UI::UITransform>() : nullptr;
    }

    Main* main { nullptr };
    UI::UIGame* game { nullptr };
};
}
