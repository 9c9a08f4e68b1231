/*
 * Ties the observable gold and stamina to an account record through two listeners, and counts each
 * bet, win and second twice: in the record's statistics and in the session's.
 */
#include "Game/UserData.h"

#include <utility>

namespace Game {

UserData::UserData(std::shared_ptr<Account::AccountBean> accountBean)
{
    // Unbound, the default statistics object stays in place, so the recording methods work without
    // a record.
    if (!accountBean)
        return;
    if (!accountBean->NetData)
        accountBean->NetData = std::make_shared<Account::NetAccountData>();
    if (!accountBean->StatisticsData)
        accountBean->StatisticsData = std::make_shared<Account::Statistics>();
    m_record = accountBean;
    m_statistics = accountBean->StatisticsData;

    // No listener exists yet, so these writes go nowhere.
    Gold.SetValue(accountBean->NetData->Gold);
    Physical.SetValue(accountBean->NetData->Physical);

    Gold.OnValueChange.Add([record = accountBean](float value) {
        if (record->NetData)
            record->NetData->Gold = value;
        record->isDirty = true;
    });
    // The last use of accountBean, so it may be moved; each listener shares ownership and keeps
    // the record alive.
    Physical.OnValueChange.Add([record = std::move(accountBean)](float value) {
        if (record->NetData)
            record->NetData->Physical = value;
        record->isDirty = true;
    });
}

void UserData::MarkDirty()
{
    // The coming save carries the play time too, so none is left waiting.
    m_unsavedPlaySeconds = 0;
    if (m_record)
        m_record->isDirty = true;
}

void UserData::RecordBet(const std::string& level, float bet)
{
    m_statistics->RecordBet(level, bet);
    m_session.RecordBet(level, bet);
    MarkDirty();
}

void UserData::RecordWin(const std::string& level, float win)
{
    // Written as a negation so that NaN is turned away along with zero and losses.
    if (!(win > 0))
        return;
    m_statistics->RecordWin(level, win);
    m_session.RecordWin(level, win);
    MarkDirty();
}

void UserData::AddPlayTime(double seconds)
{
    m_statistics->AddPlayTime(seconds);
    m_session.AddPlayTime(seconds);
    m_unsavedPlaySeconds += seconds > 0 ? seconds : 0;
}

void UserData::SavePlayTime()
{
    if (m_unsavedPlaySeconds > 0)
        MarkDirty();
}

}
