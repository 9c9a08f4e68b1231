#pragma once

namespace Engine {

// Registers the engine's component types (Engine.Transform, Engine.RectTransform,
// the UI controls) so scene files can name them. Safe to call more than once.
void RegisterEngineTypes();

}
