/*
 * Gives the loader component a list of canvas templates and checks which forms the UI manager
 * holds after one frame. The templates are inactive objects, and the opened forms must be separate
 * objects, stacked in list order.
 */
#include "UI/LoadUI.h"

#include "game/UI/UiPackageFixture.h"

namespace UITests {
namespace {

class LoadUITest : public UiPackageFixture {
protected:
    Engine::Canvas* MakeTemplate(const std::string& name)
    {
        auto& object = Engine::RectTransform::CreateObject(scene, name);
        object.SetActive(false);
        return object.AddComponent<Engine::Canvas>();
    }
};

}

TEST_F(LoadUITest, OpensTheTemplatesInListOrderWithTheLastOnTop)
{
    auto* first = MakeTemplate("First");
    auto* second = MakeTemplate("Second");
    auto* loader = scene.CreateGameObject("Loader").AddComponent<UI::LoadUI>();
    // The list is filled before the first frame, since the loader opens its forms during that
    // frame and would otherwise find nothing to open.
    loader->startLoadUI = { first, second };
    Frames(1);

    EXPECT_EQ(StackNames(), (std::vector<std::string> { "First", "Second" }));
    EXPECT_EQ(StackOrders(), (std::vector<int> { 0, 1 }));
    for (auto* form : manager->Stack()) {
        EXPECT_TRUE(IsShown(form));
        EXPECT_NE(&form->gameObject(), &first->gameObject());
        EXPECT_NE(&form->gameObject(), &second->gameObject());
        EXPECT_FALSE(form->gameObject().GetChild(0).ActiveSelf()) << "opened without a mask";
    }
}

TEST_F(LoadUITest, EmptyListOpensNothing)
{
    scene.CreateGameObject("Loader").AddComponent<UI::LoadUI>();
    Frames(1);
    EXPECT_TRUE(manager->Stack().empty());
}

}
