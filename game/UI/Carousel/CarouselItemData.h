/*
 * Plain record of one banner: its texts, its picture and where a click on it leads.
 */
#pragma once

#include "UI/Carousel/CarouseClickType.h"
#include "engine/Assets/Sprite.h"
#include "engine/Serialization/Fields.h"

#include <memory>
#include <string>

namespace UI::Carousel {

// One banner entry.
struct CarouselItemData {
    std::string name;
    std::string describe;
    std::shared_ptr<Engine::Sprite> img;
    CarouseClickType clickType { CarouseClickType::UI };
    // The click handler reads url for a Url entry and ui otherwise, so the other one may stay
    // empty.
    std::string url;
    std::string ui;

    void Reflect(Engine::Fields& f)
    {
        f("name", name);
        f("describe", describe);
        f("img", img);
        f("clickType", clickType);
        f("url", url);
        f("ui", ui);
    }
};

}
