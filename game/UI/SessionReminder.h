#pragma once

#include "engine/Assets/Language.h"
#include "engine/Scene/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Game {
class UserData;
}

namespace UI {

// After every so many minutes of a session (the settings' 游戏时长提醒: off,
// 15, 30 or 60; 30 unless chosen) opens the reminder dialog, which says how
// long the session has lasted and its net result. Automatic play waits while
// it is shown. A message already shown comes first (a minor's play-time
// notice among them): the reminder opens once it is closed. One reminder is
// shown at a time; an interval that passes while one is shown is not told.
class SessionReminder : public Engine::Behaviour {
    ENGINE_COMPONENT(SessionReminder, "UI.SessionReminder")
public:
    static constexpr const char* MinutesKey = "SessionReminderMinutes";
    static constexpr int32_t DefaultMinutes = 30;
    // 0 is off.
    static constexpr std::array<int32_t, 4> MinutesChoices { 0, 15, 30, 60 };
    static constexpr const char* ReminderText = Engine::Translatable("本次已游戏 {0} 分钟，净收益 {1} 金币");

    // The chosen interval in minutes, 0 for off.
    static int32_t StoredMinutes();
    static void StoreMinutes(int32_t minutes);
    // The reminder dialog is on screen.
    static bool IsShown();
    // "本次已游戏 30 分钟，净收益 −120 金币".
    static std::string Text(int64_t minutes, double net);

protected:
    void Update() override;

private:
    // The session is the player's data since the game was entered: new data, a new session.
    std::weak_ptr<Game::UserData> m_session;
    int32_t m_interval { -1 };
    // The minutes of play at which the next reminder is due.
    int64_t m_dueAt { 0 };
};

}
