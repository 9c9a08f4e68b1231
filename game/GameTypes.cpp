#include "GameTypes.h"

#include "Account/AccountComponent.h"
#include "Account/Tap/TapConfigMode.h"
#include "Achieve/AchieveComponent.h"
#include "Achieve/AchieveListenDataScriptableObject.h"
#include "Achieve/AchievesScriptableObject.h"
#include "Core/Asset/AssetComponent.h"
#include "Core/CoreComponent.h"
#include "Core/MusicAndSound/SoundComponent.h"
#include "Core/Procedure/ProcedureComponent.h"
#include "Game/ItemsData.h"
#include "Level/LevelConfig.h"
#include "Level/LevelsConfig.h"
#include "Main.h"
#include "Resource/GameResourceComponent.h"
#include "Tool/GameTimerManager.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "UI/LoadMode.h"
#include "UI/LoadUI.h"
#include "UI/MaskType.h"
#include "UI/OpenUIButton.h"
#include "UI/UIComponent.h"
#include "UI/UIExit.h"
#include "UI/UIManager.h"
#include "UI/UIMask.h"
#include "UI/UIMessage.h"
#include "UI/UIPrivacy.h"
#include "UI/UISetting.h"
#include "UI/UIStart.h"
#include "UIBack.h"

#include "engine/Serialization/TypeRegistry.h"

void RegisterGameTypes()
{
    using Engine::TypeRegistry;

    TypeRegistry::Register<Core::CoreComponent>();
    TypeRegistry::Register<Core::Asset::AssetComponent>();
    TypeRegistry::Register<Core::Procedure::ProcedureComponent>();
    TypeRegistry::Register<Core::MusicAndSound::SoundComponent>();
    TypeRegistry::Register<UI::UIManager>();
    TypeRegistry::Register<UI::UIComponent>();
    TypeRegistry::Register<UI::UIMask>();
    TypeRegistry::Register<UI::UIMessage>();
    TypeRegistry::Register<UI::UIExit>();
    TypeRegistry::Register<UI::OpenUIButton>();
    TypeRegistry::Register<UI::LoadUI>();
    TypeRegistry::Register<UIBack>();
    TypeRegistry::Register<Account::AccountComponent>();
    TypeRegistry::Register<Resource::GameResourceComponent>();
    TypeRegistry::Register<Achieve::AchieveComponent>();
    TypeRegistry::Register<Tool::GameTimerManager>();
    TypeRegistry::Register<Main>();
    TypeRegistry::Register<UI::UIPrivacy>();
    TypeRegistry::Register<UI::UIStart>();
    TypeRegistry::Register<UI::UISetting>();

    TypeRegistry::RegisterAsset<Game::ItemsData>();
    TypeRegistry::RegisterAsset<Level::LevelConfig>();
    TypeRegistry::RegisterAsset<Level::LevelsConfig>();
    TypeRegistry::RegisterAsset<UI::Carousel::CarouselDataConfig>();
    TypeRegistry::RegisterAsset<Achieve::AchievesScriptableObject>();
    TypeRegistry::RegisterAsset<Achieve::AchieveListenDataScriptableObject>();

    TypeRegistry::RegisterEnum<Core::Asset::AssetLoadType>({
        { "EditorSimulateMode", Core::Asset::AssetLoadType::EditorSimulateMode },
        { "OfflinePlayMode", Core::Asset::AssetLoadType::OfflinePlayMode },
        { "HostPlayMode", Core::Asset::AssetLoadType::HostPlayMode },
    });
    TypeRegistry::RegisterEnum<Account::Tap::TapConfigMode>({
        { "TDSUserMode", Account::Tap::TapConfigMode::TDSUserMode },
        { "SimpleMode", Account::Tap::TapConfigMode::SimpleMode },
    });
    TypeRegistry::RegisterEnum<UI::LoadMode>({
        { "Additive", UI::LoadMode::Additive },
        { "Single", UI::LoadMode::Single },
    });
    TypeRegistry::RegisterEnum<UI::MaskType>({
        { "Opaque", UI::MaskType::Opaque },
        { "Translucent", UI::MaskType::Translucent },
        { "Transparent", UI::MaskType::Transparent },
    });
    TypeRegistry::RegisterEnum<UI::Carousel::CarouseClickType>({
        { "UI", UI::Carousel::CarouseClickType::UI },
        { "Url", UI::Carousel::CarouseClickType::Url },
    });
}
