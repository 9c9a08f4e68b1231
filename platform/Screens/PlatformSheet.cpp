/*
 * Draws a veil and a bottom panel and animates both with one progress value from 0 (hidden) to 1
 * (fully up). A derived sheet calls BuildFrame before adding its content, then SlideIn and
 * SlideOut, which set a direction; Update moves the progress and ApplyProgress turns it into panel
 * position and veil opacity. The object stays active during the slide out and is deactivated at
 * its end.
 */
#include "platform/Screens/PlatformSheet.h"

#include "engine/Runtime/Time.h"
#include "engine/Scene/GameObject.h"
#include "platform/Screens/SheetWidgets.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The top corners are rounded; a square foot fills the bottom ones, so the
// panel sits on the screen's edge without reaching past it.
constexpr float PanelCornerRadius = 48;
// On a screen wider than a phone the sheet stays a phone's width, centred.
constexpr float PanelWidth = 1080;

// Fast at first and slow at the end: t = 0.5 gives 1 - 0.125 = 0.875.
float EaseOutCubic(float t)
{
    float rest = 1 - t;
    return 1 - rest * rest * rest;
}

}

bool PlatformSheet::IsShown() const
{
    return gameObject().ActiveSelf() && m_motion != Motion::Out;
}

Engine::GameObject& PlatformSheet::BuildFrame(Engine::Scene& scene, float panelHeight)
{
    m_panelHeight = panelHeight;
    auto& self = gameObject();
    SheetWidgets::Stretch(self);

    auto& veilObject = SheetWidgets::Object(scene, "Veil", self);
    SheetWidgets::Stretch(veilObject);
    veil = &SheetWidgets::Fill(*veilObject.AddComponent<Engine::Image>(), SheetPalette::Veil);

    auto& panelObject = SheetWidgets::Object(scene, "Panel", self);
    auto& rect = SheetWidgets::RectOf(panelObject);
    rect.anchorMin = rect.anchorMax = { 0.5f, 0 };
    rect.pivot = { 0.5f, 0 };
    rect.sizeDelta = { PanelWidth, panelHeight };
    panel = &rect;
    SheetWidgets::Fill(*panelObject.AddComponent<Engine::Image>(), SheetPalette::Sheet, PanelCornerRadius);

    auto& foot = SheetWidgets::Object(scene, "Foot", panelObject);
    auto& footRect = SheetWidgets::RectOf(foot);
    footRect.anchorMin = { 0, 0 };
    footRect.anchorMax = { 1, 0 };
    footRect.pivot = { 0.5f, 0 };
    footRect.sizeDelta = { 0, PanelCornerRadius };
    SheetWidgets::Fill(*foot.AddComponent<Engine::Image>(), SheetPalette::Sheet).raycastTarget = false;

    auto& handle = SheetWidgets::Object(scene, "Handle", panelObject);
    auto& handleRect = SheetWidgets::RectOf(handle);
    handleRect.anchorMin = handleRect.anchorMax = { 0.5f, 1 };
    handleRect.pivot = { 0.5f, 1 };
    handleRect.anchoredPosition = { 0, -22 };
    handleRect.sizeDelta = { 120, 10 };
    SheetWidgets::Fill(*handle.AddComponent<Engine::Image>(), SheetPalette::Handle, 5).raycastTarget = false;

    m_progress = 0;
    ApplyProgress();
    return panelObject;
}

void PlatformSheet::SlideIn()
{
    if (!gameObject().ActiveSelf()) {
        m_progress = 0;
        gameObject().SetActive(true);
    }
    // A sheet shown again on its way out turns back from where it is.
    m_motion = Motion::In;
    // PlatformScreens::Update relies on this order to find the sheet shown last.
    gameObject().transform().SetAsLastSibling();
    ApplyProgress();
}

void PlatformSheet::SlideOut()
{
    if (!gameObject().ActiveSelf())
        return;
    // The progress is kept, so a sheet closed halfway up goes down from there.
    m_motion = Motion::Out;
}

void PlatformSheet::Update()
{
    if (m_motion == Motion::None)
        return;
    // The share of the slide done in this frame: 0.05 s of 0.25 s gives 0.2, so about five such
    // frames finish it. A duration of zero or less finishes in one step and avoids the division.
    float step = slideSeconds > 0 ? Engine::Time::UnscaledDeltaTime() / slideSeconds : 1;
    if (m_motion == Motion::In) {
        m_progress = std::min(1.0f, m_progress + step);
        if (m_progress >= 1)
            m_motion = Motion::None;
        ApplyProgress();
        return;
    }
    m_progress = std::max(0.0f, m_progress - step);
    ApplyProgress();
    if (m_progress <= 0) {
        m_motion = Motion::None;
        gameObject().SetActive(false);
    }
}

void PlatformSheet::ApplyProgress()
{
    // At progress 0.5 a panel 1340 high lies 0.125 * 1340 = 167.5 below its place, and the veil
    // has 0.875 of its full alpha.
    float shown = EaseOutCubic(m_progress);
    if (auto* rect = panel.Get())
        rect->anchoredPosition = { 0, -(1 - shown) * m_panelHeight };
    if (auto* image = veil.Get())
        image->color.a = SheetPalette::Veil.a * shown;
}

}
