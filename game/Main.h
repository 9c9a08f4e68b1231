#pragma once

#include "Account/AccountBean.h"
#include "Game/GameEvents.h"
#include "Game/ItemsData.h"
#include "Game/UserData.h"
#include "Level/LevelConfig.h"
#include "Level/LevelsConfig.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"
#include "engine/Serialization/Fields.h"

#include <memory>

// The one global object of the running game: the player's gold and stamina,
// the levels, the banner entries and the current level with its items and
// default bet. The first Main created is the singleton; a later one destroys
// its own object when it is created.
class Main : public Engine::Behaviour {
    ENGINE_COMPONENT(Main, "Main")

public:
    // The singleton, or none before the first Main was created (or after it
    // was destroyed). Never creates one.
    static Engine::Ref<Main> Instance() { return _main; }

    // Item set of the current level; the scene supplies the first one.
    std::shared_ptr<Game::ItemsData> itemData;
    // Never null. Shared so that code in the middle of a write can hold the
    // values it writes while a listener replaces them.
    std::shared_ptr<Game::UserData> UserData { std::make_shared<Game::UserData>() };
    // Raised once UserData was replaced: who followed the old values follows the new ones.
    Engine::Event<> onUserDataReplaced;
    // Rounds, wins and exchanges, for listeners that do not hold the screens.
    Game::GameEvents gameEvents;
    std::shared_ptr<Level::LevelsConfig> levelsConfig;
    std::shared_ptr<UI::Carousel::CarouselDataConfig> carouselDataConfig;
    // Default bet multiplier of the current level.
    float magnification { 1 };

    // Replaces UserData with one bound to `accountBean` and announces it.
    // Listeners of the old values are not carried over.
    void SetUserData(std::shared_ptr<Account::AccountBean> accountBean);
    // Makes `levelConfig` the current level of the singleton, whichever Main
    // it is called on (this one when there is no singleton). Null is ignored.
    void SetLevel(std::shared_ptr<Level::LevelConfig> levelConfig);
    // None until a level was chosen.
    std::shared_ptr<Level::LevelConfig> GetLevel() const { return m_CurrentLevel; }

    void Reflect(Engine::Fields& f)
    {
        f("itemData", itemData);
        f("levelsConfig", levelsConfig);
        f("carouselDataConfig", carouselDataConfig);
        f("magnification", magnification);
    }

protected:
    void Awake() override;
    // Counts the game's clock into the statistics' play time.
    void Update() override;
    // The play time since its last save goes with the save at exit.
    void OnDestroy() override;

private:
    void ReplaceUserData(std::shared_ptr<Game::UserData> userData);

    static inline Engine::Ref<Main> _main;

    std::shared_ptr<Level::LevelConfig> m_CurrentLevel;
};
