/*
 * Measures the login and real-name sheets on several screen shapes. Each test brings a sheet up
 * through the platform's services, then resizes the canvas, walks the sheet's objects to gather
 * its controls and texts, and compares their rectangles and font sizes with fixed minimums.
 * Rectangles are read as plain values, so they have to be gathered again after each resize.
 */
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "platform/PlatformFixture.h"
#include "platform/Screens/PlatformScreens.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

using namespace Platform;
using PlatformTests::PlatformFixture;

namespace {

// A fingertip on a 390-point-wide phone, in canvas pixels at 1080 across.
constexpr float SmallestControlSide = 122;
// At the same scale this is about 8 points: 22 × 390 / 1080 = 7.9.
constexpr float SmallestGap = 22;
// About 12 points on the same phone: 34 × 390 / 1080 = 12.3.
constexpr float SmallestFontSize = 34;

struct Canvas {
    const char* name;
    Engine::Vector2 size;
};

// 9:16, 9:19.5, 9:21 and a 4:3 landscape screen.
constexpr Canvas Canvases[] {
    { "1080x1920", { 1080, 1920 } },
    { "1080x2340", { 1080, 2340 } },
    { "1080x2520", { 1080, 2520 } },
    { "2560x1920", { 2560, 1920 } },
};

// The path only serves to name the control when a check fails.
struct Control {
    std::string path;
    Engine::Rect rect;
};

// Every shown sheet laid out on canvases of each shape: controls a fingertip
// can hit, apart from each other, texts that read, nothing off the screen.
class SheetLayoutTest : public PlatformFixture {
protected:
    // No input phase is set up here: sheets are opened through the services and nothing is
    // clicked.
    SheetLayoutTest()
    {
        sheets = PlatformScreens::Create(scene);
        Restart();
        sdk->SetScreens(sheets);
        sdk->GetLoginService().Init(sdk->Settings().clientId);
    }

    // The frame lets the layout follow the new size; rectangles read before it could still belong
    // to the old canvas.
    void SetCanvas(Engine::Vector2 size)
    {
        scene.SetCanvasSize(size);
        Frames(1);
    }

    static bool IsControl(const Engine::GameObject& object)
    {
        return object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>()
            || object.GetComponent<Engine::Slider>() || object.GetComponent<Engine::InputField>();
    }

    static Engine::Rect RectOf(const Engine::GameObject& object)
    {
        return static_cast<const Engine::RectTransform&>(object.transform()).WorldRect();
    }

    // An inactive object is skipped with everything below it, so a hidden switch button is not
    // measured. Disabled or empty texts are left out as well, since nobody has to read them.
    static void Collect(
        const Engine::GameObject& object, std::vector<Control>& controls, std::vector<const Engine::Text*>& texts)
    {
        if (!object.ActiveInHierarchy())
            return;
        if (IsControl(object))
            controls.push_back({ object.Path(), RectOf(object) });
        if (auto* text = object.GetComponent<Engine::Text>(); text && text->IsEnabled() && !text->GetText().empty())
            texts.push_back(text);
        for (size_t i = 0; i < object.ChildCount(); ++i)
            Collect(object.GetChild(i), controls, texts);
    }

    // The distance between two rectangles' edges; negative when they overlap.
    static float Gap(const Engine::Rect& a, const Engine::Rect& b)
    {
        float across = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
        float down = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
        return std::max(across, down);
    }

    // Leaves the canvas at the last size in the list, so a caller that goes on has to set its own.
    void ExpectLaidOutForEveryCanvas(const PlatformSheet& sheet)
    {
        for (auto& canvas : Canvases) {
            SCOPED_TRACE(canvas.name);
            SetCanvas(canvas.size);
            std::vector<Control> controls;
            std::vector<const Engine::Text*> texts;
            Collect(sheet.gameObject(), controls, texts);
            // Without this a sheet that is not shown would pass, as the loops below would have
            // nothing to check.
            ASSERT_FALSE(controls.empty());
            const Engine::Rect screen { 0, 0, canvas.size.x, canvas.size.y };
            for (auto& control : controls) {
                EXPECT_GE(std::min(control.rect.width, control.rect.height), SmallestControlSide) << control.path;
                EXPECT_GE(control.rect.x, screen.x) << control.path;
                EXPECT_GE(control.rect.y, screen.y) << control.path;
                EXPECT_LE(control.rect.x + control.rect.width, screen.width) << control.path;
                EXPECT_LE(control.rect.y + control.rect.height, screen.height) << control.path;
            }
            // Each pair is compared once. A control placed inside another would count as
            // overlapping and fail.
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_GE(Gap(controls[i].rect, controls[j].rect), SmallestGap)
                        << controls[i].path << " and " << controls[j].path;
            for (auto* text : texts)
                EXPECT_GE(text->fontSize, SmallestFontSize) << text->gameObject().Path() << " " << text->GetText();
            // Wider than a phone the panel stays a phone's width, in the middle.
            Engine::Rect panel = RectOf(sheet.panel->gameObject());
            EXPECT_LE(panel.width, 1080) << "the panel";
            EXPECT_FLOAT_EQ(panel.x + panel.width / 2, canvas.size.x / 2) << "the panel";
            EXPECT_GE(panel.y, 0) << "the panel reaches below the screen's edge";
        }
    }

    PlatformScreens* sheets { nullptr };
};

TEST_F(SheetLayoutTest, LoginSheetWithStoredAccountsFitsEveryScreenShape)
{
    // The last nickname is long on purpose, to strain the width of an entry.
    for (auto* nickname : { "小明", "Alice", "一个很长很长的昵称" }) {
        sdk->GetScript().QueueLoginAs(nickname);
        Await(sdk->GetLoginService().Login());
    }
    auto login = sdk->GetLoginService().Login();
    Frames(30);
    ASSERT_TRUE(sheets->loginSheet->IsSettled());
    // Set by hand because an empty message would be skipped and its font size not checked.
    sheets->loginSheet->message->SetText("请输入昵称");
    ExpectLaidOutForEveryCanvas(*sheets->loginSheet);
}

TEST_F(SheetLayoutTest, RealNameSheetFitsEveryScreenShapeWithAndWithoutTheSwitchButton)
{
    for (bool showSwitchAccount : { true, false }) {
        SCOPED_TRACE(fmt::format("switch account shown: {}", showSwitchAccount));
        sdk->GetAgeVerificationService().Init({ sdk->Settings().clientId, showSwitchAccount }, [](int, std::string) {});
        sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
        Frames(30);
        ASSERT_TRUE(sheets->realNameSheet->IsSettled());
        sheets->realNameSheet->message->SetText("请输入有效的出生日期");
        ExpectLaidOutForEveryCanvas(*sheets->realNameSheet);
        // Back to the phone shape, so that the second round opens its sheet on the same canvas as
        // the first.
        SetCanvas({ 1080, 1920 });
    }
}

// The notice names the platform inside a long sentence: it wraps inside its row at the readable size.
TEST_F(SheetLayoutTest, RealNameNoticeWrapsInsideItsRow)
{
    sdk->GetAgeVerificationService().Init({ sdk->Settings().clientId, true }, [](int, std::string) {});
    sdk->GetAgeVerificationService().StartVerification("player", AgeVerificationService::Identity::PlatformAccount);
    Frames(30);
    auto& notice = *sheets->realNameSheet->notice;
    Engine::Rect row = RectOf(notice.gameObject());
    // With one line only, the height check below would say nothing about wrapping.
    EXPECT_GE(notice.Layout().Lines().size(), 2u);
    EXPECT_LE(notice.Layout().Height(), row.height);
}

}
