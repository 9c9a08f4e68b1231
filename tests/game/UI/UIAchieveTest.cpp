/*
 * Checks the achievement screen from the registry through to what the player sees. One fixture
 * builds a tiny form in code, fills the registry, reopens the form and reads back the medals and
 * the panel. Plain tests then cover the panel text, the claim message and the badge wording
 * without a full screen. The last fixture opens the game's own prefab with its own achievement
 * data, plays some rounds, and checks rendered pixels and closing. A changed registry reaches the
 * screen at its next showing, so registering comes before reopening, while clicks act on the
 * showing that is open.
 */
#include "UI/UIAchieve.h"

#include "Achieve/AchieveComponent.h"
#include "UI/UIAchieveMessage.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/UI/UiPackageFixture.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

using Achieve::AchieveBean;

namespace {

// Makes an achievement with one "Spin" counter and one reward. The id runs through name, sprite
// and reward, so the panel text alone tells beans apart: id 4 pays 400.
std::shared_ptr<AchieveBean> Bean(int32_t id, std::string describe, int32_t target = 10, int32_t reached = 0)
{
    auto bean = std::make_shared<AchieveBean>();
    bean->ID = id;
    bean->Name = "成就" + std::to_string(id);
    bean->Describe = std::move(describe);
    bean->Img = std::make_shared<Engine::Sprite>("medal" + std::to_string(id) + ".png", 160, 160);
    bean->Condition = { { "Spin", target } };
    bean->Rewards = { { "金币", 100 * id } };
    // Builds the progress entries from the conditions, so it has to follow the Condition
    // assignment; the next line indexes the first entry and would have nothing to write to
    // otherwise.
    bean->InitProgress();
    bean->Progress[0]->CurrentValue = reached;
    return bean;
}

// A small achievement form built in code: a medal template with a done mark
// under a grid, and the panel with its "Text", "Image" and "DoneMark".
class UIAchieveTest : public testing::Test {
protected:
    // The form is switched off before the screen component is added and stays off until Reopen, so
    // both template fields are set by the time the screen is first shown.
    UIAchieveTest()
    {
        // The clock is static and outlives a fixture, so each test starts it over.
        Engine::Time::Reset();
        achieve = scene.CreateGameObject("AchieveComponent").AddComponent<Achieve::AchieveComponent>();
        form = &Engine::RectTransform::CreateObject(scene, "AchieveUI");
        form->SetActive(false);
        grid = &Engine::RectTransform::CreateObject(scene, "Grid", form);
        itemTemplate = &Engine::RectTransform::CreateObject(scene, "uiAchieveItemTemp", grid);
        itemTemplate->AddComponent<Engine::Image>();
        itemTemplate->AddComponent<Engine::Button>();
        Engine::RectTransform::CreateObject(scene, "DoneMark", itemTemplate).SetActive(false);
        Engine::RectTransform::CreateObject(scene, "ShownMark", itemTemplate).SetActive(false);
        panel = &Engine::RectTransform::CreateObject(scene, "uiAchieveMessageTemp", form);
        Engine::RectTransform::CreateObject(scene, "Text", panel).AddComponent<Engine::Text>();
        Engine::RectTransform::CreateObject(scene, "Image", panel).AddComponent<Engine::Image>();
        Engine::RectTransform::CreateObject(scene, "DoneMark", panel).SetActive(false);
        screen = form->AddComponent<UI::UIAchieve>();
        screen->uiAchieveItemTemp = itemTemplate;
        screen->uiAchieveMessageTemp = panel;
    }

    // Replaces the registry instead of adding to it. An open screen still holds its old beans
    // until Reopen is called.
    void Register(std::vector<std::shared_ptr<AchieveBean>> beans)
    {
        achieve->achieveListenSystem.ClearAchieves();
        achieve->achieveListenSystem.AddAchieves(beans);
    }
    // Each showing of the screen reads the registry again.
    void Reopen()
    {
        // Switching off first makes the next call a real change when the form is already open. On
        // the first Reopen the form is off already and this changes nothing.
        form->SetActive(false);
        form->SetActive(true);
        player.Tick(1.0 / 60);
    }

    std::string PanelText() const { return panel->Find("Text")->GetComponent<Engine::Text>()->GetText(); }
    // The at() call throws on a missing item, so a wrong count fails the test instead of reading
    // past the end.
    Engine::Button& ButtonOf(size_t item) const { return *screen->_achieveItems.at(item)->_button; }
    bool Shown(size_t item) const { return screen->_achieveItems.at(item)->_target->ActiveSelf(); }
    bool DoneMarkShown(const Engine::GameObject& owner) const { return owner.Find("DoneMark")->ActiveSelf(); }

