#pragma once
// `DrawingPenType`: the kinds of pen; the inventory stores unlocked pens by these values.
namespace Script {

enum class DrawingPenType {
    Unknown = -1,
    Glitter = 0,
    Neon = 1,
    Scratch = 2,
    MultiTone = 3,
    TwoTone = 4,
    ColorChanging = 5,
    Gradation = 6,
    FeltTip = 7,
    Marker = 8,
    Jewel = 9,
    Rake = 10,
    Brush = 11,
    Star = 12,
};

}  // namespace Script
