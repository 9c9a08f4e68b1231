#pragma once

#include "UI/MaskType.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"

#include <cstdint>
#include <string>

namespace UI {

// Sits on the root of every form: the path it was opened from, its mask
// image and the drawing order of its own canvas.
class UIComponent : public Engine::Behaviour {
    ENGINE_COMPONENT(UIComponent, "UI.UIComponent")
public:
    void Reflect(Engine::Fields& f)
    {
        f("m_UiMaskImg", m_UiMaskImg);
        f("m_Path", m_Path);
        f("_ownerCanvas", _ownerCanvas);
    }
    // Lets a form's own buttons close it from the file ("method": "Close").
    static void RegisterMethods(Engine::ComponentType& type);

    // Empty for a form opened from a template.
    const std::string& Path() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }

    // Forward to the canvas on the form's root; without one they read false
    // and 0 and change nothing.
    bool OverrideSorting() const;
    void SetOverrideSorting(bool overrideSorting);
    int32_t SortingOrder() const;
    void SetSortingOrder(int32_t sortingOrder);

    // Hides the form and takes its topmost entry off the UI stack.
    void Close();

    // Sets the mask image's alpha, keeping its red, green and blue.
    void SetMaskType(MaskType maskType);
    void SetUiMask(Engine::GameObject* uimask);
    Engine::Image* UiMaskImage() const { return m_UiMaskImg.Get(); }

protected:
    void Awake() override;

private:
    Engine::Canvas* OwnerCanvas() const;

    Engine::Ref<Engine::Image> m_UiMaskImg;
    std::string m_Path;
    Engine::Ref<Engine::Canvas> _ownerCanvas;
};

}
