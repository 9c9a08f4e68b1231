#pragma once

#include "Account/AccountBean.h"
#include "Account/Statistics.h"
#include "Core/ParameterAttribute.h"

#include <memory>
#include <string>

namespace Game {

// The player's gold and stamina (Physical) as observable values. Both are
// floats and may hold fractions and negative values.
//
// Bound to an account record, every write (even of the value already held)
// is copied into the record's net half at once and marks the record dirty,
// so the account system saves it. The record is read only once, here.
//
// The statistics are counted here too, into the record's and into this
// session's (from entering the game, when the bound data is made, to the
// program's end): a round's bet and its win go in with the gold they move, so
// both reach the same save.
class UserData {
public:
    // Unbound: 1000 gold and 1000 stamina that are saved nowhere.
    UserData() = default;
    // Bound to `accountBean`, whose net half supplies the values. A record
    // without a net half gets a new-account one, so that the writes are kept.
    // A null record leaves the values unbound.
    explicit UserData(std::shared_ptr<Account::AccountBean> accountBean);

    Core::ParameterAttribute<float> Gold { 1000 };
    Core::ParameterAttribute<float> Physical { 1000 };

    // Right after the bet was taken from Gold.
    void RecordBet(const std::string& level, float bet);
    // Right after the win was added to Gold.
    void RecordWin(const std::string& level, float win);
    // Seconds of the game's clock. They change every frame, so they do not
    // mark the record for saving: they ride along with the next save.
    void AddPlayTime(double seconds);
    // Marks the record for saving when play time was added since its last save
    // was asked for (at the exit, which saves a marked record).
    void SavePlayTime();

    // The record's; unbound, ones saved nowhere.
    const Account::Statistics& Statistics() const { return *m_statistics; }
    const Account::Statistics& Session() const { return m_session; }
    // Bound to an account record: the game was entered with it.
    bool IsBound() const { return m_record != nullptr; }

private:
    void MarkDirty();

    std::shared_ptr<Account::AccountBean> m_record;
    std::shared_ptr<Account::Statistics> m_statistics { std::make_shared<Account::Statistics>() };
    Account::Statistics m_session;
    double m_unsavedPlaySeconds { 0 };
};

}
