/*
 * Checks the menu's level list by adding level configs to the fixture, opening the menu and
 * reading back the entries built from them. Levels that should appear have to be added before
 * OpenMenu, since the list is not rebuilt on a later return to the menu. The object laid out as a
 * template becomes the first entry, and the others follow it under the same parent. A click on an
 * entry hands its config to main and puts the game screen in place of the menu, which the tests
 * follow through the names on the UI stack.
 */
#include "UI/UILevel.h"

#include "MenuFixture.h"
#include "engine/Assets/Language.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <gtest/gtest.h>

namespace MenuTests {
namespace {

class UILevelTest : public MenuFixture {
protected:
    // The template stays in the list as entry 0, so its parent holds the entries and its child
    // count is the number of entries.
    Engine::GameObject& Content() const { return *Levels().levelGameObject->Parent(); }
    // World y grows upwards, so a smaller top means an entry further down the list.
    float Top(const Engine::GameObject& object) const
    {
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect().Top();
    }
};

}

TEST_F(UILevelTest, WithNoLevelsTheTemplateStaysAsLaidOutWithoutAClickHandler)
{
    AddBanners(1);
    OpenMenu();
    auto& entry = *Levels().levelGameObject;
    EXPECT_TRUE(Levels().levels.empty());
    EXPECT_EQ(Content().ChildCount(), 1u);
    EXPECT_EQ(entry.Find("Name")->GetComponent<Engine::Text>()->GetText(), "");
    EXPECT_EQ(entry.GetComponent<Engine::Button>()->onClick.ListenerCount(), 0u);
    // With no listener on the button, the click must leave both the stack and the chosen level as
    // they were.
    Click(entry);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_EQ(main->GetLevel(), nullptr);
}

TEST_F(UILevelTest, ThreeLevelsShowInOrderAndEachOpensTheGameScreenForItsOwnLevel)
{
    std::vector<std::shared_ptr<Level::LevelConfig>> configs {
        AddLevel("水果乐园", "fruit_garden.png"),
        AddLevel("深海寻宝", "deep_sea.png"),
        AddLevel("星际旅行", "star_voyage.png"),
    };
    OpenMenu();
    ASSERT_EQ(Levels().levels.size(), 3u);
    EXPECT_EQ(Levels().levels[0].Owner.Get(), Levels().levelGameObject.Get()) << "the template is the first entry";
    // The template keeps its own name and the copies are numbered from 1, so entry i carries the
    // suffix i except for entry 0.
    const char* names[] = { "levelGameObject", "levelGameObject1", "levelGameObject2" };
    for (size_t i = 0; i < configs.size(); ++i) {
        auto& item = Levels().levels[i];
        EXPECT_EQ(&Content().GetChild(i), item.Owner.Get()) << "entries follow in level order";
        EXPECT_EQ(item.Owner->Name(), names[i]);
        EXPECT_EQ(item.Name->GetText(), configs[i]->levelName);
        EXPECT_EQ(item.Describe->GetText(), configs[i]->describe);
        EXPECT_EQ(item.Img->sprite, configs[i]->img);
        if (i > 0) {
            EXPECT_LT(Top(*item.Owner), Top(*Levels().levels[i - 1].Owner)) << "laid out below the one before";
        }
    }

    for (size_t i = 0; i < configs.size(); ++i) {
        SCOPED_TRACE(i);
        // The first round starts in the menu just opened. Later rounds start on the game screen
        // left by the previous click, which has to close before the menu can be clicked again.
        if (i > 0) {
            manager->CloseTopUI(); // back from the game screen to the menu
            Frames(1);
        }
        ASSERT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
        // Scrolled into view first: the list is taller than its area.
        Levels().scrollRect->SetVerticalNormalizedPosition(i == 0 ? 1.0f : 0.0f);
        // Position 1 is the top of the list, where entry 0 sits, and 0 is the bottom, from where
        // both entries 1 and 2 are clicked. The frame lets the new scroll position take effect
        // before the click.
        Frames(1);
        Click(*Levels().levels[i].Owner);
        // Both checks compare pointers: main must hold the very config and item data that were
        // added, not equal copies.
        EXPECT_EQ(main->GetLevel(), configs[i]);
        EXPECT_EQ(main->itemData, configs[i]->itemsData);
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
        EXPECT_FALSE(menu->gameObject().ActiveSelf());
    }
}

TEST_F(UILevelTest, AClickWithFormsStackedAboveTheMenuHidesThemAll)
{
    auto level = AddLevel("水果乐园", "fruit_garden.png");
    OpenMenu();
    manager->OpenMessageUI("体力不足");
    manager->LoadUIFormPathAsync<UI::UIComponent>("Assets/UI/TransformUI.prefab", UI::LoadMode::Additive);
    Frames(1);
    ASSERT_EQ(StackNames(), (std::vector<std::string> { "Main", "MessageUI", "TransformUI" }));
    // Covered by the dialogs, so not through the raycast.
    Levels().levelGameObject->GetComponent<Engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Game" }));
    // The forms leave the stack but stay in the manager's cache, so each can still be looked up by
    // path and asked whether it is active.
    for (auto* path : { "Assets/UI/Main.prefab", "Assets/UI/MessageUI.prefab", "Assets/UI/TransformUI.prefab" })
        EXPECT_FALSE(manager->CachedForm(path)->gameObject().ActiveSelf()) << path;
    EXPECT_EQ(main->GetLevel(), level);
}

TEST_F(UILevelTest, BackFromTheGameScreenShowsTheSameEntriesWithoutRebuilding)
{
    AddLevel("水果乐园", "fruit_garden.png");
    AddLevel("深海寻宝", "deep_sea.png");
    OpenMenu();
    // Keeps the addresses of the entry objects. Finding the same addresses after the return shows
    // that the entries were kept, not destroyed and made anew.
    std::vector<Engine::GameObject*> before;
    for (auto& item : Levels().levels)
        before.push_back(item.Owner.Get());
    Click(*Levels().levelGameObject);
    // Added while the game screen covers the menu, so a list that refreshed itself on return would
    // show three entries.
    AddLevel("星际旅行", "star_voyage.png");
    manager->CloseTopUI();
    Frames(2);
    ASSERT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    ASSERT_EQ(Levels().levels.size(), 2u) << "levels added later are not shown";
    EXPECT_EQ(Content().ChildCount(), 2u);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Levels().levels[i].Owner.Get(), before[i]);
        EXPECT_EQ(before[i]->GetComponent<Engine::Button>()->onClick.ListenerCount(), 1u) << "subscribed once";
    }
}

