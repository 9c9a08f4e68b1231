/*
 * Opens the menu form with a chosen set of banners and checks the carousel through its selection,
 * its cells, the log and the forms or links it opens. Time, pointer presses and direct calls on
 * the strip change the selection; the tests then compare the selected index with what the centre
 * cell shows, since the two can differ during a move. The first auto-advance comes with the form's
 * first frame, so tests that must act before it use LoadMenu, change what they need and then run
 * one frame. Most later timings count from that first step, with one step every 4 seconds.
 */
#include "UI/Carousel/CarouselController.h"

#include "../MenuFixture.h"
#include "UI/Carousel/CarouselCell.h"
#include "UI/Carousel/CarouselPageDots.h"
#include "UI/UITransform.h"
#include "engine/Assets/Language.h"
#include "engine/UI/Image.h"

#include <gtest/gtest.h>
#include <vector>

namespace MenuTests {
namespace {

using UI::Carousel::CarouseClickType;
using UI::Carousel::CarouselCell;

class CarouselControllerTest : public MenuFixture {
protected:
    // Is -1 while nothing is selected, as with a strip without entries.
    int Selected() const { return Strip().SelectedIndex(); }

    // The visible cell nearest the middle of the strip.
    CarouselCell* CentreCell() const
    {
        // Goes by where the cells stand and not by the selected index, so it is an independent
        // witness of what is drawn. Gives null when no cell is visible; at equal distances the
        // first in the pool wins. Pool entries must hold live CarouselCells, as they are cast and
        // used directly.
        CarouselCell* best = nullptr;
        float bestDistance = 1e9f;
        for (auto& cell : Strip().Pool()) {
            auto* carouselCell = static_cast<CarouselCell*>(cell.Get());
            float x = std::abs(static_cast<Engine::RectTransform&>(carouselCell->transform()).LocalPosition().x);
            if (carouselCell->IsVisible() && x < bestDistance) {
                best = carouselCell;
                bestDistance = x;
            }
        }
        return best;
    }
};

}

TEST_F(CarouselControllerTest, ThreeEntriesGoZeroThenOneAtOnceThenTwoAfterFourSecondsThenBackToZero)
{
    AddBanners(3);
    std::vector<int> reported;
    LoadMenu();
    // Replaces the page dots' listener, which is subscribed when the form is made.
    Strip().OnSelectionChanged([&](int index, UI::Scrolling::MovementDirection) { reported.push_back(index); });
    Frames(1);
    // Both reports fall in one frame: the initial selection of entry 0, then the first advance to
    // entry 1.
    EXPECT_EQ(reported, (std::vector<int> { 0, 1 }));
    // Just short of the 4 s step; the 0.2 s further down carries the time past it.
    Seconds(3.9);
    EXPECT_EQ(Selected(), 1);
    ASSERT_NE(CentreCell(), nullptr);
    EXPECT_EQ(CentreCell()->nameText->GetText(), "横幅1") << "the move has settled on entry 1";
    Seconds(0.2);
    EXPECT_EQ(Selected(), 2);
    Seconds(4);
    EXPECT_EQ(Selected(), 0) << "after the last entry the strip moves on to the first";
    EXPECT_EQ(reported, (std::vector<int> { 0, 1, 2, 0 }));
    // Selection changes when a move starts, so the strip gets half a second to settle before its
    // position is read.
    Seconds(0.5);
    EXPECT_EQ(CentreCell()->nameText->GetText(), "横幅0");
    EXPECT_NEAR(static_cast<Engine::RectTransform&>(CentreCell()->transform()).LocalPosition().x, 0, 0.5f);
}

TEST_F(CarouselControllerTest, OneEntryStaysPut)
{
    AddBanners(1);
    OpenMenu();
    // Covers two 4 s steps, so an advance or a wrap onto itself would show in the scroller's
    // position.
    Seconds(9);
    EXPECT_EQ(Selected(), 0);
    EXPECT_FLOAT_EQ(Strip().GetScroller()->Position(), 0);
    EXPECT_EQ(CentreCell()->nameText->GetText(), "横幅0");
}

TEST_F(CarouselControllerTest, CellsShowTheirEntryAndSitFifteenHundredUnitsPerViewport)
{
    AddBanners(2);
    // Given to entry 1, because that is the one at the centre once the first advance has settled.
    main->carouselDataConfig->data[1].img = Picture("Banners/exchange.png");
    OpenMenu();
    Seconds(1);
    auto* cell = CentreCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->nameText->GetText(), "横幅1");
    EXPECT_EQ(cell->describeText->GetText(), "横幅1的说明");
    EXPECT_EQ(cell->image->sprite, main->carouselDataConfig->data[1].img);
    for (float position : { 0.0f, 0.14f, 0.5f, 0.86f, 1.0f }) {
        cell->UpdatePosition(position);
        auto local = static_cast<Engine::RectTransform&>(cell->transform()).LocalPosition();
        // A cell's position runs from 0 to 1 across the viewport with the middle at 0.5: 0.14
        // gives (0.14 - 0.5) * 1500 = -540, and 1 gives 750.
        EXPECT_FLOAT_EQ(local.x, (position - 0.5f) * 1500) << position;
        EXPECT_FLOAT_EQ(local.y, 0);
    }
}

