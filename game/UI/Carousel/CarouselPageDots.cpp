/*
 * Keeps a row of dot objects in step with the strip's entry count and selection. The view's
 * selection callback drives it: each call first trims or grows the row, then restyles and
 * repositions the dots. A changed entry count is therefore picked up at the next selection change.
 */
#include "UI/Carousel/CarouselPageDots.h"

#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Scene.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace UI::Carousel {

void CarouselPageDots::Awake()
{
    if (!scrollView)
        return;
    scrollView->OnSelectionChanged(Engine::Bind(this, &CarouselPageDots::ShowSelection));
}

void CarouselPageDots::ShowSelection(int selectedIndex, Scrolling::MovementDirection)
{
    Show(selectedIndex);
}

void CarouselPageDots::Show(int selectedIndex)
{
    int count = scrollView ? static_cast<int>(scrollView->Items().size()) : 0;
    if (count < 2)
        count = 0;
    while (static_cast<int>(m_dots.size()) > count) {
        Engine::Destroy(m_dots.back().Get());
        m_dots.pop_back();
    }
    // Testing the template in the condition ends the loop at once when there is none; the row
    // could otherwise never reach count.
    while (static_cast<int>(m_dots.size()) < count && dotTemplate) {
        Engine::GameObject& dot = Engine::Instantiate(*dotTemplate, &gameObject());
        dot.SetName("Dot" + std::to_string(m_dots.size()));
        dot.SetActive(true);
        m_dots.emplace_back(&dot);
    }
    // Centres the row on x = 0: three dots with spacing 36 start at -36 and sit at -36, 0 and 36.
    float first = -spacing * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < static_cast<int>(m_dots.size()); ++i) {
        Engine::GameObject* dot = m_dots[i].Get();
        if (!dot)
            continue;
        bool selected = i == selectedIndex;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&dot->transform())) {
            rect->SetSize({ selected ? selectedWidth : dotSize, dotSize });
            rect->SetLocalPosition(first + spacing * static_cast<float>(i), 0);
        }
        if (auto* image = dot->GetComponent<Engine::Image>()) {
            image->color = selected ? selectedColor : color;
            image->cornerRadius = dotSize / 2;
        }
    }
}

}
