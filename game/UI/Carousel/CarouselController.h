#pragma once

#include "Tool/GameTimer.h"
#include "UI/Carousel/CarouselItemData.h"
#include "UI/Carousel/CarouselScrollView.h"
#include "engine/Runtime/Routine.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/PointerHandlers.h"

#include <memory>
#include <vector>

namespace UI::Carousel {

// Drives the banner: advances to the next entry every `waitTime` seconds,
// pauses while the player holds it, and takes a short press as a click on
// the entry in the centre. A click writes the entry's kind to the log, then
// opens a Url entry's address in the browser or a UI entry's form, set up as
// BannerForms says (or refused with a log line).
//
// It sits on the same object as the strip's scroller, listed after it, so
// that a release has already snapped the strip when the click reads it.
class CarouselController : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
    ENGINE_COMPONENT(CarouselController, "UI.Carousel.CarouselController")
public:
    // A press shorter than this, in seconds, is a click.
    static constexpr float ClickThreshold = 0.2f;

    Engine::Ref<CarouselScrollView> scrollView;
    std::shared_ptr<Tool::GameTimer> timer;
    bool startPlay { true };
    // Set while a press lasts; auto-advance skips its step then.
    bool animStop { false };
    // Seconds between automatic advances.
    float waitTime { 4.0f };

    void Reflect(Engine::Fields& f)
    {
        f("scrollView", scrollView);
        f("startPlay", startPlay);
        f("animStop", animStop);
        f("waitTime", waitTime);
    }

    // Shows the entries, selects the first, makes a new press timer and, with
    // startPlay, starts advancing (the first step at once).
    void Init(const std::vector<CarouselItemData>& data);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    Engine::Routine AutoPlay();
    void Click(const CarouselItemData& item);
};

}
