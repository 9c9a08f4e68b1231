#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Platform {

class BackendUserService;

// A user record of the platform's backend service. Its session token stays
// inside the platform: no accessor reads it and the text form leaves it out.
class BackendUser {
public:
    BackendUser() = default;

    const std::string& ObjectId() const { return m_objectId; }
    // A named attribute ("nickname", "avatar"); empty when the record has none.
    std::string Attribute(std::string_view name) const;
    // A JSON text of the record for log lines, without the session token.
    std::string ToString() const;

private:
    friend class BackendUserService;

    std::string m_objectId;
    std::map<std::string, std::string, std::less<>> m_attributes;
    std::string m_sessionToken;
};

}
