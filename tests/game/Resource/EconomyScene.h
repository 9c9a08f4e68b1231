/*
 * Gives the economy tests a small live scene and helpers to read its state. The constructor fixes
 * the clock and builds the components; a test then makes an account with NewAccount and hands it
 * to EnterGame, which creates the resource system. From there the test moves time with the player
 * and compares the live values in Main with the account record kept here.
 */
#pragma once

#include "Account/AccountBean.h"
#include "Account/AccountComponent.h"
#include "Core/CoreComponent.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "Resource/ResourceSystem.h"
#include "engine/LocalTime.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

// The scene parts the economy needs: the registry, the account component, the
// resource component and Main, loaded together under one root as a scene load
// does, on a virtual clock that starts at a fixed instant in Berlin.
struct EconomyScene : testing::Test {
    EconomyScene()
    {
        Engine::Time::Reset();
        Engine::Time::SetWallClockStart(UtcInstant(2024, 6, 15, 10, 0, 0));
        m_logListener = Engine::Log::AddListener([this](std::string_view line) { logLines.emplace_back(line); });
        // Kept inactive while the parts are added, so that they come alive together and not one by
        // one.
        root.SetActive(false);
        scene.CreateGameObject("Core", &root).AddComponent<Core::CoreComponent>();
        account = scene.CreateGameObject("AccountComponent", &root).AddComponent<Account::AccountComponent>();
        resource
            = scene.CreateGameObject("GameResourceComponent", &root).AddComponent<Resource::GameResourceComponent>();
        main = scene.CreateGameObject("Main", &root).AddComponent<Main>();
        root.SetActive(true);
    }
    // The listener captures this, so it has to go before logLines is destroyed; a destructor's
    // body runs ahead of the members' own.
    ~EconomyScene() override { Engine::Log::RemoveListener(m_logListener); }

    // A time of 0 stands for an account that has never recovered: Init starts a full cycle and
    // grants nothing for time away.
    static std::shared_ptr<Account::AccountBean> NewAccount(
        float gold = 1000, float physical = 1000, int64_t lastRecoverPhysicalTime = 0)
    {
        auto bean = std::make_shared<Account::AccountBean>();
        bean->LocalData = std::make_shared<Account::LocalAccountData>();
        bean->LocalData->LastRecoverPhysicalTime = lastRecoverPhysicalTime;
        bean->NetData = std::make_shared<Account::NetAccountData>();
        bean->NetData->Gold = gold;
        bean->NetData->Physical = physical;
        return bean;
    }

    // What the login and game procedures do on entering the game.
    void EnterGame(std::shared_ptr<Account::AccountBean> bean)
    {
        record = bean;
        account->accountSystem.AdoptAccountData(bean);
        Main::Instance()->SetUserData(bean);
        // Comes last, because a system created without an account record does not recover stamina.
        resource->Init();
    }

    // Valid only after Init; before it the component holds no system to dereference.
    Resource::IResourceSystem& System() const { return *resource->GetResourceSystem(); }
    float Stamina() const { return Main::Instance()->UserData->Physical.Value(); }
    int64_t StoredInstant() const { return record->LocalData->LastRecoverPhysicalTime; }
    int64_t FileTimeSecondsAgo(double seconds) const
    {
        return FileTimeOf(Engine::Time::WallClockNow() - Seconds(seconds));
    }
    bool Logged(const std::string& line) const
    {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }

    // Declared first, so the zone is set before the scene is built and restored after it is gone.
    ScopedTimeZone timeZone { "Europe/Berlin" };
    Engine::Scene scene;
    Engine::Player player { scene };
    Engine::GameObject& root { scene.CreateGameObject("Scene") };
    Account::AccountComponent* account {};
    Resource::GameResourceComponent* resource {};
    Main* main {};
    std::shared_ptr<Account::AccountBean> record;
    std::vector<std::string> logLines;

private:
    int m_logListener { 0 };
};

}
