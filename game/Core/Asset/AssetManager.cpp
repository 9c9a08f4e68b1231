/*
 * Creates the game's package, makes it the default and initializes it as the load mode asks, as a
 * coroutine that calls back at the end.
 */
#include "Core/Asset/AssetManager.h"

#include "engine/Assets/Packages.h"

namespace Core::Asset {

Engine::Routine AssetManager::Init(std::function<void()> afterInitAction, AssetLoadType loadType)
{
    Engine::Packages::Initialize();
    auto* package = Engine::Packages::CreatePackage(PackageName);
    m_created = true;
    Engine::Packages::SetDefaultPackage(package);
    // HostPlayMode matches neither branch, so the callback then runs without any wait and with the
    // package not initialized.
    if (loadType == AssetLoadType::OfflinePlayMode) {
        auto operation = SetOfflinePlayMode();
        co_await operation;
    } else if (loadType == AssetLoadType::EditorSimulateMode) {
        auto operation = SetEditorSimulateMode();
        co_await operation;
    }
    if (afterInitAction)
        afterInitAction();
}

Engine::InitializationOperation AssetManager::SetOfflinePlayMode()
{
    Engine::OfflinePlayModeParameters parameters;
    return Package()->InitializeAsync(parameters);
}

Engine::InitializationOperation AssetManager::SetEditorSimulateMode()
{
    Engine::EditorSimulateModeParameters parameters;
    // The manifest is built first, because the initialization needs its path.
    parameters.simulateManifestPath = Engine::Packages::BuildSimulatedManifest(PackageName);
    return Package()->InitializeAsync(parameters);
}

}
