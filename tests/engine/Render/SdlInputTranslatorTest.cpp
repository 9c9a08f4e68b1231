/*
 * Hands made-up SDL events to SdlInputTranslator and checks what Engine::Input reports for them.
 * Translate passes an event on, and Input::ProcessFrame then makes it visible to the queries, so a
 * test calls the two in that order before it looks. Input is shared, static state, which is why it
 * has to be reset between tests. The tests take in keys, typed text and composition, the pointer
 * and a virtual game controller.
 */
#include "engine/Render/SdlInputTranslator.h"

#include "engine/Render/SdlEvents.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"

#include <SDL.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace EngineTests {
namespace {

// Resets Input on the way in and out, so a key left down by one test is not still held in the
// next.
class SdlInputTranslatorTest : public ::testing::Test {
protected:
    SdlInputTranslatorTest() { Engine::Input::Reset(); }
    ~SdlInputTranslatorTest() override { Engine::Input::Reset(); }

    Engine::Scene scene;
    Engine::SdlInputTranslator translator { { 1080, 1920 } };
};

// Which key Input sees, with which modifiers, and whether a held key's repeats count.
TEST_F(SdlInputTranslatorTest, KeysArriveAsTheGameNamesThemAndOnlyEditingKeysRepeat)
{
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<Engine::Keystroke> typed;
    };
    // The list beside each event is what Input should have recorded after one frame; an empty one
    // means that nothing was typed. The last argument of KeyEvent marks a repeat from a key held
    // down: it is dropped for a letter, but kept for Backspace, Delete and the arrow.
    const std::vector<Case> cases {
        { "a letter", KeyEvent(SDL_KEYDOWN, SDLK_a), { { 'a' } } },
        { "the Android back key is Escape", KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), { { Engine::Input::EscapeKey } } },
        { "the keypad's Enter is Return", KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), { { Engine::Input::ReturnKey } } },
        { "Shift, Control and Alt, either side", KeyEvent(SDL_KEYDOWN, SDLK_z, KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT),
            { { 'z', Engine::KeyModifiers::Shift | Engine::KeyModifiers::Control | Engine::KeyModifiers::Alt } } },
        { "a held letter counts once", KeyEvent(SDL_KEYDOWN, SDLK_a, KMOD_NONE, true), {} },
        { "a held Backspace repeats", KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_NONE, true),
            { { Engine::Input::BackspaceKey } } },
        { "a held Delete repeats", KeyEvent(SDL_KEYDOWN, SDLK_DELETE, KMOD_NONE, true),
            { { Engine::Input::DeleteKey } } },
        { "a held arrow repeats", KeyEvent(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, true), { { Engine::Input::LeftKey } } },
        { "a release types nothing", KeyEvent(SDL_KEYUP, SDLK_a), {} },
    };
    for (auto& test : cases) {
        SCOPED_TRACE(test.what);
        // One translator serves all the cases, but Input starts afresh, so keystrokes or held keys
        // from the case before cannot be counted here.
        Engine::Input::Reset();
        translator.Translate(test.event);
        Engine::Input::ProcessFrame(scene);
        auto& strokes = Engine::Input::Keystrokes();
        // Stops here if the numbers differ, since the loop below uses one index for both lists.
        ASSERT_EQ(strokes.size(), test.typed.size());
        for (size_t i = 0; i < strokes.size(); ++i) {
            EXPECT_EQ(strokes[i].key, test.typed[i].key);
            EXPECT_EQ(strokes[i].modifiers, test.typed[i].modifiers);
        }
    }
}

// Uses the Android back key, so both its press and its release have to be turned into Escape; if
// only the press were, Escape would stay held.
TEST_F(SdlInputTranslatorTest, AKeyIsHeldFromItsPressToItsRelease)
{
    translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Input::EscapeKey));
    // The release comes in a later frame than the press. In that frame the key counts as just let
    // go and no longer as held.
    translator.Translate(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetKeyUp(Engine::Input::EscapeKey));
    EXPECT_FALSE(Engine::Input::GetKey(Engine::Input::EscapeKey));
}

