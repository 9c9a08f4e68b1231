/*
 * Gives a form's root access to its own canvas, its mask image and its closing. The sorting
 * methods go through OwnerCanvas, so they also work before Awake has stored the canvas. Close
 * hands the form to the UI manager when there is one, and SetMaskType works on the image that
 * SetUiMask or the form's own fields supplied.
 */
#include "UI/UIComponent.h"

#include "UI/UIManager.h"
#include "engine/Scene/GameObject.h"

namespace UI {

void UIComponent::RegisterMethods(Engine::ComponentType& type)
{
    Engine::BindMethod<&UIComponent::Close>(type, "Close");
}

void UIComponent::Awake()
{
    _ownerCanvas = GetComponent<Engine::Canvas>();
}

Engine::Canvas* UIComponent::OwnerCanvas() const
{
    // A component added to a hidden root has not woken yet.
    if (auto* canvas = _ownerCanvas.Get())
        return canvas;
    // The result is not stored here, so the lookup is repeated at each call until Awake has run.
    return GetComponent<Engine::Canvas>();
}

bool UIComponent::OverrideSorting() const
{
    auto* canvas = OwnerCanvas();
    return canvas && canvas->overrideSorting;
}

void UIComponent::SetOverrideSorting(bool overrideSorting)
{
    if (auto* canvas = OwnerCanvas())
        canvas->overrideSorting = overrideSorting;
}

int32_t UIComponent::SortingOrder() const
{
    auto* canvas = OwnerCanvas();
    return canvas ? canvas->sortingOrder : 0;
}

void UIComponent::SetSortingOrder(int32_t sortingOrder)
{
    if (auto* canvas = OwnerCanvas())
        canvas->sortingOrder = sortingOrder;
}

void UIComponent::Close()
{
    if (auto* manager = UIManager::Instance()) {
        manager->CloseUI(this);
        return;
    }
    // Without a manager there is no stack to leave; the form still closes.
    gameObject().SetActive(false);
}

void UIComponent::SetMaskType(MaskType maskType)
{
    auto* image = m_UiMaskImg.Get();
    if (!image)
        return;
    Engine::Color color = image->color;
    switch (maskType) {
    case MaskType::Opaque:
        color.a = 1.0f;
        break;
    case MaskType::Translucent:
        color.a = 0.5f;
        break;
    case MaskType::Transparent:
        color.a = 0.0f;
        break;
    // An unlisted value leaves before the write below, so the image keeps its colour.
    default:
        return;
    }
    image->color = color;
}

void UIComponent::SetUiMask(Engine::GameObject* uimask)
{
    // Passing null clears the reference, after which SetMaskType does nothing.
    m_UiMaskImg = uimask ? uimask->GetComponent<Engine::Image>() : nullptr;
}

}
