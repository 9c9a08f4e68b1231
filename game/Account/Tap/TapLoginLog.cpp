/*
 * Formats the log lines shared by the login adapters. The platform name is read from the installed
 * platform's settings on each call, so the platform has to be installed first.
 */
#include "Account/Tap/TapLoginLog.h"

#include "engine/Runtime/Log.h"
#include "platform/PlatformError.h"
#include "platform/PlatformSdk.h"

#include <fmt/format.h>

namespace Account::Tap {

std::string TapLoginLog::PlatformName()
{
    return Platform::PlatformSdk::Instance().Settings().platformName;
}

void TapLoginLog::LoginFailed(const Platform::PlatformError& error)
{
    Engine::Log::Write(fmt::format("encounter exception:{0} message:{1}", error.code, error.message));
    // A cancelled login gets both lines, other errors only the one above.
    if (error.code == Platform::PlatformError::Cancelled)
        Engine::Log::Write("登录取消");
}

void TapLoginLog::VerificationResult(int code, const std::string& message)
{
    Engine::Log::Write(fmt::format("code: {0} error Message: {1}", code, message));
}

}
