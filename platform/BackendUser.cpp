/*
 * Looks up attributes and renders a user record as JSON text.
 */
#include "platform/BackendUser.h"

#include <nlohmann/json.hpp>

namespace Platform {

std::string BackendUser::Attribute(std::string_view name) const
{
    auto found = m_attributes.find(name);
    return found == m_attributes.end() ? std::string() : found->second;
}

std::string BackendUser::ToString() const
{
    nlohmann::json json = { { "objectId", m_objectId } };
    for (auto& [name, value] : m_attributes)
        json[name] = value;
    // Invalid UTF-8 is replaced, since the default error handler would throw here.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
