/*
 * A serializable asset that wraps the list of banner entries, stored under the single field name
 * "data".
 */
#pragma once

#include "UI/Carousel/CarouselItemData.h"
#include "engine/Serialization/Asset.h"

#include <vector>

namespace UI::Carousel {

// The banner entries, in display order.
class CarouselDataConfig : public Engine::Asset {
public:
    static constexpr const char* TypeName = "UI.Carousel.CarouselDataConfig";

    std::vector<CarouselItemData> data;

    void Reflect(Engine::Fields& f) { f("data", data); }
};

}
