/*
 * Builds the path of a prefab under Resources/ from its name, loads it through the main
 * AssetDatabase, and turns an AssetError into a logged warning and a null pointer.
 */
#include "engine/Assets/Resources.h"

#include "engine/Assets/AssetDatabase.h"
#include "engine/Runtime/Log.h"
#include "engine/Serialization/AssetError.h"

namespace Engine {

std::shared_ptr<Prefab> Resources::Load(std::string_view name)
{
    std::string path = "Resources/" + std::string(name) + ".prefab";
    try {
        return AssetDatabase::Main().Load<Prefab>(path);
    } catch (const AssetError& e) {
        Log::Warn(std::string("Cannot load the resource ") + std::string(name) + ": " + e.what());
        return nullptr;
    }
}

}
