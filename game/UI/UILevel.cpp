#include "UI/UILevel.h"

#include "Main.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Button.h"

#include <string>

namespace UI {

void UILevel::Start()
{
    Engine::GameObject* entryTemplate = levelGameObject.Get();
    auto main = Main::Instance();
    if (entryTemplate && main && main->levelsConfig) {
        // A copy of the list: nothing that a click handler does may change what is being walked.
        auto configs = main->levelsConfig->levelConfigs;
        for (const auto& level : configs) {
            if (!level)
                continue;
            Engine::GameObject* entry = entryTemplate;
            if (!levels.empty()) {
                entry = &Engine::Instantiate(*entryTemplate, entryTemplate->Parent());
                // Scripts click entries by name: the template keeps its own, copies add their index.
                entry->SetName(entryTemplate->Name() + std::to_string(levels.size()));
            }
            LevelItem item;
            item.Owner = entry;
            item.Init();
            item.Updata(*level);
            auto* button = entry->GetComponent<Engine::Button>();
            if (!button)
                button = entry->AddComponent<Engine::Button>();
            button->onClick.AddListener([level] { OpenLevel(level); });
            levels.push_back(item);
        }
    }
    if (scrollRect)
        scrollRect->LayoutContentNow();
}

void UILevel::OpenLevel(const std::shared_ptr<Level::LevelConfig>& level)
{
    if (auto main = Main::Instance())
        main->SetLevel(level);
    if (auto* manager = UIManager::Instance())
        manager->LoadUIFormPathAsync<UIComponent>(UIConfig::GameUI, true, MaskType::Transparent, LoadMode::Single);
}

}
