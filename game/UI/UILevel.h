#pragma once

#include "Level/LevelConfig.h"
#include "UI/LevelItem.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/ScrollRect.h"

#include <memory>
#include <vector>

namespace UI {

// The menu's level list. When it first becomes active it fills itself from
// the levels of Main: the template entry shows the first level and copies of
// it, placed after it, show the others in order. A click on an entry makes
// its level the current one and opens the game screen in place of every
// open form. Built once: levels added later are not shown. An entry grows
// to fit its level's description.
class UILevel : public Engine::Behaviour {
    ENGINE_COMPONENT(UILevel, "UI.UILevel")
public:
    // The template entry, inside the list's content; itself the first level's entry.
    Engine::Ref<Engine::GameObject> levelGameObject;
    // The entries made, in level order.
    std::vector<LevelItem> levels;
    Engine::Ref<Engine::ScrollRect> scrollRect;

    void Reflect(Engine::Fields& f)
    {
        f("levelGameObject", levelGameObject);
        f("scrollRect", scrollRect);
    }

protected:
    void Start() override;

private:
    static void FitHeightToDescription(const LevelItem& item);
    void OpenLevel(const std::shared_ptr<Level::LevelConfig>& level);
    void ShowPictures();

    Engine::Subscription m_languageChanged;
};

}
