#include "UI/Carousel/CarouselCell.h"

#include "UI/LocalizedPicture.h"
#include "engine/Assets/Language.h"
#include "engine/Scene/Bind.h"

namespace UI::Carousel {

void CarouselCell::UpdateContent(const CarouselItemData& itemData)
{
    m_picture = itemData.img;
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
    if (m_rect)
        m_rect->SetLocalPosition((position - 0.5f) * offsetSize, 0);
}

}
