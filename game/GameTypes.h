#pragma once

// Registers the game's component types and data asset types with
// Engine::TypeRegistry, so scene files and data assets can name them. The
// program, assetpack and the tests call it after Engine::RegisterEngineTypes().
void RegisterGameTypes();
