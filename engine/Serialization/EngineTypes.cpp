/*
 * Registers the two transform types, Transform and RectTransform, with TypeRegistry in a single
 * call.
 */
#include "engine/Serialization/EngineTypes.h"

#include "engine/Scene/Transform.h"
#include "engine/Serialization/TypeRegistry.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void RegisterEngineTypes()
{
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<RectTransform>();
}

}