    // Declared before the player, which is constructed from it; members are initialised in
    // declaration order.
    Engine::Scene scene;
    Engine::Player player { scene };
    Achieve::AchieveComponent* achieve { nullptr };
    Engine::GameObject* form { nullptr };
    Engine::GameObject* grid { nullptr };
    Engine::GameObject* itemTemplate { nullptr };
    Engine::GameObject* panel { nullptr };
    UI::UIAchieve* screen { nullptr };
};

}

// Walks the registry through 0, 3, 2 and 4 achievements and expects 1, 3, 3 and 4 items. The item
// list grows when needed, keeps its length when fewer are shown, and has the template as its first
// entry even with nothing to show.
TEST_F(UIAchieveTest, ItemsAreMadeReusedAndHiddenAsTheRegistryGrowsAndShrinks)
{
    Reopen();
    ASSERT_EQ(screen->_achieveItems.size(), 1u);
    EXPECT_FALSE(itemTemplate->ActiveSelf()) << "no achievements: the template item is hidden";
    EXPECT_EQ(ButtonOf(0).onClick.ListenerCount(), 0u);
    EXPECT_TRUE(panel->ActiveSelf());
    // With no achievement to show, the panel keeps its two labels and leaves the description,
    // rewards and counters blank.
    EXPECT_EQ(PanelText(), "\n奖励：\n进度：");

    std::vector<std::shared_ptr<AchieveBean>> three = { Bean(1, "一"), Bean(2, "二"), Bean(3, "三") };
    Register(three);
    Reopen();
    ASSERT_EQ(screen->_achieveItems.size(), 3u);
    EXPECT_EQ(screen->_achieveItems[0]->_target.Get(), itemTemplate) << "the template is the first item, once";
    ASSERT_EQ(grid->ChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen->_achieveItems[i]->_target.Get(), &grid->GetChild(i)) << "copies follow the template";
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(screen->_achieveItems[i]->_bean, three[i]);
        EXPECT_EQ(screen->_achieveItems[i]->_img->sprite, three[i]->Img);
        EXPECT_EQ(ButtonOf(i).onClick.ListenerCount(), 1u);
    }
    // Opening the screen puts the first achievement in the panel without a click.
    EXPECT_EQ(PanelText(), "一\n奖励：100*金币\n进度：0/10");
    // Keeps the addresses of the three objects so that the later growth to four can be checked for
    // reuse by identity, not just by count.
    std::vector<Engine::GameObject*> made = { &grid->GetChild(0), &grid->GetChild(1), &grid->GetChild(2) };

    Register({ Bean(4, "四"), Bean(5, "五") });
    Reopen();
    ASSERT_EQ(screen->_achieveItems.size(), 3u);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2)) << "the item beyond the count is hidden, not destroyed";
    // A hidden item must also lose its handler, or it would stay tied to an achievement that is no
    // longer registered.
    EXPECT_EQ(ButtonOf(2).onClick.ListenerCount(), 0u);
    EXPECT_EQ(screen->_achieveItems[1]->_bean->ID, 5);
    EXPECT_EQ(PanelText(), "四\n奖励：400*金币\n进度：0/10");

    Register({ Bean(6, "六"), Bean(7, "七"), Bean(8, "八"), Bean(9, "九") });
    Reopen();
    ASSERT_EQ(screen->_achieveItems.size(), 4u);
    ASSERT_EQ(grid->ChildCount(), 4u);
    // Only the first three have an earlier object to compare with; the fourth is made in this
    // showing.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen->_achieveItems[i]->_target.Get(), made[i]) << "reused " << i;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_EQ(screen->_achieveItems[i]->_bean->ID, static_cast<int32_t>(6 + i));
        EXPECT_EQ(ButtonOf(i).onClick.ListenerCount(), 1u) << "showing again adds no second handler";
    }
    // Three to a row: the fourth medal starts the second row under the first.
    auto place = [&](size_t i) {
        return static_cast<Engine::RectTransform&>(screen->_achieveItems[i]->_target->transform()).anchoredPosition;
    };
    // Index 3 is column 0 of row 1: same x as item 0 and one pitch lower, y being up. Index 2 is
    // column 2 of row 0, hence two pitches to the right.
    EXPECT_EQ(place(3).x, place(0).x);
    EXPECT_EQ(place(3).y, place(0).y - screen->gridCellPitch.y);
    EXPECT_EQ(place(2).x, place(0).x + 2 * screen->gridCellPitch.x);
}

