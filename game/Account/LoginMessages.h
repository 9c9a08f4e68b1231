#pragma once

#include <string>

namespace Account {

class ILoginMessages;

// Where the account folder's messages to the player go: the display the
// service registry hands in, else the log.
class LoginMessages {
public:
    // Null sends every message to the log. The display outlives its use here.
    static void SetDisplay(ILoginMessages* display) { m_display = display; }

    static void ShowMessage(const std::string& message);
    static void ShowNotice(const std::string& notice);

private:
    static inline ILoginMessages* m_display { nullptr };
};

}
