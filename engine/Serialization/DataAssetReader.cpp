/*
 * Turns the JSON text of a data asset into a live object. The "type" member picks a registered
 * type, that type creates the asset, and its reflect walk pulls each field out of the document
 * through a DataFieldReader. Asset references are resolved in the middle of that walk, so reading
 * one asset may load others.
 */
#include "engine/Serialization/DataAssetReader.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/AssetResolver.h"
#include "engine/Serialization/JsonExcerpt.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/JsonText.h"
#include "engine/Serialization/TypeRegistry.h"

#include <vector>

namespace Engine {

namespace {

class DataFieldReader final : public JsonFieldReader {
public:
    DataFieldReader(const nlohmann::json& object, std::string context, AssetResolver* assets)
        : JsonFieldReader(object, std::move(context), UnknownMembers::Reject)
        , m_assets(assets)
    {
    }

private:
    // The visitor hands over a temporary that lives for this call only, so assets resolve now.
    void OnAssetReference(
        std::shared_ptr<Asset>& value, const AssetReferenceType& type, const std::string& text) override
    {
        if (!text.starts_with("asset:") || text.size() == 6)
            Fail("an asset reference is written \"asset:PATH\", not \"" + TextExcerpt(text, 80) + "\"");
        // A null resolver is accepted until a non-null reference turns up, so assets without
        // references can be read without one.
        if (!m_assets)
            Fail("asset references cannot be resolved here");
        try {
            value = m_assets->ResolveAsset(text.substr(6), type);
        } catch (const AssetError& e) {
            // Failing again from here puts this file, the asset type and the field path in front
            // of the resolver's own message.
            Fail(e.what());
        }
    }

    AssetResolver* m_assets;
};

}

std::shared_ptr<Asset> DataAssetReader::Read(std::string_view text, const std::string& fileName, AssetResolver* assets)
{
    std::string context = fileName + ": ";
    auto document = ParseJsonText(text, context);
    if (!document.is_object())
        throw AssetError(context + "a data asset is an object with a \"type\"");
    auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string())
        throw AssetError(context + "a data asset needs a \"type\"");
    auto typeName = typeIt->get<std::string>();
    const AssetType* type = TypeRegistry::FindAsset(typeName);
    if (!type)
        throw AssetError(context + "unknown data asset type " + typeName);
    auto asset = type->create();
    DataFieldReader reader(document, context + typeName + ": ", assets);
    // The walk must come before Finish, which rejects the members that no field has asked for.
    type->reflect(*asset, reader);
    // "art" holds how the tools paint the asset's pictures; the program never reads it.
    reader.Finish({ "type", "art" });
    return asset;
}

}
