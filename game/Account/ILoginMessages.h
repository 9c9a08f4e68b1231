#pragma once

#include <string>

namespace Account {

// The dialogs that the login and the entry check show the player. The game's
// UI shows them; the account folder knows no more of it than this.
class ILoginMessages {
public:
    virtual ~ILoginMessages() = default;

    // Each returns false when there is no dialog to show the text in.
    virtual bool OpenMessage(const std::string& message) = 0;
    virtual bool OpenNotice(const std::string& notice) = 0;
};

}