TEST_F(CarouselControllerTest, TheSceneCellLeftInTheContainerIsClearedAndOnlyTheViewsOwnCellsStay)
{
    AddBanners(3);
    OpenMenu();
    auto& strip = Banner();
    EXPECT_EQ(strip.Find("Preview"), nullptr);
    // Guards the count below, which would also hold with no cells and no children.
    ASSERT_FALSE(Strip().Pool().empty());
    EXPECT_EQ(strip.ChildCount(), Strip().Pool().size()) << "only the cells the view made";
    for (auto& cell : Strip().Pool()) {
        ASSERT_TRUE(cell);
        // With equal counts, this shows that the children of the strip are exactly the cells in
        // the pool.
        EXPECT_EQ(cell->gameObject().Parent(), &strip);
    }
    EXPECT_NE(CentreCell(), nullptr);
}

TEST_F(CarouselControllerTest, AShortPressIsAClickOnTheSelectedEntryAndALongOneIsNot)
{
    AddBanner("兑换", CarouseClickType::UI, "Assets/UI/TransformUI.prefab");
    AddBanner("官网", CarouseClickType::Url, "https://luckyreels.example/");
    LoadMenu();
    // Must come before the first frame, or the strip would advance to entry 1 at once and the
    // presses would hit the link instead of the form.
    Carousel().startPlay = false;
    Frames(1);
    ASSERT_EQ(Selected(), 0);

    // The limit for a click lies between the two presses: 0.25 s is too long and 0.15 s is short
    // enough.
    Press(Banner(), 0.25);
    EXPECT_EQ(LinesEqualTo("UI"), 0);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    // Even a press that is no click must clear the hold on release, or auto-advance would stay
    // paused.
    EXPECT_FALSE(Carousel().animStop);

    Press(Banner(), 0.15);
    EXPECT_EQ(LinesEqualTo("UI"), 1);
    ASSERT_EQ(StackNames(), (std::vector<std::string> { "Main", "TransformUI" }));
    auto* form = manager->GetTopUI();
    ASSERT_NE(form->UiMaskImage(), nullptr) << "opened with its mask, as an open-form button opens one";
    EXPECT_FLOAT_EQ(form->UiMaskImage()->color.a, 0);
    // A form entry goes to the UI manager and hands no address to the link opener.
    EXPECT_TRUE(opened.empty());
}

TEST_F(CarouselControllerTest, AClickOnAUrlEntryOpensOnlyPlainWebAddressesAsOneArgument)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // Only http and https addresses without spaces or quotes are opened. Another scheme, a space,
    // either kind of quote or an empty address is refused, and the refusal is logged.
    const Case cases[] = {
        { "https://luckyreels.example/community?from=banner", true },
        { "http://luckyreels.example/", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "https://luckyreels.example/a b", false },
        { "https://luckyreels.example/\"; rm -rf ~", false },
        { "https://luckyreels.example/'q'", false },
        { "", false },
    };
    AddBanners(1);
    LoadMenu();
    Carousel().startPlay = false;
    Frames(1);
    for (const auto& c : cases) {
        // Cleared for each case, since the counts and the first log line below refer to this press
        // alone.
        opened.clear();
        log.clear();
        UI::Carousel::CarouselItemData item;
        item.clickType = CarouseClickType::Url;
        item.url = c.url;
        // Swaps in a single new entry while the menu stays open; the press must use this entry's
        // address, not one remembered from the last case.
        Strip().UpdateData({ item });
        Press(Banner(), 0.05);
        EXPECT_EQ(LinesEqualTo("Url"), 1) << c.url;
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "Url") << "the kind is written first";
        if (c.opens) {
            // One element equal to the full text: the address, query included, is passed on whole
            // and once.
            EXPECT_EQ(opened, (std::vector<std::string> { c.url }));
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            EXPECT_EQ(LinesContaining("Refused to open a link"), 1) << c.url;
        }
    }
}

