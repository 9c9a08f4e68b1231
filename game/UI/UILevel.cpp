#include "UI/UILevel.h"

#include "Main.h"
#include "UI/UIComponent.h"
#include "UI/UIConfig.h"
#include "UI/UIManager.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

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
            FitHeightToDescription(item);
            auto* button = entry->GetComponent<Engine::Button>();
            if (!button)
                button = entry->AddComponent<Engine::Button>();
            button->onClick.AddListener(Engine::Bind(this, &UILevel::OpenLevel, level));
            levels.push_back(item);
        }
    }
    if (scrollRect)
        scrollRect->LayoutContentNow();
    m_languageChanged = Engine::Language::Changed().Subscribe(Engine::Bind(this, &UILevel::ShowPictures));
}

void UILevel::ShowPictures()
{
    for (auto& item : levels)
        item.ShowPicture();
}

void UILevel::FitHeightToDescription(const LevelItem& item)
{
    auto* describe = item.Describe ? dynamic_cast<Engine::RectTransform*>(&item.Describe->transform()) : nullptr;
    auto* entry = item.Owner ? dynamic_cast<Engine::RectTransform*>(&item.Owner->transform()) : nullptr;
    if (!describe || !entry)
        return;
    // Levels list from four to eight lines of symbols; an entry grows by what its text needs beyond the
    // authored box, never shrinks below it.
    float overflow = item.Describe->Layout().Height() - describe->Size().y;
    if (overflow <= 0)
        return;
    describe->SetSize({ describe->Size().x, describe->Size().y + overflow });
    entry->SetSize({ entry->Size().x, entry->Size().y + overflow });
}

void UILevel::OpenLevel(const std::shared_ptr<Level::LevelConfig>& level)
{
    if (auto main = Main::Instance())
        main->SetLevel(level);
    if (auto* manager = UIManager::Instance())
        manager->LoadUIFormPathAsync<UIComponent>(UIConfig::GameUI, true, MaskType::Transparent, LoadMode::Single);
}

}
