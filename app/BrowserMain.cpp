// The browser build's start and frame loop. The page (web/index.html, web/luckyreels-page.js) mounts
// the browser's storage at /data before main runs; the browser then calls Frame once per animation
// frame, so nothing here blocks. The page's keyboard, back gesture and storage talk to the lr_*
// functions below.
#include "BrowserScript.h"
#include "GameSession.h"
#include "UI/AutoPlay.h"
#include "engine/Assets/Language.h"
#include "engine/Audio/Audio.h"
#include "engine/Render/WindowRenderer.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/PersistentStorage.h"
#include "engine/Runtime/Subscription.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "platform/PlatformSettings.h"

#include <SDL.h>
#include <cstdio>
#include <emscripten.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* DataFolder = "/data";

struct Browser {
    // Never ended: the page lives on after the game stops.
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Engine::WindowRenderer> window;
    std::unique_ptr<BrowserScript> script;
    double last { 0 };
    // Compared, never followed: the field last told to the page.
    const Engine::InputField* keyboardField { nullptr };
    bool autoPlay { false };
    bool stopped { false };
    Engine::Subscription languageChanged;
};

Browser& State()
{
    static Browser browser;
    return browser;
}

void Fatal(const std::string& message)
{
    std::fprintf(stderr, "luckyreels: %s\n", message.c_str());
    MAIN_THREAD_EM_ASM({ Module.lrFatal(UTF8ToString($0)); }, message.c_str());
}

// The page keeps a hidden text box focused while a field of the game has the focus, so the phone's
// keyboard opens, a numeric one for digits; what is typed there comes back through lr_type_text. Each new
// field is told, so the page can keep it above the keyboard.
void FollowFocusedField(Browser& browser)
{
    auto* field = Engine::InputField::Focused();
    if (field == browser.keyboardField)
        return;
    browser.keyboardField = field;
    bool digits = field && field->contentType == Engine::InputContentType::Digits;
    MAIN_THREAD_EM_ASM({ Module.lrShowKeyboard($0, $1); }, field ? 1 : 0, digits ? 1 : 0);
}

// The page keeps the phone's screen awake while automatic play runs.
void FollowAutoPlay(Browser& browser)
{
    bool on = UI::AutoPlay::AnyOn();
    if (on == browser.autoPlay)
        return;
    browser.autoPlay = on;
    MAIN_THREAD_EM_ASM({ Module.lrAutoPlay($0); }, on ? 1 : 0);
}

void Stop(Browser& browser)
{
    if (browser.stopped)
        return;
    browser.stopped = true;
    emscripten_cancel_main_loop();
    browser.session->GetPlayer().SetRenderPhase(nullptr);
    Engine::Audio::Close();
    // What the platform abandoned on the way out is dropped, not run.
    Engine::MainThreadQueue::Clear();
    Engine::Log::CloseFile();
    if (browser.autoPlay)
        MAIN_THREAD_EM_ASM({ Module.lrAutoPlay(0); });
    // Left by the player, not at a script's end: the page shows its closing screen.
    bool left = Engine::Application::IsQuitRequested() && !(browser.script && browser.script->IsDone());
    MAIN_THREAD_EM_ASM({ Module.lrStopped($0); }, left ? 1 : 0);
}

void Frame()
{
    auto& browser = State();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A page is never closed by the game's own window events; leaving is the tab's business.
        if (event.type != SDL_QUIT)
            browser.window->HandleEvent(event);
    }
    double now = emscripten_get_now() / 1000.0;
    double seconds = browser.last > 0 ? now - browser.last : Engine::Player::DefaultFrameSeconds;
    browser.last = now;
    if (browser.script)
        browser.script->Step(seconds);
    else
        browser.session->GetPlayer().Tick(seconds);
    FollowFocusedField(browser);
    FollowAutoPlay(browser);
    if (Engine::Application::IsQuitRequested() || (browser.script && browser.script->IsDone()))
        Stop(browser);
}

bool OpenInNewTab(const std::string& url)
{
    // The address passed Application's http/https check before it gets here.
    return MAIN_THREAD_EM_ASM_INT({ return Module.lrOpenLink(UTF8ToString($0)) ? 1 : 0; }, url.c_str()) != 0;
}

}