TEST_F(CarouselControllerTest, AUiEntryWhoseFormDoesNotLoadIsLoggedAndTheMenuStays)
{
    AddBanner("缺失", CarouseClickType::UI, "Assets/UI/Missing.prefab");
    OpenMenu();
    Press(Banner(), 0.05);
    // The kind is logged before the form is tried, so this line appears although the opening
    // fails.
    EXPECT_EQ(LinesEqualTo("UI"), 1);
    EXPECT_EQ(LinesContaining("Cannot open the banner's form \"Assets/UI/Missing.prefab\""), 1);
    EXPECT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
}

TEST_F(CarouselControllerTest, AUiEntryOpensTheExchangeScreenInGoldModeAndRefusesFormsItCannotSetUp)
{
    struct Case {
        const char* path;
        std::vector<std::string> stack;
        // The reason after the path; none for a form that opens.
        const char* logged;
    };
    const Case cases[] = {
        { "Assets/UI/TransformUI.prefab", { "Main", "TransformUI" }, nullptr },
        // A message without its text, a game screen stacked over the menu, the menu over itself.
        { "Assets/UI/MessageUI.prefab", { "Main" }, "a banner opens only the exchange screen" },
        { "Assets/UI/Game.prefab", { "Main" }, "a banner opens only the exchange screen" },
        { "Assets/UI/Main.prefab", { "Main" }, "a banner opens only the exchange screen" },
        // One a banner may open, missing from this package.
        { "Assets/UI/AchieveUI.prefab", { "Main" }, "" },
    };
    AddBanner("兑换", CarouseClickType::UI, "");
    OpenMenu();
    Carousel().startPlay = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log.clear();
        main->carouselDataConfig->data[0].ui = c.path;
        // The changed entry is handed to the strip again, so that the press works on the new path.
        Strip().UpdateData(main->carouselDataConfig->data);
        Press(Banner(), 0.05);
        EXPECT_EQ(LinesEqualTo("UI"), 1);
        EXPECT_EQ(StackNames(), c.stack);
        if (c.logged) {
            EXPECT_EQ(LinesContaining("Cannot open the banner's form \"" + std::string(c.path) + "\": " + c.logged), 1);
        } else {
            auto* exchange = manager->GetTopUI()->GetComponent<UI::UITransform>();
            ASSERT_NE(exchange, nullptr);
            EXPECT_FALSE(exchange->IsPhysicalMode()) << "stamina to gold, as the resource bar's gold button";
            // Closed so that the next case starts with the menu alone on the stack.
            manager->CloseUI(manager->GetTopUI());
        }
        EXPECT_TRUE(menu->gameObject().ActiveSelf());
    }
}

