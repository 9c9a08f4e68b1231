#pragma once

#include "engine/Runtime/LocalDateTime.h"

#include <functional>

namespace Platform {

// The play-time rules read the clock face and count calendar seconds.
using Engine::LocalDateTime;

// Where the platform reads the local time; tests and scripts give their own.
using LocalClock = std::function<LocalDateTime()>;

}
