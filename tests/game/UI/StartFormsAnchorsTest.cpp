#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Rect.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "game/UI/FormAnchorsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace UITests {
namespace {

// The start screen, the privacy terms and the dialogs at every canvas shape.
using StartFormsAnchorsTest = FormAnchorsFixture;

// 设置 and the health notice keep to the edges; the logo, the title and the buttons keep to the middle,
// so a taller screen's extra height goes half above them and half below, not all into one gap.
TEST_P(StartFormsAnchorsTest, TheStartScreensColumnKeepsToTheMiddleAndItsBarsToTheEdges)
{
    Engine::GameObject& start = Form("DefaultPackage/Assets/UI/StartUI.prefab");
    Engine::Rect setting = RectOf(start, "settingButton");
    EXPECT_FLOAT_EQ(Height() - Top(setting), 46) << "设置 hugs the top";
    EXPECT_FLOAT_EQ(RectOf(start, "HealthNotice").y, 35) << "the health notice hugs the bottom";

    float aboveLogo = Height() - Top(RectOf(start, "Logo"));
    EXPECT_FLOAT_EQ(aboveLogo, 250 + ExtraHeight() / 2);
    // All four buttons shown, as for a logged-in player with a saved game.
    float belowButtons = RectOf(start, "Buttons/exitAccountButton").y - Top(RectOf(start, "HealthNotice"));
    EXPECT_FLOAT_EQ(belowButtons, 63 + ExtraHeight() / 2);
}

// The terms take the height they are given: the panel keeps its margins and its scroll area grows.
TEST_P(StartFormsAnchorsTest, ThePrivacyTermsPanelGrowsWithTheScreensHeight)
{
    Engine::GameObject& privacy = Form("Resources/PrivacyUI.prefab");
    Engine::Rect panel = RectOf(privacy, "Panel");
    EXPECT_FLOAT_EQ(panel.y, 180);
    EXPECT_FLOAT_EQ(Height() - Top(panel), 180);
    EXPECT_FLOAT_EQ(RectOf(privacy, "Panel/Scroll").height, 1080 + ExtraHeight());
    EXPECT_FLOAT_EQ(panel.x + panel.width / 2, Width() / 2);
}

// The terms are longer than their scroll area: the scrolled content holds every line, down to the
// last sentence, so the player can read all of it and reach every link.
TEST_P(StartFormsAnchorsTest, ThePrivacyTermsScrollToTheirLastLine)
{
    Engine::GameObject& privacy = Form("Resources/PrivacyUI.prefab");
    auto* text = privacy.Find("Panel/Scroll/Viewport/Content/text")->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    Engine::Rect content = RectOf(privacy, "Panel/Scroll/Viewport/Content");
    EXPECT_GT(content.height, RectOf(privacy, "Panel/Scroll/Viewport").height) << "the terms scroll";
    auto boxes = text->CharacterBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const Engine::Rect& box : boxes) {
        EXPECT_GE(box.y, content.y) << "a character lies below the end of the scroll";
        EXPECT_LE(Top(box), Top(content)) << "a character lies above the content";
    }
}

// Every dialog's panel stays in the middle of the screen over a dimmer that covers all of it, and wider
// than 9:16 every control of these forms stays in the column of 1080 in the middle.
TEST_P(StartFormsAnchorsTest, DialogsStayCentredOverTheWholeScreenAndControlsInTheMiddleColumn)
{
    struct FormCase {
        const char* path;
        const char* panel;
        const char* cover;
    };
    const FormCase forms[] = {
        { "DefaultPackage/Assets/UI/StartUI.prefab", nullptr, "Background" },
        { "DefaultPackage/Assets/UI/UISetting.prefab", "Panel", "Backdrop" },
        { "DefaultPackage/Assets/UI/ConfirmUI.prefab", "Panel", "Backdrop" },
        { "DefaultPackage/Assets/UI/ExitUI.prefab", "Panel", "Backdrop" },
        { "DefaultPackage/Assets/UI/MessageUI.prefab", "Panel", "Backdrop" },
        { "Resources/PrivacyUI.prefab", "Panel", nullptr },
    };
    const float left = (Width() - 1080) / 2;
    for (auto& c : forms) {
        SCOPED_TRACE(c.path);
        Engine::GameObject& form = Form(c.path);
        Engine::Rect cover
            = c.cover ? RectOf(form, c.cover) : static_cast<const Engine::RectTransform&>(form.transform()).WorldRect();
        EXPECT_FLOAT_EQ(cover.width, Width());
        EXPECT_FLOAT_EQ(cover.height, Height());
        if (c.panel) {
            Engine::Rect panel = RectOf(form, c.panel);
            EXPECT_FLOAT_EQ(panel.x + panel.width / 2, Width() / 2);
            EXPECT_NEAR(panel.y + panel.height / 2, Height() / 2, 40);
        }
        std::vector<const Engine::GameObject*> controls;
        auto collect = [&](auto& self, const Engine::GameObject& object) -> void {
            if (object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>()
                || object.GetComponent<Engine::Slider>())
                controls.push_back(&object);
            for (size_t i = 0; i < object.ChildCount(); ++i)
                self(self, object.GetChild(i));
        };
        collect(collect, form);
        ASSERT_FALSE(controls.empty());
        for (const Engine::GameObject* control : controls) {
            Engine::Rect rect = static_cast<const Engine::RectTransform&>(control->transform()).WorldRect();
            EXPECT_GE(rect.x, left - 0.5f) << control->Name();
            EXPECT_LE(rect.x + rect.width, left + 1080 + 0.5f) << control->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases, StartFormsAnchorsTest, testing::ValuesIn(FormCanvases), CanvasCaseName);

}
}