TEST_F(UILevelTest, AnEntryGrowsToFitALongDescription)
{
    auto shortLevel = AddLevel("水果乐园", "fruit_garden.png");
    auto longLevel = AddLevel("皇家宝库", "royal_vault.png");
    // Eight lines are set before the menu opens, because the entry takes its text and its height
    // from the config at that point.
    longLevel->describe = "第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行";
    OpenMenu();
    auto& first = Levels().levels[0];
    auto& second = Levels().levels[1];
    auto height = [](const Engine::GameObject& object) {
        return static_cast<const Engine::RectTransform&>(object.transform()).Size().y;
    };
    EXPECT_GT(height(*second.Owner), height(*first.Owner));
    auto describeBox = static_cast<Engine::RectTransform&>(second.Describe->transform()).WorldRect();
    // The half unit absorbs rounding between the measured text height and the laid out box.
    EXPECT_GE(describeBox.height + 0.5f, second.Describe->Layout().Height()) << "every line fits its box";
    auto entryBox = static_cast<Engine::RectTransform&>(second.Owner->transform()).WorldRect();
    // A rect's y is its lower edge, so this says that the description does not hang out below its
    // entry.
    EXPECT_GE(describeBox.y, entryBox.y) << "and the box fits the entry";
}

TEST_F(UILevelTest, EachEntryShowsWhatThreeOfEachSymbolPayAndTheReturnFromItsOwnItems)
{
    auto fruit = AddLevel("水果乐园", "fruit_garden.png");
    auto vault = AddLevel("皇家宝库", "royal_vault.png");
    auto cherry = Picture("cherry.png");
    // The last number of an item is what three of that symbol pay, shown as "×8" and so on. With
    // four symbols on three reels there are 4*4*4 = 64 outcomes, and the pays add up to 8+12+16+24
    // = 60, so the return is 60/64 = 93.75%, shown as 93.8%.
    fruit->itemsData->Items = { { 1, cherry, 8 }, { 2, nullptr, 12 }, { 3, nullptr, 16 }, { 4, nullptr, 24 } };
    // Seven symbols give 7*7*7 = 343 outcomes and the pays add up to 328, so the return is
    // 328/343, shown as 95.6%. The count differs from the first level's four, so cells carried
    // over by the copy would show up in the checks below.
    for (int32_t gold : { 15, 22, 30, 40, 55, 70, 96 })
        vault->itemsData->Items.push_back({ gold, nullptr, gold });
    OpenMenu();
    struct Expected {
        std::vector<std::string> pays;
        std::string returnRate;
    };
    const Expected expected[] = {
        { { "×8", "×12", "×16", "×24" }, "返奖率 93.8%" },
        { { "×15", "×22", "×30", "×40", "×55", "×70", "×96" }, "返奖率 95.6%" },
    };
    ASSERT_EQ(Levels().levels.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto& item = Levels().levels[i];
        ASSERT_TRUE(item.Paytable);
        // The second entry is a copy of the first, made after the first was filled.
        auto& cells = item.Paytable->Cells();
        ASSERT_EQ(cells.size(), expected[i].pays.size());
        // Counts the active children and not all of them, since a paytable may also hold inactive
        // ones that are not among its cells.
        size_t shown = 0;
        for (size_t c = 0; c < item.Paytable->gameObject().ChildCount(); ++c)
            shown += item.Paytable->gameObject().GetChild(c).ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, cells.size()) << "no cell of the first entry is left over in its copy";
        for (size_t c = 0; c < cells.size(); ++c)
            EXPECT_EQ(cells[c]->Find("Pays")->GetComponent<Engine::Text>()->GetText(), expected[i].pays[c]);
        auto* rate = item.Owner->Find("ReturnRate")->GetComponent<Engine::Text>();
        EXPECT_EQ(rate->GetText(), expected[i].returnRate);
        auto box = [](const Engine::GameObject& object) {
            return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect();
        };
        auto entry = box(*item.Owner);
        for (auto& cell : cells) {
            auto r = box(*cell);
            EXPECT_TRUE(r.x >= entry.x && r.x + r.width <= entry.x + entry.width && r.y >= entry.y
                && r.y + r.height <= entry.y + entry.height)
                << "cells stay inside the entry";
        }
    }
    // Only the cherry item was given a picture, and it must reach the first cell of the first
    // entry.
    EXPECT_EQ(Levels().levels[0].Paytable->Cells()[0]->Find("Picture")->GetComponent<Engine::Image>()->sprite, cherry);
}

