/*
 * Turns the path in a banner entry into an open form, or into a warning and false. The allow-list
 * is checked first; after it the exchange screen goes through its own opener and the other two
 * through the UI manager.
 */
#include "UI/Carousel/BannerForms.h"

#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "UI/UITransform.h"
#include "engine/Runtime/Log.h"

namespace UI::Carousel {

namespace {

// The menu's achievement button names the same path.
const std::string AchieveUI = "Assets/UI/AchieveUI.prefab";

void Refuse(const std::string& path, const std::string& why)
{
    Engine::Log::Warn("Cannot open the banner's form \"" + path + "\": " + why);
}

}

bool BannerForms::CanOpen(const std::string& path)
{
    return path == UIConfig::TransformUI || path == UIConfig::SettingUI || path == AchieveUI;
}

bool BannerForms::Open(const std::string& path)
{
    if (!CanOpen(path)) {
        Refuse(path, "a banner opens only the exchange screen, the settings and the achievements");
        return false;
    }
    // The exchange screen needs a mode as well as a path. A null form becomes false here, with no
    // warning from this class.
    if (path == UIConfig::TransformUI)
        return UITransform::Open(UITransform::GoldMode) != nullptr;
    auto* manager = UIManager::Instance();
    if (!manager) {
        Refuse(path, "there is no UI manager");
        return false;
    }
    manager->LoadUIFormPathAsync<UIComponent>(path, true, MaskType::Transparent, LoadMode::Additive);
    return true;
}

}