TEST_F(UIAchieveTest, ClickShowsTheItemsAchievementAsItIsAtTheClick)
{
    auto second = Bean(2, "二");
    Register({ Bean(1, "一"), second });
    Reopen();
    // Changed after the screen was filled and without a Reopen. The item shares the bean, so 4/10
    // appears only if the text is built at the click and not stored when the item was set up.
    second->Progress[0]->CurrentValue = 4;
    ButtonOf(1).onClick.Invoke();
    EXPECT_EQ(PanelText(), "二\n奖励：200*金币\n进度：4/10");
    EXPECT_EQ(panel->Find("Image")->GetComponent<Engine::Image>()->sprite, second->Img);
}

TEST_F(UIAchieveTest, DoneAchievementsAreMarkedOnTheirItemAndBesideThePanel)
{
    // Passing the target counts as done just as reaching it does: 12 of 10 is done, 9 of 10 is
    // not.
    auto done = Bean(1, "一", 10, 12);
    auto almost = Bean(2, "二", 10, 9);
    Register({ done, almost });
    Reopen();
    EXPECT_TRUE(DoneMarkShown(*screen->_achieveItems[0]->_target));
    EXPECT_FALSE(DoneMarkShown(*screen->_achieveItems[1]->_target));
    // The panel shows the first item after opening, so its mark follows that item until another is
    // clicked.
    EXPECT_TRUE(DoneMarkShown(*panel));
    EXPECT_EQ(PanelText(), "一\n奖励：100*金币\n进度：12/10") << "the label stays as it is";
    ButtonOf(1).onClick.Invoke();
    EXPECT_FALSE(DoneMarkShown(*panel));
}

TEST_F(UIAchieveTest, UnearnedMedalsAreDimmedAndTheShownOneIsMarked)
{
    // The template shows an unearned medal before the earned one is copied from it.
    Register({ Bean(1, "一", 10, 9), Bean(2, "二", 10, 10), Bean(3, "三", 10, 0) });
    Reopen();
    auto colour = [&](size_t item) { return screen->_achieveItems.at(item)->_img->color; };
    // Collects the mark of every item in the list, hidden ones included, so a mark left behind on
    // an item no longer shown is caught too.
    auto marked = [&] {
        std::vector<bool> marks;
        for (auto& item : screen->_achieveItems)
            marks.push_back(item->_target->Find("ShownMark")->ActiveSelf());
        return marks;
    };
    // The fixture sets no colour on the template image, so a default colour is what an earned
    // medal must have.
    const Engine::Color formColour {};
    EXPECT_EQ(colour(0), screen->unearnedTint);
    EXPECT_EQ(colour(1), formColour) << "a copy of a dimmed medal is not dimmed when earned";
    EXPECT_EQ(colour(2), screen->unearnedTint) << "nor dimmed twice";
    EXPECT_EQ(marked(), (std::vector<bool> { true, false, false }));

    ButtonOf(2).onClick.Invoke();
    EXPECT_EQ(marked(), (std::vector<bool> { false, false, true }));
    EXPECT_EQ(PanelText(), "三\n奖励：300*金币\n进度：0/10");

    // Earned since: the next showing draws it as earned, and the first one is shown again.
    Register({ Bean(1, "一", 10, 10) });
    Reopen();
    EXPECT_EQ(colour(0), formColour);
    // Still three entries though one achievement is registered. The third was marked by the click
    // above and must have lost its mark while being hidden.
    EXPECT_EQ(marked(), (std::vector<bool> { true, false, false }));
    EXPECT_FALSE(Shown(2));
}

// Rewards and counters are joined with no separator. For the last case "100*Gold" and "5*Key" run
// together, and the counters 3/10 and 0/1 read as 3/100/1.
TEST(UIAchieveMessage, PanelTextLinesForRewardsAndCounters)
{
    AchieveBean empty;
    AchieveBean lookOnly;
    lookOnly.Describe = "只看看";
    AchieveBean two;
    two.Describe = "D";
    two.Rewards = { { "Gold", 100 }, { "Key", 5 } };
    two.Condition = { { "Spin", 10 }, { "Win", 1 } };
    two.InitProgress();
    two.Progress[0]->CurrentValue = 3;
    // Holds pointers to the beans above, which must therefore outlive the table.
    const std::vector<std::pair<const AchieveBean*, std::string>> cases = {
        { &empty, "\n奖励：\n进度：" },
        { &lookOnly, "只看看\n奖励：\n进度：" },
        { &two, "D\n奖励：100*Gold5*Key\n进度：3/100/1" },
    };
    for (auto& [bean, text] : cases)
        EXPECT_EQ(UI::UIAchieveMessage::FormatText(*bean), text);
}

