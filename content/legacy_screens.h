#pragma once
// The older template's scenes ("Legacy/GameScene", "Legacy/SkinShop", "Legacy/NewSkin",
// "Legacy/SkinUnlock", "Legacy/TreasureBox", "Legacy/Result") and the development menu scene
// "LegacyScreens" that opens each of them; the chests' coin amounts are "Legacy/TreasureBox.json".
#include <string>

namespace content {

void RegisterLegacyScreens();

// Opens a development scene by its registered name over whatever is loaded: "LegacyScreens" adds
// the menu (once); an older scene's name adds the menu and opens that screen. False (nothing
// opened) for any other name.
bool OpenDevelopmentScene(const std::string& name);

}  // namespace content
