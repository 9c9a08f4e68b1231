#pragma once

#include <memory>

namespace Platform {

// Lets work posted for later see whether its owner still exists: the owner
// holds a Lifetime, the work holds a Watch() and checks it before touching
// the owner.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const bool> Watch() const { return m_token; }

private:
    std::shared_ptr<const bool> m_token { std::make_shared<const bool>(true) };
};

}
