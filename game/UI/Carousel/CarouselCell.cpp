/*
 * Copies an entry into whichever widgets are wired and turns a scroll position into a local x.
 */
#include "UI/Carousel/CarouselCell.h"

namespace UI::Carousel {

void CarouselCell::UpdateContent(const CarouselItemData& itemData)
{
    if (image)
        image->sprite = itemData.img;
    if (nameText)
        nameText->SetText(itemData.name);
    if (describeText)
        describeText->SetText(itemData.describe);
}

void CarouselCell::UpdatePosition(float position)
{
    if (!m_rect)
        m_rect = dynamic_cast<Engine::RectTransform*>(&transform());
    // With offsetSize 1500, position 0.7 gives x = 300.
    if (m_rect)
        m_rect->SetLocalPosition((position - 0.5f) * offsetSize, 0);
}

}