// Rewards are told in their given order with a line break between them and none at the end. A
// skipped reward leaves no blank line, as the case with the key first shows.
TEST(UIAchieve, AClaimTellsWhatItPaidOneLineAReward)
{
    struct Case {
        std::vector<Achieve::RewardData> rewards;
        std::string message;
    };
    const Case cases[] = {
        { { { "金币", 100 } }, "获得金币:100" },
        { { { "体力", 50 } }, "获得体力:50" },
        { { { "金币", 800 }, { "体力", 20 } }, "获得金币:800\n获得体力:20" },
        // Not paid, so not told.
        { { { "钥匙", 1 }, { "金币", 5 } }, "获得金币:5" },
    };
    for (const auto& c : cases) {
        AchieveBean bean;
        bean.Rewards = c.rewards;
        EXPECT_EQ(UI::UIAchieve::ClaimMessage(bean), c.message);
    }
}

// The badge label is overwritten for a collected reward, so the wrapper has to remember the
// original wording and put it back for the next achievement that is only done.
TEST(UIAchieveMessage, TheDoneBadgeReadsClaimedOnceTheRewardIsCollected)
{
    Engine::Scene scene;
    auto& panel = Engine::RectTransform::CreateObject(scene, "uiAchieveMessageTemp");
    auto& badge = Engine::RectTransform::CreateObject(scene, "DoneMark", &panel);
    auto* label = Engine::RectTransform::CreateObject(scene, "Text", &badge).AddComponent<Engine::Text>();
    label->SetText("已达成");
    auto done = Bean(1, "一", 10, 10);
    auto claimed = Bean(2, "二", 10, 10);
    // Same progress as the other bean; this flag alone makes the badge wording differ.
    claimed->IsGetReward = true;

    UI::UIAchieveMessage message;
    message.Init(&panel);
    message.Show(*done);
    EXPECT_EQ(label->GetText(), "已达成");
    message.Show(*claimed);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(label->GetText(), "已领取");
    message.Show(*done);
    EXPECT_EQ(label->GetText(), "已达成") << "another achievement, not yet collected";

    // A later showing of the screen makes a new wrapper while the badge still reads 已领取.
    message.Show(*claimed);
    UI::UIAchieveMessage later;
    // Handed over before Init, because the label now reads 已领取 and no longer holds the wording to
    // return to.
    later.doneText = message.doneText;
    later.Init(&panel);
    later.Show(*done);
    EXPECT_EQ(label->GetText(), "已达成");
}

namespace UITests {
namespace {

// The real form over the game's own achievements, opened through the UI
// manager. Set LR_UI_SCREENSHOTS to a folder to keep the picture.
class AchieveFormTest : public UiPackageFixture {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::path source = SourceRoot() / "assets";
        fs::path target = assets.Path();
        // Copying a single file does not create its parent folders, so they are made first.
        // Working on copies leaves the source assets untouched.
        fs::create_directories(target / "DefaultPackage/Assets/UI");
        fs::create_directories(target / "DefaultPackage/Assets/Sprites");
        fs::create_directories(target / "Data");
        fs::copy_file(
            source / "DefaultPackage/Assets/UI/AchieveUI.prefab", target / "DefaultPackage/Assets/UI/AchieveUI.prefab");
        fs::copy(source / "DefaultPackage/Assets/Sprites/Achievements",
            target / "DefaultPackage/Assets/Sprites/Achievements", fs::copy_options::recursive);
        for (auto* file : { "Data/Achievements.asset", "Data/AchieveKeys.asset" })
            fs::copy_file(source / file, target / file);
        // Comes after the copying, so the files are in place when the base set-up runs, and before
        // the database loads below.
        UiPackageFixture::SetUp();

        achieve = scene.CreateGameObject("AchieveComponent").AddComponent<Achieve::AchieveComponent>();
        auto& database = Engine::AssetDatabase::Main();
        achieve->achieveDatas = database.Load<Achieve::AchievesScriptableObject>("Data/Achievements.asset");
        achieve->achieveListendatas
            = database.Load<Achieve::AchieveListenDataScriptableObject>("Data/AchieveKeys.asset");
        // A blank account, so the counters start at nothing and the test's own events account for
        // the whole progress it expects.
        record = std::make_shared<Account::AccountBean>();
        record->LocalData = std::make_shared<Account::LocalAccountData>();
        record->NetData = std::make_shared<Account::NetAccountData>();
        achieve->EnterGame(record);
    }

