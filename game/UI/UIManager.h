#pragma once

#include "Game/ItemData.h"
#include "UI/IUIManager.h"
#include "UI/LoadMode.h"
#include "UI/MaskType.h"
#include "UI/UIComponent.h"
#include "engine/Runtime/Event.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace UI {

class UIMessage;

// The one manager of the game's forms. Forms live under the scene's root
// object "UI"; forms opened by path are cached, one per path, and only ever
// hidden, never destroyed. The stacked forms draw in stack order: the form at
// depth k from the bottom has sorting order k and child position k.
//
// A second manager in the scene removes its own object when it wakes; the
// first stays the instance.
class UIManager : public Engine::Behaviour, public IUIManager {
    ENGINE_COMPONENT(UIManager, "UI.UIManager")
public:
    static UIManager* Instance() { return _instance.Get(); }

    using IUIManager::CloseUI;
    using IUIManager::InstantiateUI;
    using IUIManager::LoadUIFormPathAsync;

    void PreLoadUIFormPath(const std::string& path) override;
    UIComponent& OpenFormFromPath(
        const std::string& path, bool enableMask, MaskType maskType, LoadMode loadMode) override;
    UIComponent& OpenFormFromTemplate(
        const Engine::GameObject& templateRoot, bool enableMask, MaskType maskType, LoadMode loadMode) override;
    void CloseUI(UIComponent* ui) override;
    UIComponent* GetTopUI() override;
    void CloseTopUI() override;

    // Opens the message dialog: one cached dialog, on the stack at most once. A
    // message while it is shown replaces the text and brings it to the front.
    void OpenMessageUI(const std::string& message);
    // The message with the symbols' pictures and what three of each pay at `bet` under it.
    void OpenMessageUI(const std::string& message, const std::vector<Game::ItemData>& items, float bet);
    // Opens the message dialog with a notice that later messages show below
    // instead of replacing, until the player closes the dialog; forms opened
    // meanwhile open below it.
    void OpenNoticeUI(const std::string& notice);
    void OpenSettingUI();
    // The message dialog is on screen.
    bool IsMessageShown() const;

    // The stacked forms, bottom first; a form may stand there more than once.
    std::vector<UIComponent*> Stack() const;
    // The form cached under `path`, shown or hidden; null if never opened.
    UIComponent* CachedForm(const std::string& path) const;
    Engine::GameObject* UiRoot() const { return _uiGo.Get(); }

    // Raised whenever a form opens, comes to the front or closes, before the frame draws.
    Engine::Event<> onStackChanged;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OpenExitUI();
    // The message dialog, shown and on top: the shown one brought to the front, else opened.
    UIMessage* ShowMessageDialog();
    // The notice the message dialog shows; empty when it shows none or is closed.
    std::string ShownNotice() const;
    // A notice shown before `opened` stays above it, opened again if the load mode closed it.
    void KeepNoticeOnTop(const std::string& notice, UIComponent& opened);
    void DoLoadMode(LoadMode loadMode);
    void ClearUI();
    void UpdateUI();
    // Forms destroyed behind the manager's back leave the stack.
    void DropDestroyedForms();
    Engine::GameObject& UiRootForForms();
    // Places a copy of the mask under `form`, behind all of its content.
    Engine::GameObject& PlaceMask(UIComponent& form, bool enableMask);

    std::map<std::string, Engine::Ref<UIComponent>> _uiCachePool;
    std::vector<Engine::Ref<UIComponent>> _uiStack;
    static inline Engine::Ref<UIManager> _instance;
    Engine::Ref<Engine::GameObject> _uiGo;
};

}
