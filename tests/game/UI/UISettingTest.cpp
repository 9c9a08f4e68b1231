/*
 * Runs the real game through the harness and operates the settings form by clicks, checking the
 * sound settings, the audio output, the form's place on the UI stack and the language. The fixture
 * records each change of volume and music after start-up, so a test can tell a control that merely
 * shows a value from one that writes it. Open has to come first, as it opens the form and fetches
 * the slider and toggle. The language tests also look at the stored settings file, through which
 * the choice reaches the next launch.
 */
#include "UI/UISetting.h"

#include "Core/CoreComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Audio/Audio.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/GameHarness.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using GameTests::GameHarness;

namespace {

// The real settings form over the start screen, opened by its button; every
// write to the sound settings is recorded.
class UISettingTest : public testing::Test {
protected:
    // The frames let the game start up before the listeners are added, so changes made during
    // start-up are not recorded.
    UISettingTest()
    {
        game.Frames(5);
        auto& manager = Core::CoreComponent::SoundComponent()->SoundManager();
        manager.soundVolume.OnValueChange.Add([this](float v) { volumes.push_back(v); });
        manager.musicActive.OnValueChange.Add([this](bool b) { music.push_back(b); });
    }

    // Returns void because the ASSERT macros can only be used in such functions.
    void Open()
    {
        game.Run("click settingButton");
        slider = game.Get<Engine::Slider>("soundSlider");
        toggle = game.Get<Engine::Toggle>("musicToggle");
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(toggle, nullptr);
    }
    // The cache still returns the form after it has been closed, which lets a test check that it
    // is hidden.
    UI::UIComponent* Form() const { return UI::UIManager::Instance()->CachedForm(UI::UIConfig::SettingUI); }
    bool Stacked() const
    {
        auto stack = UI::UIManager::Instance()->Stack();
        return std::find(stack.begin(), stack.end(), Form()) != stack.end();
    }

    GameHarness game;
    std::vector<float> volumes;
    std::vector<bool> music;
    Engine::Slider* slider {};
    Engine::Toggle* toggle {};
};

}

TEST_F(UISettingTest, FirstOpeningShowsTheSoundSettingsAndWritesNone)
{
    Open();
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(toggle->IsOn());
    // Putting the current settings into the controls must not come back as a write, so both
    // records stay empty.
    EXPECT_TRUE(volumes.empty());
    EXPECT_TRUE(music.empty());
    ASSERT_TRUE(Stacked());
    EXPECT_EQ(UI::UIManager::Instance()->GetTopUI(), Form());
}

TEST_F(UISettingTest, MovingTheControlsWritesEachNewValueOnceAndTheOutputFollows)
{
    Open();
    slider->SetValue(0.3f);
    EXPECT_EQ(volumes, (std::vector<float> { 0.3f }));
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 0.3f);
    // A press in the middle of the track, as a player does it.
    game.Run("click soundSlider");
    // The middle of the track stands for 0.5. The exact list also shows that each move was written
    // once, with no values in between.
    EXPECT_EQ(volumes, (std::vector<float> { 0.3f, 0.5f }));
    game.Run("click musicToggle");
    EXPECT_EQ(music, (std::vector<bool> { false }));
    EXPECT_FALSE(Engine::Audio::IsMusicEnabled());
}

TEST_F(UISettingTest, ClosingHidesTheFormAndReopeningShowsTheControlsAsLeft)
{
    Open();
    // One script with three commands: the volume goes from 1 to 0.5, the music from on to off, and
    // then the form closes.
    game.Run("click soundSlider\nclick musicToggle\nclick closeButton");
    EXPECT_FALSE(Form()->gameObject().ActiveSelf());
    EXPECT_FALSE(Stacked());
    game.Run("click settingButton");
    EXPECT_TRUE(Stacked());
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_FALSE(toggle->IsOn());
    // Bound once: reopening wrote nothing.
    EXPECT_EQ(volumes.size(), 1u);
    EXPECT_EQ(music.size(), 1u);
    // A second binding at the reopening would raise this to 2 and write each later move twice.
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 1u);
}

TEST_F(UISettingTest, TheExitButtonQuitsTheGame)
{
    Open();
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    game.Run("click exitButton");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(UISettingTest, DestroyingTheFormsComponentUnsubscribesTheSliderAndToggleButNotTheButtons)
{
    Open();
    auto* close = game.Get<Engine::Button>("closeButton");
    // Destroys only the component. The form's objects live on, so the slider, toggle and close
    // button can still be inspected and moved afterwards.
    game.scene().Destroy(*Form()->GetComponent<UI::UISetting>());
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 0u);
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 0u);
    EXPECT_EQ(close->onClick.ListenerCount(), 1u);
    // Still moves the slider, but with its listener gone nothing reaches the sound settings.
    slider->SetValue(0.2f);
    EXPECT_TRUE(volumes.empty());
}

namespace {

// When the object or its label is missing, the text returned names the path, so the comparison
// fails with a useful message and nothing null is dereferenced.
std::string Shown(GameHarness& game, const std::string& path)
{
    auto* object = game.Find(path);
    auto* label = object ? object->GetComponentInChildren<Engine::Text>(true) : nullptr;
    return label ? label->DisplayedText() : "(no label " + path + ")";
}

// A file that cannot be opened gives an empty string, so a search in it finds nothing and the
// check fails.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}

TEST_F(UISettingTest, TheLanguageButtonSwitchesTheShownTextsAtOnceAndBack)
{
    Open();
    EXPECT_EQ(Shown(game, "/UI/StartUI/Title"), "幸运三轮");
    EXPECT_EQ(Shown(game, "languageButton"), "中文");
    EXPECT_EQ(Shown(game, "/UI/UISetting/Panel/Title"), "设置");

    game.Run("click languageButton");
    EXPECT_EQ(Engine::Language::Current(), Engine::LanguageCode::English);
    // The form under the settings and the settings themselves, without a frame between.
    EXPECT_EQ(Shown(game, "/UI/StartUI/Title"), "Lucky Reels");
    EXPECT_EQ(Shown(game, "/UI/UISetting/Panel/Title"), "Setup");
    EXPECT_EQ(Shown(game, "languageButton"), "English");
    // The file is read straight after the click, so the choice must be stored at once and not at
    // exit. Looking for just this pair leaves other settings in the file free to change.
    EXPECT_NE(ReadAll(game.DataFolder() / "StoredSettings.json").find(R"("Language":"en")"), std::string::npos);

    game.Run("click languageButton");
    EXPECT_EQ(Shown(game, "/UI/StartUI/Title"), "幸运三轮");
    EXPECT_EQ(Shown(game, "languageButton"), "中文");
    EXPECT_NE(ReadAll(game.DataFolder() / "StoredSettings.json").find(R"("Language":"zh_CN")"), std::string::npos);
}

// Does without the fixture, because the settings file must be in place before the harness starts
// the game.
TEST(UISettingLanguage, TheKeptChoiceIsTheLanguageOfTheNextLaunch)
{
    GameHarness game({ .files = { { "StoredSettings.json", R"({"Accept":1,"Language":"en"})" } } });
    game.Frames(5);
    EXPECT_EQ(Engine::Language::Current(), Engine::LanguageCode::English);
    EXPECT_EQ(Shown(game, "/UI/StartUI/Title"), "Lucky Reels");
    game.Run("expect-no-chinese");
}
