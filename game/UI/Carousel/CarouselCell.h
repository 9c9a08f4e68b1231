#pragma once

#include "UI/Carousel/CarouselContext.h"
#include "UI/Carousel/CarouselItemData.h"
#include "UI/Scrolling/VantleCell.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Serialization/Fields.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <utility>
#include <vector>

namespace UI::Carousel {

// One banner of the carousel: shows its entry's picture (in the player's
// language), name and description, and slides along the strip, or with less
// motion stays in the middle and fades as far as it is from the selection point.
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

    // 1 where the cell is fully shown, down to 0 one cell's distance away while cross-fading.
    float Opacity() const { return m_opacity; }

private:
    void SetOpacity(float opacity);
    // The entry's picture in the language in use, again at every switch.
    void ShowPicture();

    Engine::RectTransform* m_rect { nullptr };
    float m_opacity { 1 };
    // Graphics of the cell with the alpha each has in the scene.
    std::vector<std::pair<Engine::Ref<Engine::Graphic>, float>> m_graphics;
    std::shared_ptr<Engine::Sprite> m_picture;
    Engine::Subscription m_languageChanged;
};

}
