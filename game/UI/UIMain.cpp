#include "UI/UIMain.h"

#include "Main.h"

namespace UI {

namespace {

const std::vector<Carousel::CarouselItemData>& BannerEntries()
{
    static const std::vector<Carousel::CarouselItemData> none;
    auto main = Main::Instance();
    return main && main->carouselDataConfig ? main->carouselDataConfig->data : none;
}

}

void UIMain::Awake()
{
    // The form is drawn once before Start runs: the strip holds its entries
    // from the start, so that first frame shows the first banner already.
    if (carouselController && carouselController->scrollView)
        carouselController->scrollView->UpdateData(BannerEntries());
}

void UIMain::Start()
{
    if (carouselController)
        carouselController->Init(BannerEntries());
}

}
