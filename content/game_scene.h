#pragma once
// The game scene (build index 1): the director and the level controller with everything they
// drive: the cameras and their poses, the desk and the notebook's play area, the gallery wall, the
// capture corner, and the game's screens (lobby, guide, finish choice, result, special-level and
// new-pen popups, gallery overlay, fade cover, coin display).
namespace content {

// Registers the scene "Game" at build index 1 and the level templates it uses.
void RegisterGameScene();

}  // namespace content
