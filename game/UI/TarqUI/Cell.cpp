#include "UI/TarqUI/Cell.h"

#include "engine/UI/RectTransform.h"

namespace UI::TarqUI {

void Cell::UpdateContent(const Game::ItemData& itemData)
{
    if (image)
        image->sprite = itemData.Img;
}

void Cell::UpdatePosition(float position)
{
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform()))
        rect->SetLocalPosition(0, (0.5f - position) * offsetSize);
}

}
