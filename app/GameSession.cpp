#include "GameSession.h"

#include "GameTypes.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/Language.h"
#include "engine/Assets/Packages.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/AtomicFile.h"
#include "engine/Runtime/BackgroundWriter.h"
#include "engine/Runtime/DataFolderLock.h"
#include "engine/Runtime/Log.h"
#include "engine/Runtime/MainThreadQueue.h"
#include "engine/Runtime/QuitSignals.h"
#include "engine/Runtime/StoredSettings.h"
#include "engine/Runtime/Time.h"
#include "engine/Scene/Player.h"
#include "engine/Scene/Scene.h"
#include "engine/UI/EngineTypes.h"
#include "engine/UI/Input.h"
#include "platform/PlatformFrameDriver.h"
#include "platform/PlatformSdk.h"
#include "platform/PlatformTypes.h"
#include "platform/Screens/PlatformScreens.h"

#include <exception>
#include <utility>

namespace {

constexpr const char* MainScene = "Scenes/Main.scene";

}

Engine::ErrorOr<std::unique_ptr<GameSession>, GameSession::StartError> GameSession::Start(Options options)
{
    if (options.game) {
        Engine::RegisterEngineTypes();
        RegisterGameTypes();
        Platform::RegisterTypes();
    }
    auto dataDirectory = Engine::Application::ResolveDataDirectory(options.dataDirectory);
    std::optional<Engine::Error> lockFailure;
    if (options.lockDataFolder) {
        // Before anything in the folder is touched: the copy already playing there owns its files.
        auto lock = Engine::DataFolderLock::Acquire(dataDirectory);
        if (lock.IsError())
            lockFailure = lock.ReleaseError();
        else if (lock.Value() == Engine::DataFolderLock::Outcome::HeldElsewhere)
            return StartError { StartError::Kind::AlreadyRunning, dataDirectory.string() };
    }
    std::unique_ptr<GameSession> session(new GameSession(std::move(options), std::move(dataDirectory)));
    session->m_lockHeld = session->m_options.lockDataFolder && !lockFailure;
    session->OpenFolder(lockFailure);
    if (session->m_options.game) {
        auto started = session->StartGame();
        if (started.IsError()) {
            auto error = started.ReleaseError();
            error.unfinished = std::move(session);
            return error;
        }
    }
    return session;
}

GameSession::GameSession(Options options, std::filesystem::path dataDirectory)
    : m_options(std::move(options))
    , m_dataDirectory(std::move(dataDirectory))
{
}

void GameSession::OpenFolder(const std::optional<Engine::Error>& lockFailure)
{
    if (m_options.oneOfMany) {
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::Application::ResetQuit();
    }
    Engine::Application::SetPersistentDataPath(m_dataDirectory);
    if (m_options.logFile)
        Engine::Log::OpenFile(m_dataDirectory);
    if (lockFailure)
        Engine::Log::Warn(lockFailure->Message() + "; another copy of the game could play on the same saves");
    // A save cut short by a crash leaves its temporary file; the real one is whole. The platform
    // drops those of its own folder.
    if (m_options.logFile)
        Engine::AtomicFile::RemoveLeftovers(m_dataDirectory);
    Engine::StoredSettings::Open(m_dataDirectory);
    Engine::Language::UseAtStart();
    // The scene goes at the session's end; with it the account's writer, once its last save is written.
    if (m_options.quitSignals)
        Engine::QuitSignals::Install();
    if (m_options.beforeGame)
        m_options.beforeGame();
}

Engine::ErrorOr<void, GameSession::StartError> GameSession::StartGame()
{
    m_platform = std::make_unique<Platform::PlatformSdk>(m_options.platformSettings, m_dataDirectory);
    Platform::PlatformSdk::Install(m_platform.get());
    m_scene = std::make_unique<Engine::Scene>();
    m_player = std::make_unique<Engine::Player>(*m_scene);
    m_player->SetInputPhase([scene = m_scene.get()] { Engine::Input::ProcessFrame(*scene); });
    if (!m_options.mainScene)
        return {};
    try {
        m_scene->Load(Engine::AssetDatabase::Main().LoadScene(MainScene));
    } catch (const std::exception& e) {
        return StartError { StartError::Kind::SceneNotLoaded, e.what() };
    }
    // The platform's own frame driver beside the scene.
    m_scene->CreateGameObject("Platform").AddComponent<Platform::PlatformFrameDriver>();
    if (m_options.platformScreens)
        m_platform->SetScreens(Platform::PlatformScreens::Create(*m_scene));
    return {};
}

GameSession::~GameSession()
{
    if (m_platform)
        m_platform->SetScreens(nullptr);
    m_player.reset();
    m_scene.reset();
    if (m_platform)
        Platform::PlatformSdk::Install(nullptr);
    m_platform.reset();
    // The device's files still on the shared writer reach the disk, and are told, before the log closes.
    Engine::BackgroundWriter::Shared().Wait();
    Engine::BackgroundWriter::Shared().DeliverReports();
    // What the platform abandoned on the way out is dropped, not run.
    Engine::MainThreadQueue::Clear();
    Engine::Packages::Shutdown();
    Engine::StoredSettings::Close();
    Engine::Language::Reset();
    if (m_options.oneOfMany) {
        Engine::Input::Reset();
        Engine::Application::ResetQuit();
    }
    if (m_options.logFile)
        Engine::Log::CloseFile();
    // Last: a second copy may take the folder only once this one has let go of every file in it.
    if (m_lockHeld)
        Engine::DataFolderLock::Release();
}
