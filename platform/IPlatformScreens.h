#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

// One account the login sheet offers.
struct LoginSheetAccount {
    std::string openid;
    std::string nickname;
    std::string avatar;
};

struct LoginSheetRequest {
    std::string platformName;
    // The platform accounts stored on this device, oldest first.
    std::vector<LoginSheetAccount> accounts;
};

enum class LoginSheetAction { PickAccount, CreateAccount, Cancel };

struct LoginSheetChoice {
    LoginSheetAction action { LoginSheetAction::Cancel };
    // PickAccount: the account's openid.
    std::string openid;
    // CreateAccount: the nickname typed.
    std::string nickname;
};

// What the player typed into the real-name sheet.
struct RealNameEntry {
    std::string name;
    int year { 0 };
    int month { 0 };
    int day { 0 };
};

struct RealNameSheetRequest {
    std::string platformName;
    // Whether the sheet offers the switch-account button.
    bool showSwitchAccount { false };
};

enum class RealNameSheetAction { Submit, Close, SwitchAccount, Leave };

struct RealNameSheetAnswer {
    RealNameSheetAction action { RealNameSheetAction::Close };
    // Submit: what the player typed.
    RealNameEntry entry;
};

// The platform's own sheets, drawn above every game form. The platform calls
// Show...; the screen calls `answer` for each action of the player. An empty
// return means the sheet is done and hides itself; otherwise it stays and
// shows the returned message (a nickname or a date that cannot be used).
// Answers after the sheet is done are ignored. Main thread only.
class IPlatformScreens {
public:
    virtual ~IPlatformScreens() = default;

    using LoginAnswer = std::function<std::string(const LoginSheetChoice&)>;
    using RealNameAnswer = std::function<std::string(const RealNameSheetAnswer&)>;

    virtual void ShowLoginSheet(const LoginSheetRequest& request, LoginAnswer answer) = 0;
    virtual void ShowRealNameSheet(const RealNameSheetRequest& request, RealNameAnswer answer) = 0;
    // The platform no longer waits for the open real-name sheet (another player's verification began).
    virtual void HideRealNameSheet() = 0;
    // A sheet stands over the game, also while it slides away: the back key is the sheet's, not the game's.
    virtual bool IsSheetUp() const { return false; }
};

}
