/*
 * Compares the bound session's play time with the next due multiple of the stored interval and
 * opens the reminder dialog once it is reached. Update keeps the session, interval and due minute
 * between frames, and a change in either of the first two recomputes the third. The interval is
 * read again on each pass, so a new choice needs no notification.
 */
#include "UI/SessionReminder.h"

#include "Main.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "UI/UIReminder.h"
#include "engine/Assets/Language.h"
#include "engine/Runtime/NumberFormat.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace UI {

int32_t SessionReminder::StoredMinutes()
{
    int32_t minutes = Engine::StoredSettings::GetInt(MinutesKey, DefaultMinutes);
    bool known = std::find(MinutesChoices.begin(), MinutesChoices.end(), minutes) != MinutesChoices.end();
    // A stored value outside the choices, such as 45, reads as 30.
    return known ? minutes : DefaultMinutes;
}

void SessionReminder::StoreMinutes(int32_t minutes)
{
    Engine::StoredSettings::SetInt(MinutesKey, minutes);
}

bool SessionReminder::IsShown()
{
    auto* manager = UIManager::Instance();
    auto* form = manager ? manager->CachedForm(UIConfig::ReminderUI) : nullptr;
    return form && form->gameObject().ActiveInHierarchy();
}

std::string SessionReminder::Text(int64_t minutes, double net)
{
    // The sign is always shown, and a loss takes a true minus sign.
    std::string amount = Engine::FormatGeneral(std::abs(net));
    if (net < 0)
        amount = "−" + amount;
    else if (net > 0)
        amount = "+" + amount;
    return fmt::format(fmt::runtime(Engine::Tr(ReminderText)), minutes, amount);
}

void SessionReminder::Update()
{
    auto main = Main::Instance();
    // Before the game is entered there is no session: the data is bound to no account yet.
    if (!main || !main->UserData || !main->UserData->IsBound())
        return;
    std::shared_ptr<Game::UserData> data = main->UserData;
    const auto& session = data->Session();
    int32_t interval = StoredMinutes();
    double played = session.PlaySeconds / 60;
    // Strictly after the time played: with interval 15, 47 minutes gives (3 + 1) * 15 = 60, and
    // exactly 45 also gives 60. Needs an interval above 0.
    auto nextDue = [&] { return (static_cast<int64_t>(std::floor(played / interval)) + 1) * interval; };
    // A new session, or another interval chosen: the next reminder is the interval's next multiple.
    bool sameSession = !m_session.owner_before(data) && !data.owner_before(m_session);
    if (!sameSession || interval != m_interval) {
        m_session = data;
        m_interval = interval;
        m_dueAt = interval > 0 ? nextDue() : 0;
    }
    if (interval <= 0 || played < static_cast<double>(m_dueAt))
        return;
    if (IsShown()) {
        m_dueAt = nextDue();
        return;
    }
    auto* manager = UIManager::Instance();
    // m_dueAt stays as it is here, so the next frame tries again.
    if (!manager || manager->IsMessageShown())
        return;
    // Counted from the time played, since a message may have held the reminder back: due at 30 but
    // opened at 47 with interval 15, it says 45.
    int64_t reached = static_cast<int64_t>(std::floor(played / interval)) * interval;
    m_dueAt = nextDue();
    if (auto* dialog = manager->LoadUIFormPathAsync<UIReminder>(UIConfig::ReminderUI, LoadMode::Additive))
        dialog->Show(Text(reached, session.Net()));
}

}
