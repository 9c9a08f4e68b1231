#pragma once

#include "Prop/PropType.h"
#include "engine/Assets/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Prop {

// A shop item as it may one day be designed; nothing creates one yet.
struct PropBean {
    int32_t Id { 0 };
    std::string Name;
    std::shared_ptr<Engine::Sprite> Img;
    std::string Describe;
    PropType Type { PropType::Gold };
    std::map<std::string, int32_t> Effect;
};

}