TEST_F(CarouselControllerTest, WithoutEntriesOrBeforeTheFirstSelectionAClickDoesNothing)
{
    LoadMenu();
    Engine::PointerEventData press;
    // Called directly on the component, as no frame has run yet and the strip has no selection to
    // click on.
    Carousel().OnPointerDown(press);
    Carousel().OnPointerUp(press);
    EXPECT_EQ(Strip().GetSelectedItemData(), nullptr) << "before Init";

    Frames(1);
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Strip().GetSelectedItemData(), nullptr);
    // Advancing, pressing and waiting past a 4 s step are each tried on the empty strip; none may
    // produce an entry, a log line or a link.
    Strip().SelectNextCell();
    Press(Banner(), 0.05);
    Seconds(5);
    EXPECT_EQ(Strip().GetSelectedItemData(), nullptr) << "whatever index the scroller reported for the empty strip";
    EXPECT_EQ(LinesEqualTo("UI") + LinesEqualTo("Url"), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(CarouselControllerTest, AfterTheMenuWasHiddenTheBannerStopsAdvancingButStillTakesClicks)
{
    AddBanners(3);
    OpenMenu();
    Seconds(1);
    ASSERT_EQ(Selected(), 1);
    // Single mode puts the game form in the menu's place. Closing it brings the same menu back,
    // which is the hide and show this test needs.
    manager->LoadUIFormPathAsync<UI::UIComponent>(UI::UIConfig::GameUI, UI::LoadMode::Single);
    Frames(1);
    manager->CloseTopUI();
    Frames(1);
    ASSERT_EQ(StackNames(), (std::vector<std::string> { "Main" }));
    // More than two 4 s steps, so a routine that was merely late would have moved the strip.
    Seconds(9);
    EXPECT_EQ(Selected(), 1);
    Press(Banner(), 0.05);
    // The address of entry 1, the entry still selected: clicks do not depend on the auto-advance
    // routine.
    EXPECT_EQ(opened, (std::vector<std::string> { "https://luckyreels.example/1" }));
}

TEST_F(CarouselControllerTest, PageDotsFollowTheSelection)
{
    AddBanners(3);
    OpenMenu();
    auto* dots = Banner().Parent()->Find("Dots")->GetComponent<UI::Carousel::CarouselPageDots>();
    // Collects every dot wider than the base size, so comparing with a one-element list also
    // proves that no other dot stayed wide.
    auto wide = [&] {
        std::vector<int> indexes;
        for (size_t i = 0; i < dots->Dots().size(); ++i) {
            auto& rect = static_cast<Engine::RectTransform&>(dots->Dots()[i]->transform());
            if (rect.Size().x > dots->dotSize)
                indexes.push_back(static_cast<int>(i));
        }
        return indexes;
    };
    ASSERT_EQ(dots->Dots().size(), 3u);
    // Entry 1 and not 0, because the first advance has already happened when the menu is open.
    EXPECT_EQ(wide(), (std::vector<int> { 1 }));
    Seconds(4.1);
    EXPECT_EQ(wide(), (std::vector<int> { 2 }));
}

TEST_F(CarouselControllerTest, APressPausesAutoAdvanceWhichResumesOnRelease)
{
    AddBanners(3);
    OpenMenu();
    Seconds(3.8);
    ASSERT_EQ(Selected(), 1);
    auto centre = Centre(Banner());
    Engine::Input::QueuePointerDown(centre.x, centre.y);
    Seconds(0.5); // past the 4 s step, which is skipped while held
    EXPECT_TRUE(Carousel().animStop);
    EXPECT_EQ(Selected(), 1);
    Engine::Input::QueuePointerUp(centre.x, centre.y);
    Frames(1);
    EXPECT_FALSE(Carousel().animStop);
    EXPECT_EQ(LinesEqualTo("Url"), 0) << "half a second is no click";
    // About 8.1 s in total. Had the 4 s wait begun again at the release, at 4.3 s, the next step
    // would be due at 8.3 s and entry 1 would still be selected.
    Seconds(3.8);
    EXPECT_EQ(Selected(), 2) << "the routine kept its rhythm: the next step at 8 s";
}

TEST_F(CarouselControllerTest, SelectCellWithTheSelectedIndexDoesNothingEvenDuringAMove)
{
    AddBanners(4);
    OpenMenu();
    Seconds(4.05); // heading for entry 2
    ASSERT_EQ(Selected(), 2);
    auto* scroller = Strip().GetScroller();
    // Without a move in progress, the position check below would prove nothing.
    ASSERT_TRUE(scroller->IsAutoScrolling());
    float before = scroller->Position();
    Strip().SelectCell(2);
    Frames(1);
    EXPECT_GT(scroller->Position(), before) << "the move goes on as it was";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scroller->Position(), 2);
    // Stepping back works once the strip rests, so ignoring the repeated index has not blocked
    // later selections.
    Strip().SelectPrevCell();
    Seconds(0.5);
    EXPECT_EQ(Selected(), 1);
}

TEST_F(CarouselControllerTest, SelectPrevCellOnTheFirstEntryDoesNothing)
{
    AddBanners(3);
    LoadMenu();
    Carousel().startPlay = false;
    Frames(1);
    EXPECT_EQ(Selected(), 0);
    // Stepping back does not wrap round to the last entry, although auto-advance wraps from the
    // last to the first.
    Strip().SelectPrevCell();
    Seconds(1);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(CarouselControllerTest, TheBannerShowsThePictureOfTheLanguageInUseAndChangesAtOnce)
{
    // The language is static state. A destructor restores it even when a failed assertion leaves
    // the test early.
    struct ChineseAfterwards {
        ~ChineseAfterwards() { Engine::Language::Reset(); }
    } reset;
    AddBanners(1);
    main->carouselDataConfig->data[0].img = Picture("Banners/website.png");
    OpenMenu();
    auto* cell = CentreCell();
    ASSERT_NE(cell, nullptr);
    // Looks at the sprite the cell holds at this moment and gives an empty name when there is
    // none.
    auto shown = [&] { return cell->image->sprite ? cell->image->sprite->FilePath().filename().string() : ""; };
    EXPECT_EQ(shown(), "website.png");
    Engine::Language::Use(Engine::LanguageCode::English);
    // Checked with no frame in between, so the picture must change during the call to Use. The
    // check after a frame shows that the regular update does not put the old one back.
    EXPECT_EQ(shown(), "website.en.png");
    Frames(1);
    EXPECT_EQ(shown(), "website.en.png");
    Engine::Language::Use(Engine::LanguageCode::Chinese);
    EXPECT_EQ(shown(), "website.png");
}

}
