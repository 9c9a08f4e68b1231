#include "engine/Serialization/DataAssetReader.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/AssetResolver.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/JsonText.h"
#include "engine/Serialization/TypeRegistry.h"

#include <vector>

namespace Engine {

namespace {

class DataFieldReader final : public JsonFieldReader {
public:
    struct Pending {
        std::shared_ptr<Asset>* value;
        const AssetReferenceType* type;
        std::string path;
        std::string where;
    };
    std::vector<Pending> pending;

    using JsonFieldReader::JsonFieldReader;

private:
    void OnAssetReference(
        std::shared_ptr<Asset>& value, const AssetReferenceType& type, const std::string& text) override
    {
        if (!text.starts_with("asset:") || text.size() == 6)
            Fail("an asset reference is written \"asset:PATH\", not \"" + text + "\"");
        pending.push_back({ &value, &type, text.substr(6), Context() + "field " + FieldPath() + ": " });
    }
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
    DataFieldReader reader(document, context + typeName + ": ", UnknownMembers::Reject);
    type->reflect(*asset, reader);
    reader.Finish({ "type" });
    for (auto& reference : reader.pending) {
        if (!assets)
            throw AssetError(reference.where + "asset references cannot be resolved here");
        try {
            *reference.value = assets->ResolveAsset(reference.path, *reference.type);
        } catch (const AssetError& e) {
            throw AssetError(reference.where + e.what());
        }
    }
    return asset;
}

}
