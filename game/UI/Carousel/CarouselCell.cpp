/*
 * Fills one banner from its entry and places it for a position on the strip. UpdatePosition either
 * slides the cell at full opacity or holds it at the centre and fades it. The entry's picture is
 * kept so that a language switch can choose its sprite again without new content.
 */
#include "UI/Carousel/CarouselCell.h"

#include "UI/LocalizedPicture.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace UI::Carousel {

void CarouselCell::UpdateContent(const CarouselItemData& itemData)
{
    m_picture = itemData.img;
    // UpdateContent may run many times on one cell; this keeps it to one subscription.
    if (!m_languageChanged.IsSubscribed())
        m_languageChanged = Engine::Language::Changed().Subscribe(Engine::Bind(this, &CarouselCell::ShowPicture));
    ShowPicture();
    if (nameText)
        nameText->SetText(itemData.name);
    if (describeText)
        describeText->SetText(itemData.describe);
}

void CarouselCell::ShowPicture()
{
    if (image)
        image->sprite = LocalizedPicture::For(m_picture, Engine::Language::Current());
}

void CarouselCell::UpdatePosition(float position)
{
    if (!m_rect)
        m_rect = dynamic_cast<Engine::RectTransform*>(&transform());
    auto* context = Context().get();
    bool crossFade = context && context->crossFade && context->cellInterval > 0;
    // With offsetSize 1500, position 0.75 gives x = 375.
    if (m_rect)
        m_rect->SetLocalPosition(crossFade ? 0 : (position - 0.5f) * offsetSize, 0);
    // With cellInterval 0.5, position 0.75 gives opacity 0.5.
    SetOpacity(crossFade ? std::max(0.0f, 1 - std::abs(position - 0.5f) / context->cellInterval) : 1);
}

void CarouselCell::SetOpacity(float opacity)
{
    if (opacity == m_opacity)
        return;
    // Collected before the first fade, so base is the scene's alpha and fades do not multiply up.
    if (m_graphics.empty())
        Engine::Graphic::CollectWithAlpha(gameObject(), m_graphics);
    m_opacity = opacity;
    for (auto& [graphic, base] : m_graphics) {
        if (auto* live = graphic.Get())
            live->color.a = base * opacity;
    }
}

}
