#include "UI/UIMain.h"

#include "Main.h"

namespace UI {

void UIMain::Start()
{
    if (!carouselController)
        return;
    auto main = Main::Instance();
    static const std::vector<Carousel::CarouselItemData> none;
    carouselController->Init(main && main->carouselDataConfig ? main->carouselDataConfig->data : none);
}

}
