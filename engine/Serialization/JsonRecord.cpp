#include "engine/Serialization/JsonRecord.h"

#include "engine/Serialization/AssetError.h"
#include "engine/Serialization/JsonFieldReader.h"
#include "engine/Serialization/JsonFieldWriter.h"
#include "engine/Serialization/JsonText.h"

namespace Engine {

std::string JsonRecord::Write(const Reflector& reflect)
{
    auto object = nlohmann::ordered_json::object();
    JsonFieldWriter writer(object);
    reflect(writer);
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonRecord::Read(std::string_view text, std::string_view fileName, const Reflector& reflect)
{
    std::string context = std::string(fileName) + ": ";
    nlohmann::json document = ParseJsonText(text, context, DuplicateMembers::Refuse);
    JsonFieldReader reader(document, context, UnknownMembers::Ignore);
    reflect(reader);
    reader.Finish();
}

}
