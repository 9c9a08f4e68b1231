/*
 * Puts an item's picture on a reel symbol and turns its strip position into a height: at the
 * default span, 0.25 gives y = 125.
 */
#include "UI/TarqUI/Cell.h"

namespace UI::TarqUI {

void Cell::UpdateContent(const Game::ItemData& itemData)
{
    if (image)
        image->sprite = itemData.Img;
}

void Cell::UpdatePosition(float position)
{
    if (!m_rect)
        m_rect = dynamic_cast<Engine::RectTransform*>(&transform());
    if (m_rect)
        m_rect->SetLocalPosition(0, (0.5f - position) * offsetSize);
}

}
