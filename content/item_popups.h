#pragma once
// The scenes of the two item popups laid over the game scene: "SkinUnlockV2" (a shadow-reward
// item's gauge and its claim) and "NewSkinV2" (a new item: the preview pen on its turntable, drawn
// by the popup's own camera, or the frame picture).
namespace content {

// Registers both scenes (no build index: they are loaded by name, additively).
void RegisterItemPopups();

}  // namespace content
