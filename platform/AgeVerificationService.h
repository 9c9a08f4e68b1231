#pragma once

#include "platform/IPlatformScreens.h"
#include "platform/Lifetime.h"
#include "platform/LocalClock.h"
#include "platform/PlayTimeRules.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {

class PlatformScript;
class PlatformStorage;

struct AgeVerificationConfig {
    std::string gameIdentifier;
    bool showSwitchAccount { false };
};

// Receives every result of verification and play-time accounting, always in
// the frame loop, never inside the call that caused it.
using AgeVerificationCallback = std::function<void(int code, std::string message)>;

// Real-name verification and the minors' play-time limits. A player's date of
// birth, once verified, is kept ("identities.json"; the real name is not
// kept) and later verifications of that player pass without a sheet.
class AgeVerificationService {
public:
    static constexpr int InternalError = -1;
    static constexpr int Passed = 500;
    static constexpr int PlayerLeft = 1000;
    static constexpr int SwitchAccount = 1001;
    static constexpr int TimeNotAllowed = 1030;
    static constexpr int TimeLimitReached = 1050;
    static constexpr int RealNameClosed = 9002;

    static constexpr const char* FileName = "identities.json";

    AgeVerificationService(PlatformStorage& storage, PlatformScript& script, PlayTimeRules rules, LocalClock clock,
        std::string platformName);

    void Init(AgeVerificationConfig config, AgeVerificationCallback callback);
    bool IsInitialized() const { return m_initialized; }
    AgeVerificationConfig& CurrentConfig() { return m_config; }
    void SetScreens(IPlatformScreens* screens) { m_screens = screens; }

    // Verifies the player: a scripted outcome, else the stored date of birth,
    // else the real-name sheet. Ends in one callback: 500 passed, 1030 a minor
    // outside the allowed hour, 9002 sheet closed, 1001 switch account, 1000
    // left, -1 no sheet can be shown. Starting again for the same player while
    // the sheet is open joins it; for another player the open sheet is dropped.
    // The two logins name players apart: the same id may be a backend user and a platform account.
    enum class Identity { BackendUser, PlatformAccount };
    void StartVerification(std::string userId, Identity identity);
    // Play begins: a minor outside the allowed hour gets 1030 at once; inside
    // it, 1050 when the hour ends.
    void EnterGame();
    void LeaveGame();
    bool IsInGame() const { return m_inGame; }
    // The verified player's age group today: -1, 0, 8, 16 or 18.
    int AgeRange();
    // A verification of the current player has started and its result has not
    // reached the callback yet (the sheet is open, or the result is on its way).
    bool IsVerifying() const { return m_verifying; }
    // The login in force ended (a logout, or another login): there is no
    // current player, so the age reads -1 until the next verification; an open
    // sheet is dropped and a result still on its way is not delivered.
    void EndCurrentPlayer();

    // Once per frame: scripted callbacks and the end of a minor's hour.
    void Update();

    // Empty when the entry can be used, else the message the sheet shows.
    static std::string CheckRealName(const RealNameEntry& entry, const std::chrono::year_month_day& today);

private:
    void LoadIdentities();
    void SaveIdentities();
    void StoreBirthDate(const std::string& key, std::chrono::year_month_day birthDate);
    void ReportVerified();
    void ShowSheet();
    void Deliver(int code, std::string message);
    // A verification's own result: it ends that verification when it arrives.
    void DeliverResult(int code, std::string message);
    void DropOpenSheet();

    PlatformStorage& m_storage;
    PlatformScript& m_script;
    PlayTimeRules m_rules;
    LocalClock m_clock;
    std::string m_platformName;
    IPlatformScreens* m_screens { nullptr };

    bool m_initialized { false };
    AgeVerificationConfig m_config;
    AgeVerificationCallback m_callback;

    bool m_identitiesLoaded { false };
    std::map<std::string, std::chrono::year_month_day> m_birthDates;
    std::string m_currentKey;

    bool m_verifying { false };
    unsigned m_verificationGeneration { 0 };
    // Counts the players ended; a result started for an ended player is dropped.
    unsigned m_playerGeneration { 0 };

    bool m_sheetOpen { false };
    unsigned m_sheetGeneration { 0 };

    bool m_inGame { false };
    std::optional<LocalDateTime> m_playUntil;
    Lifetime m_lifetime;
};

}
