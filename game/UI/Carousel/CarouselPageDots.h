#pragma once

#include "UI/Carousel/CarouselScrollView.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Scene/Math.h"
#include "engine/Serialization/Fields.h"

#include <vector>

namespace UI::Carousel {

// A row of dots under the banner, one per entry, the selected one drawn
// wider and brighter. It follows the view's selection changes (the view's
// one listener), and shows nothing with fewer than two entries.
class CarouselPageDots : public Engine::Behaviour {
    ENGINE_COMPONENT(CarouselPageDots, "UI.Carousel.CarouselPageDots")
public:
    Engine::Ref<CarouselScrollView> scrollView;
    // An inactive dot with an image, copied once per entry.
    Engine::Ref<Engine::GameObject> dotTemplate;
    // Centre to centre, in reference pixels.
    float spacing { 36 };
    float dotSize { 16 };
    float selectedWidth { 44 };
    Engine::Color color { 1, 1, 1, 0.45f };
    Engine::Color selectedColor { 1, 1, 1, 1 };

    void Reflect(Engine::Fields& f)
    {
        f("scrollView", scrollView);
        f("dotTemplate", dotTemplate);
        f("spacing", spacing);
        f("dotSize", dotSize);
        f("selectedWidth", selectedWidth);
        f("color", color);
        f("selectedColor", selectedColor);
    }

    const std::vector<Engine::Ref<Engine::GameObject>>& Dots() const { return m_dots; }

protected:
    // Subscribes before any Start, so the menu's first selection is seen.
    void Awake() override;

private:
    void Show(int selectedIndex);
    void ShowSelection(int selectedIndex, Scrolling::MovementDirection);

    std::vector<Engine::Ref<Engine::GameObject>> m_dots;
};

}
