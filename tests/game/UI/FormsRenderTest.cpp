/*
 * Opens the message and exit dialogs through the UI manager, draws the scene headless and judges
 * the look from single sampled pixels. SetUp stretches a blue gradient behind the forms, so a test
 * can tell a dimmed background from a missing one. Each test opens a form, calls Render and only
 * then reads colours, because PixelAt reads the picture that Render drew.
 */
#include "UI/UIMessage.h"
#include "engine/Render/HeadlessRenderer.h"
#include "engine/UI/Image.h"
#include "game/UI/UiPackageFixture.h"

#include <cstdlib>

using UI::UIConfig;

namespace UITests {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// Renders the game's own dialogs over a bright stand-in screen. Set
// LR_UI_SCREENSHOTS to a folder to keep the pictures.
class FormsRenderTest : public UiPackageFixture {
protected:
    void SetUp() override
    {
        UiPackageFixture::SetUp();
        auto& scenery = Engine::RectTransform::CreateObject(scene, "Scenery", uiRoot);
        auto& rect = static_cast<Engine::RectTransform&>(scenery.transform());
        // Anchors at opposite corners with no extra size stretch the image over the whole of
        // uiRoot, whatever its size.
        rect.anchorMin = { 0, 0 };
        rect.anchorMax = { 1, 1 };
        rect.sizeDelta = { 0, 0 };
        auto* image = scenery.AddComponent<Engine::Image>();
        image->gradient = true;
        image->gradientTop = { 0.45f, 0.75f, 1.0f, 1 };
        image->gradientBottom = { 0.30f, 0.55f, 0.95f, 1 };
    }

    void Render(const std::string& name)
    {
        Frames(1);
        ASSERT_TRUE(renderer.IsReady());
        ASSERT_TRUE(renderer.Render(scene));
        if (const char* folder = std::getenv("LR_UI_SCREENSHOTS"))
            (void)renderer.SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }

    // The pixel at a point of the canvas (y up).
    Rgb PixelAt(Engine::Vector2 point) const
    {
        // Canvas y counts up and picture rows count down, so y = 200 reads row 1920 - 1 - 200 =
        // 1719. This holds for a picture 1920 rows high with one pixel to a canvas unit.
        uint32_t argb = renderer.PixelAt(static_cast<int>(point.x), 1920 - 1 - static_cast<int>(point.y));
        return { static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff) };
    }

    static Engine::Rect RectOf(const Engine::Transform* transform)
    {
        return static_cast<const Engine::RectTransform&>(*transform).WorldRect();
    }

    // Call after Render. The form needs a child named "Panel" that leaves the point (40, 200)
    // uncovered.
    void ExpectPanelOverDimmedScreen(const UI::UIComponent& form)
    {
        Engine::Rect panel = RectOf(form.transform().Find("Panel"));
        Rgb body = PixelAt({ panel.x + 60, panel.y + panel.height / 2 });
        EXPECT_GT(body.r, 230) << "the panel is light";
        EXPECT_GT(body.g, 210);
        // The bare gradient's blue runs from 0.95 to 1.0, about 242 to 255, so a value under 200
        // shows that something dark lies over it.
        Rgb outside = PixelAt({ 40, 200 });
        EXPECT_LT(outside.b, 200) << "the screen beneath is dimmed";
        EXPECT_GT(outside.b, 80) << "and still visible";
    }

    Engine::HeadlessRenderer renderer;
};

}

TEST_F(FormsRenderTest, MessageDialogShowsItsPanelTextAndButton)
{
    manager->OpenMessageUI("体力不足，无法开始新的一轮！体力每五分钟恢复一点，也可以在兑换页面用金币兑换体力。");
    auto* form = manager->GetTopUI();
    Render("MessageUI");
    ExpectPanelOverDimmedScreen(*form);

    auto* message = form->GetComponent<UI::UIMessage>();
    EXPECT_GE(message->m_Messeage->Layout().Lines().size(), 2u) << "the message wraps";
    EXPECT_LE(message->m_Messeage->Layout().Lines().size(), 4u) << "and fits its box";
    // Sampled 150 right of the centre, so the button must be more than 300 wide.
    Rgb button = PixelAt(RectOf(&message->closeButton->transform()).Center() + Engine::Vector2 { 150, 0 });
    EXPECT_GT(button.r, 200) << "the button is orange";
    EXPECT_LT(button.b, 120);
}

TEST_F(FormsRenderTest, ExitDialogShowsItsQuestionAndTwoButtons)
{
    // Closing the menu brings up the exit dialog, so the top form is fetched after the close.
    Open(UIConfig::MenuUI);
    manager->CloseTopUI();
    auto* form = manager->GetTopUI();
    Render("ExitUI");
    ExpectPanelOverDimmedScreen(*form);

    Rgb cancel = PixelAt(RectOf(form->transform().Find("Panel/cancelButton")).Center() + Engine::Vector2 { 120, 0 });
    Rgb confirm = PixelAt(RectOf(form->transform().Find("Panel/confirmButton")).Center() + Engine::Vector2 { 120, 0 });
    EXPECT_GT(cancel.b, cancel.r) << "cancel is the quiet blue-grey button";
    EXPECT_GT(confirm.r, confirm.b) << "confirm is the orange one";
}

}
