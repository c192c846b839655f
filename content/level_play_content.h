#pragma once
// The level-play content: the drawing-space templates the game settings list
// ("DrawingSpaces/DrawingSpace_<Type>", one per pen type), the notebook "Envs/EnvNote", the
// layers "DrawingSpace" and "Pen" that the trace ray and the pen pick cast against, the
// ad-failure toast of level play, and the builder of the level-play part of the game scene.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace Script {
class GameManager;
class GameSettings;
}  // namespace Script

namespace content {

// Layer numbers used when the names are not taken yet.
constexpr int kDrawingSpaceLayer = 8;
constexpr int kPenLayer = 9;

// Registers the templates, names the layers and sets the ad-failure toast hook.
void RegisterLevelPlayContent();

// The drawing-space templates that RegisterLevelPlayContent registers, in pen-type order.
const std::vector<std::string>& DrawingSpacePaths();

// Builds the level-play part of the game scene and returns its controller: the world nodes at
// the origin (map parent, notebook and drawing-space roots, the pen holder with its animator,
// the pen's resting point, both path guides, the pop-ups) under `world`, and the level's UI (the
// touch area over the whole canvas, undo, tap-to-finish, the magic-pen button, three pen cards,
// the praise text and the development buttons) under `uiCanvas` (a rectangle on a canvas of
// 1080 x 1920 reference units). The director's panels are not part of it: assign `panelLobby`,
// `panelGuide`, `panelFinishMagic` and `gallery` before the first frame (the controller binds
// their buttons when it is created and again on its first frame).
Script::GameManager* BuildLevelPlay(engine::Transform* world, engine::Transform* uiCanvas,
                                    std::shared_ptr<Script::GameSettings> settings);

}  // namespace content
