// Scene, prefab and data asset files with every engine and game type known.
// Whatever reads must also dump (the automation "dump" walks every field) and
// copy (Instantiate), and tearing the detached trees down must be clean.
#include "FuzzSupport.h"
#include "GameTypes.h"
#include "engine/Serialization/Asset.h"
#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/AssetResolver.h"
#include "engine/Serialization/DataAssetReader.h"
#include "engine/Serialization/Instantiate.h"
#include "engine/Serialization/JsonDump.h"
#include "engine/Serialization/PrefabReader.h"
#include "engine/UI/EngineTypes.h"

namespace {

// No asset files while fuzzing: every "asset:PATH" fails as a missing file would.
class NoAssets : public Engine::AssetResolver {
public:
    std::shared_ptr<Engine::Asset> ResolveAsset(
        std::string_view path, const Engine::Fields::AssetReferenceType&) override
    {
        throw Engine::AssetError(std::string(path) + ": no assets while fuzzing");
    }
};

void Exercise(const Engine::GameObject& root)
{
    (void)Engine::DumpJson(root);
    auto copy = Engine::InstantiateDetached(root);
    (void)Engine::DumpJson(*copy);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto text = Fuzz::TextOf(data, size);
    NoAssets assets;
    try {
        auto root = Engine::PrefabReader::ReadPrefab(text, "Fuzz.prefab", &assets);
        Exercise(*root);
    } catch (const Engine::AssetError&) {
    }
    try {
        auto roots = Engine::PrefabReader::ReadScene(text, "Fuzz.scene", &assets);
        for (auto& root : roots)
            Exercise(*root);
    } catch (const Engine::AssetError&) {
    }
    try {
        (void)Engine::DataAssetReader::Read(text, "Fuzz.asset", &assets);
    } catch (const Engine::AssetError&) {
    }
    return 0;
}
