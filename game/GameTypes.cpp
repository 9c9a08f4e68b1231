/*
 * Fills the engine's type registry with the game's own types in three groups: components, data
 * assets, and enums with the text of their values. One call does all of it; the function creates
 * no object and keeps no state of its own. Code that looks one of these types up through the
 * registry therefore needs this call to have run first. A new component, asset or enum of the same
 * kind is added by including its header and giving it a row in its group.
 */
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
#include "UI/AnimBlockUI.h"
#include "UI/Carousel/CarouselCell.h"
#include "UI/Carousel/CarouselController.h"
#include "UI/Carousel/CarouselDataConfig.h"
#include "UI/Carousel/CarouselPageDots.h"
#include "UI/Carousel/CarouselScrollView.h"
#include "UI/LoadMode.h"
#include "UI/LoadUI.h"
#include "UI/MaskType.h"
#include "UI/OpenUIButton.h"
#include "UI/ParameterUI.h"
#include "UI/PaytableView.h"
#include "UI/Scrolling/Scroller.h"
#include "UI/SessionReminder.h"
#include "UI/TarqUI/Cell.h"
#include "UI/TarqUI/ScrollView.h"
#include "UI/UIAchieve.h"
#include "UI/UIAutoCount.h"
#include "UI/UIComponent.h"
#include "UI/UIConfirm.h"
#include "UI/UIExit.h"
#include "UI/UIGame.h"
#include "UI/UILevel.h"
#include "UI/UIMagnification.h"
#include "UI/UIMain.h"
#include "UI/UIManager.h"
#include "UI/UIMask.h"
#include "UI/UIMessage.h"
#include "UI/UIPrivacy.h"
#include "UI/UIReminder.h"
#include "UI/UISetting.h"
#include "UI/UIStart.h"
#include "UI/UIStats.h"
#include "UI/UITransform.h"
#include "UI/WinCelebration.h"
#include "UIBack.h"
#include "engine/Serialization/TypeRegistry.h"

