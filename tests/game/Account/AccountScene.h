#pragma once

#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "UI/UIManager.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"
#include "platform/PlatformFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace AccountTests {

// A platform over a fresh data folder, and a small scene with the registry,
// the UI manager and the account component, driven frame by frame. Records
// every announcement of the component with the game time it came at.
class AccountScene : public PlatformTests::PlatformFixture {
protected:
    struct Announcement {
        std::string what;
        float time;
        friend bool operator==(const Announcement& a, const Announcement& b) { return a.what == b.what; }
    };

    AccountScene()
    {
        Engine::Application::SetPersistentDataPath(dataDirectory);
        Restart();
        // No UI manager: the messages the component asks for reach the log instead.
        account = scene.CreateGameObject("AccountComponent").AddComponent<Account::AccountComponent>();
        scene.CreateGameObject("Core").AddComponent<Core::CoreComponent>();
        Listen();
    }

    void Listen()
    {
        account->accountStateChangeEvent.Add([this](Account::AccountLoginState state) {
            announcements.push_back(
                { state == Account::AccountLoginState::Logged ? "Logged" : "NotLogged", Engine::Time::GameTime() });
        });
        account->accountDataLoadedEvent.Add([this] {
            announcements.push_back({ "loaded", Engine::Time::GameTime() });
        });
    }

    std::vector<std::string> What() const
    {
        std::vector<std::string> list;
        for (auto& a : announcements)
            list.push_back(a.what);
        return list;
    }

    void Seconds(float seconds)
    {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        Frames(frames);
    }

    // Starts the component and lets the first check and the record load finish.
    void InitAccount(Account::Tap::TapConfigMode mode = Account::Tap::TapConfigMode::SimpleMode)
    {
        account->tapConfigMode = mode;
        account->Init();
        Frames(2);
    }

    // A login the platform keeps, as the previous run left it.
    void StoreLogin(Account::Tap::TapConfigMode mode, const std::string& nickname)
    {
        auto& platform = Restart();
        platform.GetScript().QueueLoginAs(nickname);
        auto settings = Platform::PlatformSettings::Defaults();
        if (mode == Account::Tap::TapConfigMode::SimpleMode) {
            platform.GetLoginService().Init(settings.clientId);
            Await(platform.GetLoginService().Login());
        } else {
            platform.GetBackendUserService().Init({ settings.clientId, settings.clientToken, settings.serverUrl,
                Platform::BackendRegion::MainlandChina });
            Await(platform.GetBackendUserService().LoginWithPlatformAccount());
        }
        Restart();
    }

    void WriteAccountFiles()
    {
        std::ofstream(dataDirectory / "NetAccountData.json") << R"({"Gold":50,"Physical":7,"AchieveDatas":[]})";
        std::ofstream(dataDirectory / "LocalAccountData.json") << R"({"SoundVolume":1})";
    }

    static constexpr const char* ShownPrefix = "No message dialog to show: ";

    std::vector<std::string> MessagesShown() const
    {
        std::vector<std::string> shown;
        for (auto& line : log) {
            if (line.starts_with(ShownPrefix))
                shown.push_back(line.substr(std::string(ShownPrefix).size()));
        }
        return shown;
    }

    Account::AccountComponent* account {};
    std::vector<Announcement> announcements;
};

}
