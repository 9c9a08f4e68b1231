#pragma once

#include "UI/Carousel/CarouselContext.h"
#include "UI/Carousel/CarouselItemData.h"
#include "UI/Scrolling/VantleCell.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace UI::Carousel {

// One banner of the carousel: shows its entry's picture (in the player's
// language), name and description, and slides along the strip.
class CarouselCell : public Scrolling::VantleCell<CarouselItemData, CarouselContext> {
    ENGINE_COMPONENT(CarouselCell, "UI.Carousel.CarouselCell")
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> describeText;
    // Local units a cell travels from one end of the viewport to the other.
    float offsetSize { 1500 };

    void Reflect(Engine::Fields& f)
    {
        f("image", image);
        f("nameText", nameText);
        f("describeText", describeText);
        f("offsetSize", offsetSize);
    }

    void UpdateContent(const CarouselItemData& itemData) override;
    // 0.5 is the centre (x = 0); 0 lies offsetSize / 2 to the left, 1 as far to the right.
    void UpdatePosition(float position) override;

private:
    // The entry's picture in the language in use, again at every switch.
    void ShowPicture();

    Engine::RectTransform* m_rect { nullptr };
    std::shared_ptr<Engine::Sprite> m_picture;
    Engine::Subscription m_languageChanged;
};

}
