#pragma once

#include <cstdint>
#include <string>

namespace Prop {

// The stored side of a shop item; nothing creates one yet.
struct PropData {
    int32_t Id { 0 };
    std::string Name;
    std::string Describe;
};

}
