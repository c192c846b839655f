#pragma once
// The older template's scenes ("Legacy/GameScene", "Legacy/SkinShop", "Legacy/NewSkin",
// "Legacy/SkinUnlock", "Legacy/TreasureBox", "Legacy/Result") and the development menu scene
// "LegacyScreens" that opens each of them; the chests' coin amounts are "Legacy/TreasureBox.json".
namespace content {

void RegisterLegacyScreens();

}  // namespace content
