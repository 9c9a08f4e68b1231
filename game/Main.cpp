#include "Main.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"

#include <utility>

void Main::Awake()
{
    if (!_main)
        _main = this;
    else if (_main.Get() != this)
        Engine::Destroy(&gameObject());

    ReplaceUserData(std::make_shared<Game::UserData>());
}

void Main::Update()
{
    if (UserData)
        UserData->AddPlayTime(Engine::Time::UnscaledDeltaTime());
}

void Main::OnDestroy()
{
    if (UserData)
        UserData->SavePlayTime();
}

void Main::SetUserData(std::shared_ptr<Account::AccountBean> accountBean)
{
    ReplaceUserData(std::make_shared<Game::UserData>(std::move(accountBean)));
}

void Main::ReplaceUserData(std::shared_ptr<Game::UserData> userData)
{
    // Kept until the listeners have moved on: one of them may still be writing the old values.
    auto old = std::exchange(UserData, std::move(userData));
    onUserDataReplaced.Invoke();
}

void Main::SetLevel(std::shared_ptr<Level::LevelConfig> levelConfig)
{
    if (!levelConfig)
        return;
    Main& target = _main ? *_main : *this;
    target.itemData = levelConfig->itemsData;
    target.magnification = levelConfig->magnification;
    target.m_CurrentLevel = std::move(levelConfig);
}