extern "C" {

// web/luckyreels-library.js: links in what SDL's audio calls from JavaScript.
void lr_keep_audio_resume();

EMSCRIPTEN_KEEPALIVE void lr_type_text(const char* utf8)
{
    Engine::Input::QueueText(utf8);
}

// A key that goes down and comes up in one frame: the page's back gesture, Escape, Backspace, Return.
EMSCRIPTEN_KEEPALIVE void lr_press_key(int key)
{
    Engine::Input::QueueKeyDown(key);
    Engine::Input::QueueKeyUp(key);
}

// The page could not bring the data folder to the browser's storage (1), or it did again (0); the game
// tells the player once a run of failures.
EMSCRIPTEN_KEEPALIVE void lr_storage_failing(int failing)
{
    Engine::PersistentStorage::SetFailing(failing != 0);
}

EMSCRIPTEN_KEEPALIVE int lr_field_focused()
{
    return Engine::InputField::Focused() != nullptr ? 1 : 0;
}

// An edge of the focused field's box in the canvas, y down: 0 left, 1 top, 2 right,
// 3 bottom; NaN when no field has the focus.
EMSCRIPTEN_KEEPALIVE float lr_field_edge(int edge)
{
    auto* field = Engine::InputField::Focused();
    auto* rect = field ? dynamic_cast<Engine::RectTransform*>(&field->transform()) : nullptr;
    if (!rect)
        return std::numeric_limits<float>::quiet_NaN();
    Engine::Rect box = rect->WorldRect();
    float height = field->gameObject().GetScene() ? field->gameObject().GetScene()->CanvasSize().y : 1920;
    switch (edge) {
    case 0:
        return box.Left();
    case 1:
        return height - box.Top();
    case 2:
        return box.Right();
    default:
        return height - box.Bottom();
    }
}
}

// The page keeps the language for its own words at the next load.
void TellPageTheLanguage()
{
    std::string code(Engine::Language::Name(Engine::Language::Current()));
    MAIN_THREAD_EM_ASM({ Module.lrLanguage(UTF8ToString($0)); }, code.c_str());
}

int main(int argc, char** argv)
{
    auto& browser = State();
    auto settings = Platform::PlatformSettings::Load(std::nullopt);
    if (settings.IsError()) {
        Fatal(settings.GetError().Message());
        return 1;
    }
    auto started = GameSession::Start({
        .dataDirectory = std::filesystem::path(DataFolder),
        .platformSettings = std::move(*settings),
        .logFile = true,
        .beforeGame =
            [] {
                Engine::Time::SetWallClockSource(Engine::Time::WallClockSource::System);
                Engine::Application::SetUrlOpener(OpenInNewTab);
            },
    });
    if (started.IsError()) {
        Fatal("cannot load the game: " + started.GetError().message);
        return 1;
    }
    browser.session = started.ReleaseValue();
    TellPageTheLanguage();
    browser.languageChanged = Engine::Language::Changed().Subscribe(TellPageTheLanguage);
    auto& scene = browser.session->GetScene();
    auto& player = browser.session->GetPlayer();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fatal(std::string("cannot start the video: ") + SDL_GetError());
        return 1;
    }
    auto opened = Engine::WindowRenderer::Open(Engine::Tr("幸运三轮"), 540, 960);
    if (opened.IsError()) {
        Fatal("cannot draw in this browser: " + opened.GetError().Message());
        return 1;
    }
    browser.window = opened.ReleaseValue();
    // The browser lets sound start after the first tap; the page resumes it then.
    lr_keep_audio_resume();
    Engine::Audio::Open();
    player.SetRenderPhase([&browser, &scene] {
        browser.window->FitCanvas(scene);
        browser.window->Render(scene);
    });

    if (argc >= 3 && std::string(argv[1]) == "--script") {
        browser.script = BrowserScript::Start(scene, player, argv[2]);
        if (!browser.script)
            return 1;
    }
    // The browser calls Frame at its display's rate; main returns and the page lives on.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
