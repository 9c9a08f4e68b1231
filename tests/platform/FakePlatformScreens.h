/*
 * Stands in for the player in platform tests: it keeps each request for a sheet together with the
 * newest answer function, and the test calls that function with the player's choice. The returned
 * text is the platform's message for the sheet, empty when there is no complaint.
 */
#pragma once

#include "platform/IPlatformScreens.h"

#include <optional>
#include <string>
#include <vector>

namespace PlatformTests {

// Records what the platform shows and answers as the player would.
class FakePlatformScreens : public Platform::IPlatformScreens {
public:
    void ShowLoginSheet(const Platform::LoginSheetRequest& request, LoginAnswer answer) override
    {
        loginRequests.push_back(request);
        // Replaces the answer of an earlier sheet but stays after use, so a test can try again
        // after a refusal or answer a sheet that is already done.
        m_loginAnswer = std::move(answer);
    }
    void ShowRealNameSheet(const Platform::RealNameSheetRequest& request, RealNameAnswer answer) override
    {
        realNameRequests.push_back(request);
        m_realNameAnswer = std::move(answer);
    }
    // Leaves the answer function in place, so an answer after hiding still reaches the platform.
    void HideRealNameSheet() override { ++realNameHides; }

    std::string PickAccount(const std::string& openid)
    {
        return m_loginAnswer({ Platform::LoginSheetAction::PickAccount, openid, {} });
    }
    std::string CreateAccount(const std::string& nickname)
    {
        return m_loginAnswer({ Platform::LoginSheetAction::CreateAccount, {}, nickname });
    }
    std::string CancelLogin() { return m_loginAnswer({ Platform::LoginSheetAction::Cancel, {}, {} }); }

    std::string SubmitRealName(std::string name, int year, int month, int day)
    {
        return m_realNameAnswer({ Platform::RealNameSheetAction::Submit, { std::move(name), year, month, day } });
    }
    std::string PressRealName(Platform::RealNameSheetAction action) { return m_realNameAnswer({ action, {} }); }

    std::vector<Platform::LoginSheetRequest> loginRequests;
    std::vector<Platform::RealNameSheetRequest> realNameRequests;
    int realNameHides { 0 };

private:
    LoginAnswer m_loginAnswer;
    RealNameAnswer m_realNameAnswer;
};

}