void RegisterGameTypes()
{
    using Engine::TypeRegistry;

    // Components first. The calls pass no text, so a component's name has to come from the class
    // itself, as the sound host does with ENGINE_COMPONENT(SoundComponent,
    // "Core.MusicAndSound.SoundComponent"). Renaming a C++ class changes the row here, but not the
    // string written in its macro.
    TypeRegistry::Register<Core::CoreComponent>();
    TypeRegistry::Register<Core::Asset::AssetComponent>();
    // Its base, FsmComponent, has no row: that class has a protected constructor and declares no
    // component name, so it exists only as the base of a host such as this one.
    TypeRegistry::Register<Core::Procedure::ProcedureComponent>();
    // SoundManager has no row either, as it is no component: the sound component makes one for
    // itself when it is constructed.
    TypeRegistry::Register<Core::MusicAndSound::SoundComponent>();
    TypeRegistry::Register<UI::UIManager>();
    TypeRegistry::Register<UI::UIComponent>();
    TypeRegistry::Register<UI::UIMask>();
    TypeRegistry::Register<UI::UIMessage>();
    TypeRegistry::Register<UI::PaytableView>();
    TypeRegistry::Register<UI::UIConfirm>();
    TypeRegistry::Register<UI::UIExit>();
    TypeRegistry::Register<UI::OpenUIButton>();
    TypeRegistry::Register<UI::LoadUI>();
    // UIBack, and further down Main and AnimBlockUI, sit in the global namespace, so they carry no
    // qualifier among their neighbours.
    TypeRegistry::Register<UIBack>();
    TypeRegistry::Register<Account::AccountComponent>();
    TypeRegistry::Register<Resource::GameResourceComponent>();
    TypeRegistry::Register<Achieve::AchieveComponent>();
    TypeRegistry::Register<Tool::GameTimerManager>();
    TypeRegistry::Register<Main>();
    TypeRegistry::Register<UI::UIPrivacy>();
    TypeRegistry::Register<UI::UIAchieve>();
    TypeRegistry::Register<UI::UIStats>();
    TypeRegistry::Register<UI::Scrolling::Scroller>();
    TypeRegistry::Register<UI::TarqUI::ScrollView>();
    // A different class from Carousel::CarouselCell below; both need their own row.
    TypeRegistry::Register<UI::TarqUI::Cell>();
    TypeRegistry::Register<UI::ParameterUI>();
    TypeRegistry::Register<UI::UITransform>();
    TypeRegistry::Register<UI::UIGame>();
    TypeRegistry::Register<UI::UIMagnification>();
    TypeRegistry::Register<AnimBlockUI>();
    TypeRegistry::Register<UI::UIAutoCount>();
    TypeRegistry::Register<UI::UIReminder>();
    TypeRegistry::Register<UI::SessionReminder>();
    TypeRegistry::Register<UI::WinCelebration>();
    TypeRegistry::Register<UI::UIStart>();
    TypeRegistry::Register<UI::UISetting>();
    TypeRegistry::Register<UI::UIMain>();
    TypeRegistry::Register<UI::UILevel>();
    TypeRegistry::Register<UI::Carousel::CarouselScrollView>();
    TypeRegistry::Register<UI::Carousel::CarouselCell>();
    TypeRegistry::Register<UI::Carousel::CarouselController>();
    TypeRegistry::Register<UI::Carousel::CarouselPageDots>();

    // Data assets take a separate call from components. ItemsData, for one, derives from
    // Engine::Asset and carries its name in TypeName, "Game.ItemsData". The ItemData entries
    // inside it are plain structs reached through its Reflect, so they need no row.
    TypeRegistry::RegisterAsset<Game::ItemsData>();
    TypeRegistry::RegisterAsset<Level::LevelConfig>();
    TypeRegistry::RegisterAsset<Level::LevelsConfig>();
    TypeRegistry::RegisterAsset<UI::Carousel::CarouselDataConfig>();
    TypeRegistry::RegisterAsset<Achieve::AchievesScriptableObject>();
    TypeRegistry::RegisterAsset<Achieve::AchieveListenDataScriptableObject>();

    // Enums come last, and here the text is given by hand, because C++ cannot supply the name of
    // an enumerator by itself. Each row pairs a string with a value, so renaming an enumerator
    // leaves its string as it was, and an enumerator added to the enum has no text here until it
    // gets a row.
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
    // The enum's name is spelled "Carouse", without the l, unlike the Carousel namespace around
    // it; the rows have to follow that spelling to compile.
    TypeRegistry::RegisterEnum<UI::Carousel::CarouseClickType>({
        { "UI", UI::Carousel::CarouseClickType::UI },
        { "Url", UI::Carousel::CarouseClickType::Url },
    });
    TypeRegistry::RegisterEnum<UI::Scrolling::ScrollDirection>({
        { "Vertical", UI::Scrolling::ScrollDirection::Vertical },
        { "Horizontal", UI::Scrolling::ScrollDirection::Horizontal },
    });
    TypeRegistry::RegisterEnum<UI::Scrolling::MovementType>({
        { "Unrestricted", UI::Scrolling::MovementType::Unrestricted },
        { "Elastic", UI::Scrolling::MovementType::Elastic },
        { "Clamped", UI::Scrolling::MovementType::Clamped },
    });
    // The longest table: Linear, then the same ten curves three times, as In, Out and InOut, which
    // makes 31 rows. Within each block the curves run alphabetically from Back to Sine, so a
    // missing one shows up when the blocks are compared. A new curve takes three rows, one in each
    // block.
    TypeRegistry::RegisterEnum<UI::Scrolling::Ease>({
        { "Linear", UI::Scrolling::Ease::Linear },
        { "InBack", UI::Scrolling::Ease::InBack },
        { "InBounce", UI::Scrolling::Ease::InBounce },
        { "InCirc", UI::Scrolling::Ease::InCirc },
        { "InCubic", UI::Scrolling::Ease::InCubic },
        { "InElastic", UI::Scrolling::Ease::InElastic },
        { "InExpo", UI::Scrolling::Ease::InExpo },
        { "InQuad", UI::Scrolling::Ease::InQuad },
        { "InQuart", UI::Scrolling::Ease::InQuart },
        { "InQuint", UI::Scrolling::Ease::InQuint },
        { "InSine", UI::Scrolling::Ease::InSine },
        { "OutBack", UI::Scrolling::Ease::OutBack },
        { "OutBounce", UI::Scrolling::Ease::OutBounce },
        { "OutCirc", UI::Scrolling::Ease::OutCirc },
        { "OutCubic", UI::Scrolling::Ease::OutCubic },
        { "OutElastic", UI::Scrolling::Ease::OutElastic },
        { "OutExpo", UI::Scrolling::Ease::OutExpo },
        { "OutQuad", UI::Scrolling::Ease::OutQuad },
        { "OutQuart", UI::Scrolling::Ease::OutQuart },
        { "OutQuint", UI::Scrolling::Ease::OutQuint },
        { "OutSine", UI::Scrolling::Ease::OutSine },
        { "InOutBack", UI::Scrolling::Ease::InOutBack },
        { "InOutBounce", UI::Scrolling::Ease::InOutBounce },
        { "InOutCirc", UI::Scrolling::Ease::InOutCirc },
        { "InOutCubic", UI::Scrolling::Ease::InOutCubic },
        { "InOutElastic", UI::Scrolling::Ease::InOutElastic },
        { "InOutExpo", UI::Scrolling::Ease::InOutExpo },
        { "InOutQuad", UI::Scrolling::Ease::InOutQuad },
        { "InOutQuart", UI::Scrolling::Ease::InOutQuart },
        { "InOutQuint", UI::Scrolling::Ease::InOutQuint },
        { "InOutSine", UI::Scrolling::Ease::InOutSine },
    });
}
