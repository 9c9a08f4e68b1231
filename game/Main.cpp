#include "Main.h"

#include "engine/Scene/Scene.h"

#include <utility>

void Main::Awake()
{
    if (!_main)
        _main = this;
    else if (_main.Get() != this)
        Engine::Destroy(&gameObject());

    UserData = std::make_shared<Game::UserData>();
}

void Main::SetUserData(std::shared_ptr<Account::AccountBean> accountBean)
{
    UserData = std::make_shared<Game::UserData>(std::move(accountBean));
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
