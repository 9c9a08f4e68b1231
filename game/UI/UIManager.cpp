/*
 * Keeps the open forms on a stack whose order decides what is drawn on top and what the back key
 * closes. Opening a form applies the load mode, takes the form from the cache or instantiates it
 * under the UI root, pushes it and renumbers the stack through UpdateUI. Closing hides the form
 * and removes one entry. A notice in the message dialog is read before each opening and put back
 * on top afterwards. References in the stack and the cache can go dead, so dead entries are
 * dropped or skipped before use.
 */
#include "UI/UIManager.h"

#include "Core/Asset/AssetManager.h"
#include "UI/UIConfig.h"
#include "UI/UIMask.h"
#include "UI/UIMessage.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Input.h"
#include "engine/UI/Text.h"
#include "platform/PlatformSdk.h"

#include <algorithm>

namespace UI {

using Core::Asset::AssetManager;

void UIManager::Awake()
{
    UiRootForForms();
    if (_instance) {
        Engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
}

void UIManager::OnDestroy()
{
    // A duplicate removed in Awake also gets here, and must not clear the first manager's
    // registration.
    if (_instance.Get() == this)
        _instance.Reset();
}

void UIManager::Update()
{
    // A platform sheet over the game answers the back key itself.
    if (Engine::Input::GetKeyUp(Engine::Input::EscapeKey)
        && !(Platform::PlatformSdk::IsInstalled() && Platform::PlatformSdk::Instance().IsSheetUp()))
        CloseTopUI();
}

Engine::GameObject& UIManager::UiRootForForms()
{
    // Once the root is known the scene is not searched again; if it has been destroyed, it is
    // found or created anew.
    if (auto* root = _uiGo.Get())
        return *root;
    Engine::Scene& scene = *gameObject().GetScene();
    Engine::GameObject* root = scene.Find("/UI");
    if (!root)
        root = &scene.CreateGameObject("UI");
    _uiGo = root;
    return *root;
}

void UIManager::PreLoadUIFormPath(const std::string& path)
{
    // Opening instantiates and caches the form, and closing hides it at once, so a later opening
    // finds it in the cache. Additive leaves the other open forms alone.
    CloseUI(&OpenFormFromPath(path, false, MaskType::Transparent, LoadMode::Additive));
}

UIComponent& UIManager::OpenFormFromPath(const std::string& path, bool enableMask, MaskType maskType, LoadMode loadMode)
{
    // Must come before DoLoadMode: Single hides the dialog, and its OnDisable clears the notice.
    std::string notice = ShownNotice();
    DoLoadMode(loadMode);
    UIComponent* form = CachedForm(path);
    if (!form) {
        // Both assets load before anything is placed, so a failure leaves nothing behind.
        auto prefab = AssetManager::LoadAssetSync<Engine::Prefab>(path);
        AssetManager::LoadAssetSync<UIMask>(UIConfig::MaskUI);
        Engine::GameObject& copy = Engine::Instantiate(prefab->Root(), &UiRootForForms());
        form = copy.GetComponent<UIComponent>();
        if (!form)
            form = copy.AddComponent<UIComponent>();
        // CloseTopUI later compares this path to decide where the back key leads.
        form->SetPath(path);
        _uiCachePool[path] = form;
        form->SetUiMask(&PlaceMask(*form, enableMask));
    }
    form->SetMaskType(maskType);
    form->gameObject().SetActive(true);
    form->SetOverrideSorting(true);
    _uiStack.emplace_back(form);
    UpdateUI();
    KeepNoticeOnTop(notice, *form);
    return *form;
}

UIComponent& UIManager::OpenFormFromTemplate(
    const Engine::GameObject& templateRoot, bool enableMask, MaskType, LoadMode loadMode)
{
    // The mask keeps the colour of the mask asset: a template form's mask type is not applied.
    std::string notice = ShownNotice();
    DoLoadMode(loadMode);
    AssetManager::LoadAssetSync<UIMask>(UIConfig::MaskUI);
    // Template forms do not enter the cache, so each call makes a new copy.
    Engine::GameObject& copy = Engine::Instantiate(templateRoot, &UiRootForForms());
    UIComponent* form = copy.GetComponent<UIComponent>();
    if (!form)
        form = copy.AddComponent<UIComponent>();
    PlaceMask(*form, enableMask);
    form->gameObject().SetActive(true);
    form->SetOverrideSorting(true);
    _uiStack.emplace_back(form);
    UpdateUI();
    KeepNoticeOnTop(notice, *form);
    return *form;
}

Engine::GameObject& UIManager::PlaceMask(UIComponent& form, bool enableMask)
{
    const UIMask* mask = AssetManager::LoadAssetSync<UIMask>(UIConfig::MaskUI);
    Engine::GameObject& copy = Engine::Instantiate(mask->gameObject(), &form.gameObject());
    copy.transform().SetAsFirstSibling();
    copy.SetActive(enableMask);
    return copy;
}

void UIManager::DoLoadMode(LoadMode loadMode)
{
    if (loadMode == LoadMode::Single)
        ClearUI();
}

void UIManager::ClearUI()
{
    // The stack is emptied before the first form is hidden, so code that runs on hiding already
    // sees it empty. Forms are hidden from the top down, and no change event is raised here; the
    // opening that follows raises it in UpdateUI.
    auto forms = std::move(_uiStack);
    _uiStack.clear();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        if (auto* form = it->Get())
            form->gameObject().SetActive(false);
    }
}

void UIManager::UpdateUI()
{
    // Has to run first, since the loop dereferences every entry. With three forms left, i = 1
    // gives the top one order 2 and i = 3 gives the bottom one order 0.
    DropDestroyedForms();
    size_t count = _uiStack.size();
    for (size_t i = 1; i <= count; ++i) {
        UIComponent& form = *_uiStack[count - i];
        form.SetSortingOrder(static_cast<int32_t>(count - i));
        form.transform().SetSiblingIndex(count - i);
    }
    onStackChanged.Invoke();
}

void UIManager::DropDestroyedForms()
{
    std::erase_if(_uiStack, [](const Engine::Ref<UIComponent>& form) { return !form; });
}

void UIManager::CloseUI(UIComponent* ui)
{
    if (!ui)
        return;
    // Hides the form even when it has no entry on the stack.
    ui->gameObject().SetActive(false);
    Engine::Ref<UIComponent> target(ui);
    // Searching from the top removes just the uppermost entry when a form is stacked more than
    // once. A reverse iterator's base() lies one past its element, hence the std::next: for the
    // last of three entries, base() is the end, and after std::next it is index 2.
    auto topmost = std::find(_uiStack.rbegin(), _uiStack.rend(), target);
    if (topmost != _uiStack.rend())
        _uiStack.erase(std::next(topmost).base());
    UpdateUI();
}

UIComponent* UIManager::GetTopUI()
{
    DropDestroyedForms();
    return _uiStack.empty() ? nullptr : _uiStack.back().Get();
}

void UIManager::CloseTopUI()
{
    DropDestroyedForms();
    if (_uiStack.empty())
        return;
    // With another form beneath, the top one simply goes. The rest keep their indices, so the
    // event is raised without renumbering.
    if (_uiStack.size() >= 2) {
        Engine::Ref<UIComponent> top = _uiStack.back();
        _uiStack.pop_back();
        if (top)
            top->gameObject().SetActive(false);
        onStackChanged.Invoke();
        return;
    }
    // The last form is not just closed, which would leave the screen empty. The menu and start
    // forms ask about exiting, the game form gives way to the menu, and any other form gives way
    // to the game.
    std::string path = _uiStack.back()->Path();
    if (path == UIConfig::MenuUI || path == UIConfig::StartUI)
        OpenExitUI();
    else if (path == UIConfig::GameUI)
        LoadUIFormPathAsync(UIConfig::MenuUI, LoadMode::Single);
    else
        LoadUIFormPathAsync(UIConfig::GameUI, LoadMode::Single);
}

void UIManager::OpenMessageUI(const std::string& message)
{
    if (auto* dialog = ShowMessageDialog())
        dialog->SetMessage(message);
}

void UIManager::OpenMessageUI(const std::string& message, const std::vector<Game::ItemData>& items, float bet)
{
    if (auto* dialog = ShowMessageDialog())
        dialog->SetMessage(message, items, bet);
}

UIMessage* UIManager::ShowMessageDialog()
{
    UIComponent* shown = CachedForm(UIConfig::UIMessage);
    if (!shown || !shown->gameObject().ActiveSelf())
        return LoadUIFormPathAsync<UIMessage>(UIConfig::UIMessage, LoadMode::Additive);
    // A second entry of the one dialog would stay behind, hidden, when it closes and
    // swallow a later back press: the shown dialog takes the new text and comes to the front.
    Engine::Ref<UIComponent> entry(shown);
    std::erase(_uiStack, entry);
    _uiStack.push_back(entry);
    UpdateUI();
    return shown->GetComponent<UIMessage>();
}

void UIManager::OpenNoticeUI(const std::string& notice)
{
    if (auto* dialog = ShowMessageDialog())
        dialog->SetNotice(notice);
}

void UIManager::KeepNoticeOnTop(const std::string& notice, UIComponent& opened)
{
    // When the dialog itself was just opened it is already on top. Otherwise OpenNoticeUI brings a
    // dialog that is still shown to the front, or opens it again with the notice if Single hid it.
    if (notice.empty() || &opened == CachedForm(UIConfig::UIMessage))
        return;
    OpenNoticeUI(notice);
}

std::string UIManager::ShownNotice() const
{
    auto* form = CachedForm(UIConfig::UIMessage);
    auto* dialog = form && form->gameObject().ActiveSelf() ? form->GetComponent<UIMessage>() : nullptr;
    return dialog ? dialog->Notice() : std::string();
}

bool UIManager::IsMessageShown() const
{
    auto* form = CachedForm(UIConfig::UIMessage);
    return form && form->gameObject().ActiveSelf();
}

void UIManager::OpenExitUI()
{
    LoadUIFormPathAsync(UIConfig::ExitUI, LoadMode::Additive);
}

void UIManager::OpenSettingUI()
{
    LoadUIFormPathAsync(UIConfig::SettingUI, LoadMode::Additive);
}

std::vector<UIComponent*> UIManager::Stack() const
{
    // Skips destroyed forms without removing them, which keeps the method const.
    std::vector<UIComponent*> forms;
    for (auto& form : _uiStack) {
        if (auto* alive = form.Get())
            forms.push_back(alive);
    }
    return forms;
}

UIComponent* UIManager::CachedForm(const std::string& path) const
{
    // An entry may outlive its form; the null returned then makes OpenFormFromPath build the form
    // again and replace the entry.
    auto it = _uiCachePool.find(path);
    return it == _uiCachePool.end() ? nullptr : it->second.Get();
}

}
