/*
 * Runs the banner's automatic steps and tells clicks from holds and swipes. Init fills the view
 * and starts the AutoPlay routine; the pointer handlers share animStop with it, which holds the
 * strip still during a press. A short release hands the selected entry to Click.
 */
#include "UI/Carousel/CarouselController.h"

#include "Tool/GameTimerManager.h"
#include "UI/Carousel/BannerForms.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"

#include <exception>

namespace UI::Carousel {

void CarouselController::Init(const std::vector<CarouselItemData>& data)
{
    if (scrollView) {
        scrollView->UpdateData(data);
        // Needs the entries in place: SelectCell does nothing on an empty list.
        scrollView->SelectCell(0);
    }
    timer = Tool::GameTimerManager::GetTimer();
    if (startPlay)
        StartCoroutine(AutoPlay());
}

Engine::Routine CarouselController::AutoPlay()
{
    // Once this loop has ended, only another Init starts it again.
    while (startPlay) {
        // A press skips the step but not the wait, so the next step can follow a release at once
        // or up to waitTime later.
        if (!animStop && scrollView)
            scrollView->SelectNextCell();
        co_await Engine::WaitForSeconds(waitTime);
    }
}

void CarouselController::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (eventData.button != Engine::PointerButton::Left)
        return;
    if (timer)
        timer->Start();
    animStop = true;
}

void CarouselController::OnPointerUp(Engine::PointerEventData& eventData)
{
    if (eventData.button != Engine::PointerButton::Left || !animStop)
        return;
    animStop = false;
    // Before Init there is no timer, and nothing to click.
    if (!timer)
        return;
    float elapsed = timer->Stop();
    // Done before the returns below, so a long press or a swipe also leaves the timer reset.
    timer->Reset();
    // A swipe across the banner is no click, however quick.
    if (elapsed >= ClickThreshold || eventData.dragging)
        return;
    if (const CarouselItemData* item = scrollView ? scrollView->GetSelectedItemData() : nullptr)
        Click(*item);
}

void CarouselController::Click(const CarouselItemData& item)
{
    Engine::Log::Write(item.clickType == CarouseClickType::Url ? "Url" : "UI");
    if (item.clickType == CarouseClickType::Url) {
        Engine::Application::OpenURL(item.url);
        return;
    }
    // A banner whose form does not load must not fail inside the pointer handler.
    try {
        BannerForms::Open(item.ui);
    } catch (const std::exception& error) {
        Engine::Log::Warn("Cannot open the banner's form \"" + item.ui + "\": " + error.what());
    }
}

}
