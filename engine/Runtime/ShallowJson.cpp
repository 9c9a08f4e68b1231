/*
 * Parses JSON text while a callback watches the nesting depth and drops what lies too deep.
 */
#include "engine/Runtime/ShallowJson.h"

#include <nlohmann/json.hpp>

namespace Engine {

nlohmann::json ParseShallowJson(std::string_view text, int maximumDepth)
{
    bool tooDeep = false;
    auto watch = [&tooDeep, maximumDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > maximumDepth;
        return !tooDeep;
    };
    auto json = nlohmann::json::parse(text, watch, false);
    // Without this check the caller could get a tree merely lacking its dropped parts.
    if (tooDeep)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return json;
}

}
