/*
 * Builds the simulated platform's services over one storage and one script, and keeps the pointer
 * through which the game reaches them. When either login service reports that a login ended, the
 * age service drops its current player. Screens are passed on to the interactive login and the age
 * service, and the age rules read their time through Now, where a scripted clock wins over the one
 * given at construction.
 */
#include "platform/PlatformSdk.h"

#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/Time.h"

#include <cassert>
#include <chrono>

namespace Platform {

namespace {

PlatformSdk* installed = nullptr;

std::filesystem::path DataDirectoryOrDefault(std::filesystem::path dataDirectory)
{
    return dataDirectory.empty() ? Engine::Application::PersistentDataPath() : dataDirectory;
}

}

// Members are built in the order the class declares them, so the storage, script and accounts must
// stay declared ahead of the services that take them.
PlatformSdk::PlatformSdk(PlatformSettings settings, std::filesystem::path dataDirectory, LocalClock clock)
    : m_settings(std::move(settings))
    , m_clock(clock ? std::move(clock)
                    : LocalClock([] { return LocalDateTime::FromWallClock(Engine::Time::WallClockNow()); }))
    , m_storage(DataDirectoryOrDefault(std::move(dataDirectory)))
    , m_accounts(m_storage)
    , m_interactiveLogin(m_accounts, m_script, m_settings.platformName)
    , m_loginService(m_interactiveLogin, m_accounts, m_storage)
    , m_backendUserService(m_interactiveLogin, m_accounts, m_storage)
    , m_ageVerificationService(
          m_storage, m_script, PlayTimeRules(m_settings.holidays), [this] { return Now(); }, m_settings.platformName)
{
    // A save cut short by a crash leaves its temporary file; the record itself is whole. The writes
    // handed to the shared writer so far are finished first: their temporary files are not leftovers.
    Engine::BackgroundWriter::Shared().Wait();
    Engine::AtomicFile::RemoveLeftovers(m_storage.Folder());
    // The age read after a logout or another login must not be the previous player's.
    auto endPlayer = [this] { m_ageVerificationService.EndCurrentPlayer(); };
    m_loginService.SetLoginEndedHandler(endPlayer);
    m_backendUserService.SetLoginEndedHandler(endPlayer);
}

PlatformSdk::~PlatformSdk()
{
    // A platform destroyed after another was installed leaves the newer one in place.
    if (installed == this)
        installed = nullptr;
}

void PlatformSdk::SetScreens(IPlatformScreens* screens)
{
    m_screens = screens;
    m_interactiveLogin.SetScreens(screens);
    m_ageVerificationService.SetScreens(screens);
}

bool PlatformSdk::IsSheetUp() const
{
    return m_screens && m_screens->IsSheetUp();
}

LocalDateTime PlatformSdk::Now() const
{
    if (auto& anchor = m_script.Clock()) {
        // Cut to whole seconds: 90.7 seconds after the anchor, 90 are added.
        auto elapsed
            = std::chrono::duration_cast<std::chrono::seconds>(Engine::Time::WallClockNow() - anchor->wallClock);
        return anchor->local.AddCalendarSeconds(elapsed.count());
    }
    return m_clock();
}

void PlatformSdk::Update()
{
    m_ageVerificationService.Update();
}

PlatformSdk& PlatformSdk::Instance()
{
    assert(installed && "the program installs the platform before the game uses it");
    return *installed;
}

bool PlatformSdk::IsInstalled()
{
    return installed != nullptr;
}

// Keeps only the pointer, without taking ownership; null makes IsInstalled false again.
void PlatformSdk::Install(PlatformSdk* sdk)
{
    installed = sdk;
}

}