TEST_F(UILevelTest, EachCardShowsThePictureOfTheLanguageInUseAndChangesAtOnce)
{
    // The language is global state shared with later tests. The destructor restores it even when
    // an ASSERT leaves the test early.
    struct ChineseAfterwards {
        ~ChineseAfterwards() { Engine::Language::Reset(); }
    } reset;
    AddLevel("水果乐园", "fruit_garden.png");
    AddLevel("深海寻宝", "deep_sea.png");
    OpenMenu();
    ASSERT_EQ(Levels().levels.size(), 2u);
    // A missing sprite yields an empty name, so the comparison fails with a readable message
    // instead of dereferencing null.
    auto shown = [&](size_t index) {
        auto& sprite = Levels().levels[index].Img->sprite;
        return sprite ? sprite->FilePath().filename().string() : "";
    };
    // No frame runs between the switch and the checks, so the pictures have to change within the
    // call to Use itself.
    Engine::Language::Use(Engine::LanguageCode::English);
    EXPECT_EQ(shown(0), "fruit_garden.en.png");
    EXPECT_EQ(shown(1), "deep_sea.en.png");
    Engine::Language::Use(Engine::LanguageCode::Chinese);
    EXPECT_EQ(shown(0), "fruit_garden.png");
    EXPECT_EQ(shown(1), "deep_sea.png");
}

}