    // A failed ASSERT here leaves only this helper, not the calling test, which carries on with
    // its own checks.
    void Render(const std::string& name)
    {
        Frames(1);
        ASSERT_TRUE(renderer.IsReady());
        ASSERT_TRUE(renderer.Render(scene));
        if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
            (void)renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }

    // Red, green, blue at a canvas point (y up).
    std::array<int, 3> PixelAt(Engine::Vector2 point) const
    {
        // Canvas y runs up from the bottom while image rows run down from the top of a picture
        // 1920 high: y 0 reads row 1919 and y 1919 reads row 0.
        uint32_t argb = renderer.PixelAt(static_cast<int>(point.x), 1920 - 1 - static_cast<int>(point.y));
        return { static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff) };
    }
    static Engine::Rect RectOf(const Engine::GameObject& object)
    {
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect();
    }

    Achieve::AchieveComponent* achieve { nullptr };
    std::shared_ptr<Account::AccountBean> record;
    // Keeps the last picture drawn. PixelAt reads from it, so Render has to be called first and
    // again after any change that pixels should show.
    Engine::HeadlessRenderer renderer;
};

}

TEST_F(AchieveFormTest, FormShowsEveryMedalMarksTheDoneOnesAndClosesThroughTheManager)
{
    // Twelve rounds against a target of 10 let the first achievement overshoot, giving the 12/10
    // expected in the panel.
    for (int round = 0; round < 12; ++round)
        achieve->RoundPlayed();
    // Counts towards the 1000-coin achievement clicked later, which stays unfinished at 180/1000.
    achieve->RoundWon(180);
    achieve->ExchangeDone();

    auto* form = Open("Assets/UI/AchieveUI.prefab");
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetComponent<Engine::Canvas>(), nullptr);
    auto* screen = form->GetComponent<UI::UIAchieve>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->_achieveItems.size(), 8u);
    Render("AchieveUI");

    auto& panel = *screen->uiAchieveMessageTemp;
    EXPECT_EQ(panel.Find("Text")->GetComponent<Engine::Text>()->GetText(), "玩满 10 局\n奖励：100*金币\n进度：12/10");
    // The text has two line breaks, so three laid-out lines mean none was wrapped.
    EXPECT_EQ(panel.Find("Text")->GetComponent<Engine::Text>()->Layout().Lines().size(), 3u) << "each line fits";
    for (size_t i = 0; i < 8; ++i) {
        auto& item = *screen->_achieveItems[i];
        SCOPED_TRACE(item._bean->Name);
        EXPECT_NE(item._img->sprite, nullptr);
        // The positions the events above complete. They depend on the game's achievement data, so
        // editing that data can move them.
        bool done = i == 0 || i == 2 || i == 6;
        EXPECT_EQ(item._target->Find("DoneMark")->ActiveSelf(), done);
        auto rect = RectOf(*item._target);
        // With y up, rect.y is the medal's lower edge and the sum is the panel's upper edge.
        EXPECT_GT(rect.y, RectOf(panel).y + RectOf(panel).height) << "the medals lie above the panel";
        auto centre = PixelAt(rect.Center());
        // Compares the medal's middle with a point 40 units left of its edge at the same height,
        // so an image that drew nothing would show the same colour twice.
        EXPECT_NE(centre, PixelAt({ rect.x - 40, rect.Center().y })) << "the medal's picture is drawn";
    }
    auto mark = PixelAt(RectOf(*panel.Find("DoneMark")).Center() + Engine::Vector2 { -80, 0 });
    EXPECT_GT(mark[1], mark[0]) << "the panel's done mark is green";

    // Goes through the clicked object instead of invoking onClick directly as the tests above do.
    Click(*screen->_achieveItems[4]->_target);
    EXPECT_EQ(panel.Find("Text")->GetComponent<Engine::Text>()->GetText(),
        "累计赢得 1000 金币\n奖励：50*体力\n进度：180/1000");
    EXPECT_FALSE(panel.Find("DoneMark")->ActiveSelf());

    // Closing has to both hide the form and take it off the manager's stack; either check alone
    // would miss half of it.
    Click(form->transform().Find("closeButton")->gameObject());
    EXPECT_FALSE(IsShown(form));
    EXPECT_TRUE(StackNames().empty());
}

}
