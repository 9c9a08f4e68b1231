#pragma once

#include "UI/LoadMode.h"
#include "UI/MaskType.h"
#include "UI/UIComponent.h"
#include "engine/Scene/GameObject.h"

#include <string>
#include <type_traits>

namespace UI {

// Opens, stacks and closes the game's forms. The generic openers take the
// requested kind from the form that the virtual openers return: a component
// on the form's root (null when the root has none), or the root object itself.
class IUIManager {
public:
    virtual ~IUIManager() = default;

    // Opens the form at `path` additively and closes it at once: cached and hidden.
    virtual void PreLoadUIFormPath(const std::string& path) = 0;

    // Opens the form at `path`, loading and caching it at its first opening.
    // `enableMask` counts only at that first opening; `maskType` at every one.
    // Returns only once the form is shown and stacked; throws the asset
    // manager's error when the path does not load.
    virtual UIComponent& OpenFormFromPath(
        const std::string& path, bool enableMask, MaskType maskType, LoadMode loadMode)
        = 0;
    // Opens a new, uncached copy of `templateRoot`; its mask keeps the mask asset's colour.
    virtual UIComponent& OpenFormFromTemplate(
        const Engine::GameObject& templateRoot, bool enableMask, MaskType maskType, LoadMode loadMode)
        = 0;

    template<typename T> T* LoadUIFormPathAsync(const std::string& path, LoadMode loadMode)
    {
        return LoadUIFormPathAsync<T>(path, false, MaskType::Transparent, loadMode);
    }
    template<typename T>
    T* LoadUIFormPathAsync(const std::string& path, bool enableMask, MaskType maskType, LoadMode loadMode)
    {
        return Requested<T>(OpenFormFromPath(path, enableMask, maskType, loadMode));
    }
    // The form's root object, opened without a mask.
    Engine::GameObject* LoadUIFormPathAsync(const std::string& path, LoadMode loadMode)
    {
        return &OpenFormFromPath(path, false, MaskType::Transparent, loadMode).gameObject();
    }

    // `ui` is a component on the template's root (in practice its canvas) or the root itself.
    template<typename T> T* InstantiateUI(const T& ui, LoadMode loadMode)
    {
        return InstantiateUI(ui, false, MaskType::Opaque, loadMode);
    }
    template<typename T> T* InstantiateUI(const T& ui, bool enableMask, MaskType maskType, LoadMode loadMode)
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return Requested<T>(OpenFormFromTemplate(ui, enableMask, maskType, loadMode));
        else
            return Requested<T>(OpenFormFromTemplate(ui.gameObject(), enableMask, maskType, loadMode));
    }

    // Hides `ui` and takes its topmost entry off the stack; a form that is not
    // stacked is hidden and the stack left as it was. Null does nothing.
    virtual void CloseUI(UIComponent* ui) = 0;
    // The same for the form whose root is `ui`, or that carries `ui`.
    void CloseUI(Engine::GameObject* ui) { CloseUI(ui ? ui->GetComponent<UIComponent>() : nullptr); }
    void CloseUI(Engine::Component* ui) { CloseUI(ui ? ui->GetComponent<UIComponent>() : nullptr); }

    // The frontmost form, which stays on the stack; null when the stack is empty.
    virtual UIComponent* GetTopUI() = 0;
    // The back action: closes the top form, with special rules for a lone menu,
    // start or game form. An empty stack does nothing.
    virtual void CloseTopUI() = 0;

private:
    template<typename T> static T* Requested(UIComponent& form)
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            return &form.gameObject();
        else
            return form.gameObject().GetComponent<T>();
    }
};

}
