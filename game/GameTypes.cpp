#include "GameTypes.h"

#include "engine/Serialization/TypeRegistry.h"

void RegisterGameTypes() { }
