/*
 * Drives the bet multiplier selector through its two buttons and checks the label, the value and
 * which buttons can be pressed. Each opening takes its starting value from Main, and from there
 * the value can be raised tenfold twice and lowered no further than that start. The fixture builds
 * the objects by hand and keeps the selector inactive until Open, so a test controls when an
 * opening happens. To open again, a test has to deactivate the selector first.
 */
#include "UI/UIMagnification.h"

#include "Main.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The selector with its two buttons and label, beside Main, on a manual clock.
class UIMagnificationTest : public testing::Test {
protected:
    // The selector object is made inactive before its component is added, so the component does
    // not become active until its buttons and label are assigned.
    UIMagnificationTest()
    {
        Engine::Time::Reset();
        main = scene.CreateGameObject("Main").AddComponent<Main>();
        selectorObject = &scene.CreateGameObject("magnification");
        selectorObject->SetActive(false);
        selector = selectorObject->AddComponent<UI::UIMagnification>();
        selector->addButton = scene.CreateGameObject("addButton", selectorObject).AddComponent<Engine::Button>();
        selector->reduceButton = scene.CreateGameObject("reduceButton", selectorObject).AddComponent<Engine::Button>();
        selector->textMesh = scene.CreateGameObject("textMesh", selectorObject).AddComponent<Engine::Text>();
    }

    // The default goes into Main before the activation, because the selector reads it while
    // opening. One tick of a sixtieth of a second then lets the opening finish.
    void Open(float levelDefault)
    {
        main->magnification = levelDefault;
        selectorObject->SetActive(true);
        player.Tick(1.0 / 60);
    }

    // Presses each button in turn ('+' or '-') and reads the label after each.
    std::vector<std::string> Press(const std::string& presses)
    {
        // The result has one label for each press. No tick runs in between, so the label must be
        // updated within the click.
        std::vector<std::string> labels;
        for (char press : presses) {
            (press == '+' ? selector->addButton : selector->reduceButton)->onClick.Invoke();
            labels.push_back(Label());
        }
        return labels;
    }
    std::string Label() const { return selector->textMesh->GetText(); }

    // The player holds on to the scene, so the scene must be declared first: members are
    // constructed in this order and destroyed in reverse.
    Engine::Scene scene;
    Engine::Player player { scene };
    Main* main { nullptr };
    Engine::GameObject* selectorObject { nullptr };
    UI::UIMagnification* selector { nullptr };
};

struct SelectorCase {
    float levelDefault;
    std::string presses;
    std::vector<std::string> labels;
    float finalValue;
};

// Test names must stay the same from build to build (ctest lists the printed
// value too): the level default and the presses spelled out.
std::string NameOf(const SelectorCase& c)
{
    std::ostringstream levelDefault;
    levelDefault << c.levelDefault;
    std::string name = "Default" + levelDefault.str() + "_";
    // GoogleTest accepts only letters, digits and underscores here, so a default of 0.5 with
    // presses "-+" becomes "Default0_5_DownUp".
    std::replace(name.begin(), name.end(), '.', '_');
    for (char press : c.presses)
        name += press == '+' ? "Up" : "Down";
    return name;
}

// GoogleTest finds this function by argument-dependent lookup. Without it the bytes of the struct
// would be printed, including addresses that differ between runs.
void PrintTo(const SelectorCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

class SelectorSteps : public UIMagnificationTest, public testing::WithParamInterface<SelectorCase> { };

TEST_P(SelectorSteps, RaisesTenfoldTwiceAtMostAndLowersBackToTheLevelDefault)
{
    const auto& c = GetParam();
    Open(c.levelDefault);
    EXPECT_EQ(Press(c.presses), c.labels);
    EXPECT_FLOAT_EQ(selector->magnification, c.finalValue);
}

INSTANTIATE_TEST_SUITE_P(UIMagnification, SelectorSteps,
    testing::Values(SelectorCase { 1, "+++---", { "X10", "X100", "X100", "X10", "X1", "X1" }, 1 },
        SelectorCase { 5, "++", { "X50", "X500" }, 500 }, SelectorCase { 0.5f, "-+", { "X0.5", "X5" }, 5 }),
    [](const testing::TestParamInfo<SelectorCase>& info) { return NameOf(info.param); });

TEST_F(UIMagnificationTest, EveryOpeningStartsAgainAtTheLevelDefault)
{
    Open(1);
    EXPECT_EQ(Label(), "X1");
    // Uses up both raises, so the next opening shows whether the count of raises starts again
    // along with the value.
    Press("++");
    selectorObject->SetActive(false);
    Open(1);
    EXPECT_EQ(Label(), "X1");
    EXPECT_FLOAT_EQ(selector->magnification, 1);
    EXPECT_EQ(Press("+++"), (std::vector<std::string> { "X10", "X100", "X100" })) << "two raises available again";
    selectorObject->SetActive(false);
    Open(2);
    EXPECT_EQ(Label(), "X2") << "a new level's default";
}

TEST_F(UIMagnificationTest, AStepThatCannotBeTakenIsNotInteractable)
{
    struct Expected {
        std::string presses;
        bool add;
        bool reduce;
    };
    Open(1);
    EXPECT_TRUE(selector->addButton->interactable) << "at the opening";
    EXPECT_FALSE(selector->reduceButton->interactable) << "at the opening: X1 is the level default";
    // The steps build on each other: the value goes from 1 to 10, 100, 10 and 1, and the final
    // "++" takes it to 100 again.
    for (const auto& step : { Expected { "+", true, true }, Expected { "+", false, true }, Expected { "-", true, true },
             Expected { "-", true, false }, Expected { "++", false, true } }) {
        Press(step.presses);
        EXPECT_EQ(selector->addButton->interactable, step.add) << "after " << step.presses << " at " << Label();
        EXPECT_EQ(selector->reduceButton->interactable, step.reduce) << "after " << step.presses << " at " << Label();
    }
    selectorObject->SetActive(false);
    Open(1);
    EXPECT_TRUE(selector->addButton->interactable) << "a new opening starts at the default again";
    EXPECT_FALSE(selector->reduceButton->interactable) << "a new opening starts at the default again";
}

}
