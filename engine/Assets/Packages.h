#pragma once

#include "engine/Assets/AssetPackage.h"

#include <string>
#include <string_view>

namespace Engine {

// The asset package system: the packages by name and the default one.
// Main thread only. Initialize must run before any package is created.
class Packages {
public:
    static void Initialize();
    static bool IsInitialized();
    // Drops every package and simulated manifest (tests, shutdown).
    static void Shutdown();

    // The package of that name, made on first call and owned by the system.
    static AssetPackage* CreatePackage(const std::string& name);
    static AssetPackage* GetPackage(std::string_view name);
    static void SetDefaultPackage(AssetPackage* package);
    static AssetPackage* DefaultPackage();

    // Lists assets/<name>/ in memory and returns the path that names the
    // simulated manifest (for EditorSimulateModeParameters). Nothing is written.
    static std::string BuildSimulatedManifest(std::string_view packageName);
    // Throws AssetError for a path BuildSimulatedManifest did not return.
    static const PackageManifest& SimulatedManifest(const std::string& manifestPath);
};

}
