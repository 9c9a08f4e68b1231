/*
 * Checks how a reel cell turns its place along the viewport into a vertical offset, and how it
 * shows an item's picture. The cells are built by hand, without a scroll view around them.
 */
#include "UI/TarqUI/Cell.h"

#include "engine/UI/UiFixture.h"

#include <gtest/gtest.h>

namespace TarqUITests {
namespace {

class CellTest : public EngineTests::UiFixture { };

TEST_F(CellTest, CellSitsOnTheStripByItsPlaceAlongTheViewport)
{
    struct Case {
        float offsetSize;
        float position;
        float y;
    };
    // The offset is (0.5 - position) * offsetSize: place 0.1 on 500 gives 0.4 * 500 = 200,
    // upwards, and place 0.9 on 1000 gives -400.
    const Case cases[] = {
        { 500, 0.5f, 0 },
        { 500, 0, 250 },
        { 500, 1, -250 },
        { 500, 0.1f, 200 },
        { 1000, 0.9f, -400 },
    };
    auto& strip = Box("Strip", nullptr, 390, 660, 300, 600);
    auto& object = Engine::RectTransform::CreateObject(scene, "Cell", &strip);
    auto* cell = object.AddComponent<UI::TarqUI::Cell>();
    auto& rect = static_cast<Engine::RectTransform&>(object.transform());
    for (const Case& c : cases) {
        // The size has to be set before UpdatePosition, which uses it to work out the offset.
        cell->offsetSize = c.offsetSize;
        cell->UpdatePosition(c.position);
        EXPECT_NEAR(rect.LocalPosition().x, 0, 1e-4f);
        EXPECT_NEAR(rect.LocalPosition().y, c.y, 1e-4f) << c.position;
        // The strip's pivot is its lower left corner, at y = 660.
        EXPECT_NEAR(rect.WorldPivot().y, 660 + c.y, 1e-3f);
    }
}

TEST_F(CellTest, CellShowsItsItemsPicture)
{
    auto& object = Engine::RectTransform::CreateObject(scene, "Cell", ui);
    auto* cell = object.AddComponent<UI::TarqUI::Cell>();
    cell->image = object.AddComponent<Engine::Image>();
    Game::ItemData item;
    item.Img = std::make_shared<Engine::Sprite>("cherry.png", 64, 64);
    cell->UpdateContent(item);
    EXPECT_EQ(cell->image->sprite, item.Img);
    // Content alone gives a cell no index; it stays at -1.
    EXPECT_EQ(cell->Index(), -1);
}

}
}
