/*
 * Checks which of the start screen's five buttons show for a given login state and saved game.
 * StartScreen builds the scene in code; a test sets the account's state, opens the screen or
 * raises an account event, and compares a five-digit string of shown buttons. The screen is
 * expected to refresh at three moments: when it opens, when the login state is announced, and when
 * the account data has loaded.
 */
#include "UI/UIStart.h"

#include "Account/AccountBean.h"
#include "Account/AccountComponent.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <gtest/gtest.h>
#include <memory>

using Account::AccountLoginState;

namespace {

// The account component and a start screen with its five buttons, made in
// code; announcements are raised by hand, as the account component would.
class StartScreen {
public:
    // The form is switched off before the screen component is added and stays off until Open, so
    // the five button fields are filled before the screen is first shown. Passing false hides the
    // setting button beforehand.
    explicit StartScreen(bool settingShown = true)
    {
        Engine::Time::Reset();
        account = scene.CreateGameObject("AccountComponent").AddComponent<Account::AccountComponent>();
        form = &scene.CreateGameObject("StartUI");
        form->SetActive(false);
        screen = form->AddComponent<UI::UIStart>();
        screen->loginAccountButton = AddButton("loginAccountButton");
        screen->continueButton = AddButton("continueButton");
        screen->newGameButton = AddButton("newGameButton");
        screen->exitAccountButton = AddButton("exitAccountButton");
        screen->settingButton = AddButton("settingButton");
        screen->settingButton->gameObject().SetActive(settingShown);
    }

    void Open()
    {
        form->SetActive(true);
        player.Tick(1.0 / 60);
    }
    // A null record stands for no saved game; an empty AccountBean is enough to count as one.
    void SetSavedGame(bool saved)
    {
        account->accountSystem.AdoptAccountData(saved ? std::make_shared<Account::AccountBean>() : nullptr);
    }
    // The state is stored before the event is raised, so a listener that reads the account system
    // sees the same state as the one passed to it.
    void Announce(AccountLoginState state)
    {
        account->accountSystem.accountLoginState = state;
        account->accountStateChangeEvent.Invoke(state);
    }

    // login, continue, new game, exit account, setting: 1 shown, 0 hidden.
    std::string Shown() const
    {
        // Builds the digits in a fixed order. For example, 00111 means login and continue are
        // hidden while new game, exit account and setting are shown.
        std::string shown;
        for (auto* button : { &screen->loginAccountButton, &screen->continueButton, &screen->newGameButton,
                 &screen->exitAccountButton, &screen->settingButton })
            shown += (*button)->gameObject().ActiveSelf() ? '1' : '0';
        return shown;
    }

    Engine::Scene scene;
    // Built from the scene, so it must stay declared after it: members are initialised in
    // declaration order.
    Engine::Player player { scene };
    Account::AccountComponent* account {};
    Engine::GameObject* form {};
    UI::UIStart* screen {};

private:
    Engine::Button* AddButton(const char* name)
    {
        return scene.CreateGameObject(name, form).AddComponent<Engine::Button>();
    }
};

}

TEST(UIStart, ButtonsFollowTheLoginStateAndTheSavedGameAtTheMomentOfTheAnnouncement)
{
    struct Case {
        AccountLoginState state;
        bool savedGame;
        const char* shown;
    };
    // A saved game matters only when logged in: it turns the second digit from 0 to 1 there, while
    // both NotLogged rows stay at 10001.
    const Case cases[] = {
        { AccountLoginState::NotLogged, false, "10001" },
        { AccountLoginState::NotLogged, true, "10001" },
        { AccountLoginState::Logged, false, "00111" },
        { AccountLoginState::Logged, true, "01111" },
    };
    for (auto& c : cases) {
        StartScreen start;
        start.Open();
        // Set after opening, so the expected digits can appear only if the announcement makes the
        // screen look at the saved game again.
        start.SetSavedGame(c.savedGame);
        start.Announce(c.state);
        EXPECT_EQ(start.Shown(), c.shown) << static_cast<int>(c.state) << " saved " << c.savedGame;
        // A successful login announces Logged twice; the second changes nothing.
        start.Announce(c.state);
        EXPECT_EQ(start.Shown(), c.shown);
    }
}

TEST(UIStart, OpeningShowsTheCurrentStateWithoutWaitingForAnAnnouncement)
{
    StartScreen start;
    // Written straight to the account system with no event raised, so opening alone has to pick it
    // up.
    start.account->accountSystem.accountLoginState = AccountLoginState::Logged;
    start.SetSavedGame(true);
    start.Open();
    EXPECT_EQ(start.Shown(), "01111");
}

TEST(UIStart, ContinueAppearsOnceTheRecordHasLoadedWithoutAnotherLoginAnnouncement)
{
    StartScreen start;
    start.Open();
    int announcements = 0;
    start.account->accountStateChangeEvent.Add([&](AccountLoginState) { ++announcements; });
    // The first login check is announced before the saved game is read.
    start.Announce(AccountLoginState::Logged);
    EXPECT_EQ(start.Shown(), "00111");
    start.SetSavedGame(true);
    start.account->accountDataLoadedEvent.Invoke();
    EXPECT_EQ(start.Shown(), "01111");
    // The count stays at 1, which shows that the continue button came from the loaded event and
    // not from a second login announcement.
    EXPECT_EQ(announcements, 1);
}

TEST(UIStart, TheSettingButtonKeepsWhatTheFormShowsAndOtherStatesChangeNothing)
{
    StartScreen start(false);
    start.Open();
    EXPECT_EQ(start.Shown(), "10000");
    start.Announce(AccountLoginState::Logged);
    EXPECT_EQ(start.Shown(), "00110");
    // Called directly with a value that is neither NotLogged nor Logged; the buttons keep the
    // picture from the last announcement.
    start.screen->UpdateLoginUI(static_cast<AccountLoginState>(7));
    EXPECT_EQ(start.Shown(), "00110");
}

TEST(UIStart, ADestroyedScreenNoLongerListensToTheAccountComponent)
{
    StartScreen start;
    // Other listeners may already be present, so the test compares with this count instead of with
    // zero.
    size_t before = start.account->accountStateChangeEvent.Count();
    start.Open();
    EXPECT_EQ(start.account->accountStateChangeEvent.Count(), before + 1);
    start.scene.Destroy(*start.form);
    EXPECT_EQ(start.account->accountStateChangeEvent.Count(), before);
    EXPECT_EQ(start.account->accountDataLoadedEvent.Count(), 0u);
    // Both events are raised and a frame is run after the form is gone, so a listener left behind
    // would be called here.
    start.Announce(AccountLoginState::Logged);
    start.account->accountDataLoadedEvent.Invoke();
    start.player.Tick(1.0 / 60);
}
