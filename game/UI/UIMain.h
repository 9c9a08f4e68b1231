#pragma once

#include "UI/Carousel/CarouselController.h"
#include "UI/UILevel.h"
#include "engine/Scene/Behaviour.h"
#include "engine/Serialization/Fields.h"

namespace UI {

// The main menu: the banner carousel and the level list. When it first
// becomes active it hands the banner entries of Main to the carousel; the
// menu form is cached, so this happens once per run. The strip shows the
// entries as soon as the form is made, a frame before the carousel starts.
class UIMain : public Engine::Behaviour {
    ENGINE_COMPONENT(UIMain, "UI.UIMain")
public:
    Engine::Ref<Carousel::CarouselController> carouselController;
    // Set in the form; the list builds itself.
    Engine::Ref<UILevel> level;

    void Reflect(Engine::Fields& f)
    {
        f("carouselController", carouselController);
        f("level", level);
    }

protected:
    void Awake() override;
    void Start() override;
};

}
