#include "Main.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/Scene.h"

#include <algorithm>
#include <utility>

void Main::Awake()
{
    // Once the first Main is destroyed, the next one created takes its place.
    if (!_main)
        _main = this;
    else if (_main.Get() != this)
        Engine::Destroy(&gameObject());

    ReplaceUserData(std::make_shared<Game::UserData>());
}

void Main::Update()
{
    // A frame after the machine slept would count the sleep: at most the longest step the game simulates.
    if (UserData)
        UserData->AddPlayTime(std::min(Engine::Time::UnscaledDeltaTime(), Engine::Time::MaximumDeltaTime()));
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
    // Moved last, because the two lines above still read through the pointer.
    target.m_CurrentLevel = std::move(levelConfig);
}