// Typed text, and the input method's composition in both of SDL's forms: the long one hands over its
// string, which is the translator's to free.
TEST_F(SdlInputTranslatorTest, TextAndCompositionReachInput)
{
    // The short form carries its text inside the event itself, so there is nothing to free.
    translator.Translate(CompositionEvent("ni"));
    Engine::Input::ProcessFrame(scene);
    EXPECT_EQ(Engine::Input::CompositionString(), "ni");

    SDL_Event longer {};
    longer.type = SDL_TEXTEDITING_EXT;
    // Allocated through SDL because the translator frees it; a string literal here would be handed
    // to the free function.
    longer.editExt.text = SDL_strdup("nihaoshijiewomenyiqiwanyouxiba");
    translator.Translate(longer);
    Engine::Input::ProcessFrame(scene);
    EXPECT_EQ(Engine::Input::CompositionString(), "nihaoshijiewomenyiqiwanyouxiba");

    SDL_Event typed {};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "你好");
    translator.Translate(typed);
    Engine::Input::ProcessFrame(scene);
    auto& strokes = Engine::Input::Keystrokes();
    ASSERT_EQ(strokes.size(), 1u);
    // Typed text arrives as a single keystroke with no key, both characters together in its text.
    EXPECT_EQ(strokes[0].key, 0);
    EXPECT_EQ(strokes[0].text, "你好");
}

// Presses and releases the left button at one spot, with a frame after each, so the pressed state
// is seen both beginning and ending.
TEST_F(SdlInputTranslatorTest, APressHoldsThePointerUntilItsRelease)
{
    SDL_Event press {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 540;
    press.button.y = 100;
    translator.Translate(press);
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetPointerDown());
    EXPECT_TRUE(Engine::Input::IsPointerPressed());

    // Copied from the press, so the button and the position match and only the type differs.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    translator.Translate(release);
    Engine::Input::ProcessFrame(scene);
    EXPECT_FALSE(Engine::Input::IsPointerPressed());
}

}
}

namespace EngineTests {
namespace {

// Builds an added or removed event. SDL uses `which` in two ways: for an added pad it is the
// device index, for a removed one the instance id, so the caller must pass the right one.
SDL_Event PadEvent(Uint32 type, SDL_JoystickID which)
{
    SDL_Event event {};
    event.type = type;
    event.cdevice.which = which;
    return event;
}

// A pad plugged in as SDL's virtual joystick: opened when SDL reports it, its buttons and stick reaching
// Input, and closed when it goes, what it held let go.
TEST_F(SdlInputTranslatorTest, APadIsOpenedWhenPluggedInAndClosedWhenPulledOut)
{
    // A machine where SDL cannot start its controller support skips the test instead of failing
    // it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        GTEST_SKIP() << "no game controllers here: " << SDL_GetError();
    // The virtual pad has all the standard axes and buttons and needs no hardware; what comes back
    // is its device index, or a negative number on failure.
    int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Button, axis and removal events name the pad by this id, not by the device index.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // SDL reports a pad present at start as added, and may report it twice.
    translator.Translate(PadEvent(SDL_CONTROLLERDEVICEADDED, device));
    // Reported a second time on purpose: the count below must still be 1.
    translator.Translate(PadEvent(SDL_CONTROLLERDEVICEADDED, device));
    Engine::Input::ProcessFrame(scene);
    EXPECT_EQ(Engine::Input::GamepadCount(), 1);

    SDL_Event button {};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = id;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    translator.Translate(button);
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::A));

    // The stick's y grows downwards in SDL: pushed up, it moves the focus up.
    SDL_Event axis {};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = id;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The axis runs from -32768 to 32767, so this is the stick pushed almost fully up, and Input
    // must report it as the Up button.
    axis.caxis.value = -30000;
    translator.Translate(axis);
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::Up));
    EXPECT_FALSE(Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::Down));

    // The B button also counts as Escape. It is never released here, so it is still held when the
    // pad is pulled out.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    translator.Translate(button);
    Engine::Input::ProcessFrame(scene);
    EXPECT_TRUE(Engine::Input::GetKey(Engine::Input::EscapeKey));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // The event is passed on by hand, as this test does not read SDL's event queue. Closing the
    // pad has to let go of B, which is why Escape is checked again below.
    translator.Translate(PadEvent(SDL_CONTROLLERDEVICEREMOVED, id));
    // A button of a pad already closed is no fault and no press.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    translator.Translate(button);
    Engine::Input::ProcessFrame(scene);
    EXPECT_EQ(Engine::Input::GamepadCount(), 0);
    EXPECT_FALSE(Engine::Input::GetKey(Engine::Input::EscapeKey));
    EXPECT_FALSE(Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::A));
    // Balances the start at the top of the test, after the translator has closed the pad.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}
}
