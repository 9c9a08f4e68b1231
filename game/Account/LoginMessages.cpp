/*
 * Passes each text to the registered display, and writes it to the log as a warning when none is
 * set or the display returns false.
 */
#include "Account/LoginMessages.h"

#include "Account/ILoginMessages.h"
#include "engine/Runtime/Log.h"

namespace Account {

void LoginMessages::ShowMessage(const std::string& message)
{
    if (!m_display || !m_display->OpenMessage(message))
        Engine::Log::Warn("No message dialog to show: " + message);
}

void LoginMessages::ShowNotice(const std::string& notice)
{
    if (!m_display || !m_display->OpenNotice(notice))
        Engine::Log::Warn("No message dialog to show: " + notice);
}

}
