#pragma once
// Registers the game's scenes, object templates and settings with the engine.
namespace content {

// Registers everything; safe to call once per world.
void RegisterAll();

}  // namespace content
