#pragma once
// The look the game's screens share: their palette and the small pictures several generators
// draw alike (buttons, photo frames, cards, pills, glows, sparkles,
// stars).
#include "kit/canvas.h"
#include "kit/shapes.h"

namespace kit::screen {

inline const Color kInk = Rgb(43, 51, 80);
inline const Color kPaper = Rgb(253, 250, 242);
inline const Color kCoral = Rgb(255, 112, 84), kCoralDark = Rgb(205, 68, 48);
inline const Color kMint = Rgb(72, 208, 164), kMintDark = Rgb(30, 150, 112);
inline const Color kSun = Rgb(255, 201, 64), kSunDark = Rgb(222, 146, 20);
inline const Color kSky = Rgb(92, 176, 240), kSkyDark = Rgb(50, 122, 196);
inline const Color kWhite = Rgb(255, 255, 255), kCloud = Rgb(226, 229, 238);

// A raised, rounded button face: a light top, the colour, a darker lip and a soft shadow.
// Nine-sliced with a border of `radius` + 8 on every side.
Canvas Button(Color face, Color lip, int size = 128, float radius = 44);
// A wooden photo frame around a transparent window (nine-sliced, border `b`); with `gemSize`,
// a white star of radius `b` * `gemSize` on each corner.
Canvas PhotoFrame(int w, int h, int b, Color wood, Color dark, float gemSize = 0);
// A rounded card of `fill` with a soft drop shadow.
Canvas Card(Color fill, int size = 160, float radius = 48);
// A white radial glow fading to clear at the edge.
Canvas Glow(int size);
// A pill of `fill`, with an inner edge line when `edge` is not clear.
Canvas Pill(Color fill, int w, int h, Color edge = Color::clear());
// A four-pointed white sparkle.
Canvas Sparkle(int size);
// An unearned star, grey with a darker centre, and an earned one, golden with a shine.
Canvas StarEmpty(int size);
Canvas StarFull(int size);

}  // namespace kit::screen
