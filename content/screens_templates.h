#pragma once
// Object templates of the screens' widgets ("CoinHud", "Toast"), the scene "Toast", and the
// loader of the font resources ("Fonts/English.font" ...: a JSON naming a system font family).
namespace content {

// Registers the screens templates, the "Toast" scene and the ".font" loader.
void RegisterScreensTemplates();

}  // namespace content
