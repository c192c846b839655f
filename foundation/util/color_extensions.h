/*
 * Declares static helpers in two groups: text functions defined inline here, and colour functions
 * defined in the matching source file. Many colour functions come as a pair, one overload for
 * float colours and one for 8-bit colours, and the argument type picks between them. The isRGBA
 * flag decides whether alpha takes part. When it is false, blending and per-channel Min and Max
 * return an opaque colour, clamping keeps the input alpha, and the single-channel searches ignore
 * alpha. The brightness measures never look at alpha.
 */
#pragma once
// `ColorExtensions`: named-colour text operations (they return the text unchanged, so log lines
// carry no colour markup) and colour arithmetic on float and 8-bit colours.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace Orbisk::Util {

// Has no instance data, so nothing has to be created or set up before a call. Colours are passed
// by value, and the caller's own colour changes only if the result is assigned back; the graphic
// setters are the exception, since they modify the object they are given.
class ColorExtensions {
  public:
    // Lets GetAverage multiply instead of divide: (0.2 + 0.4 + 0.6) * Div3 is about 0.4.
    static constexpr float Div3 = 1.0f / 3.0f;

    /* NAMED COLOURS: each returns `s` unchanged */
    static std::string MediumVioletRed(std::string_view s) { return std::string(s); }
    // The result is a new string that owns its characters, so it stays valid after the buffer
    // behind s is gone. The function name has no influence on the result: DeepPink("hp 5") and
    // Red("hp 5") both return "hp 5".
    static std::string DeepPink(std::string_view s) { return std::string(s); }
    static std::string PaleVioletRed(std::string_view s) { return std::string(s); }
    static std::string HotPink(std::string_view s) { return std::string(s); }
    static std::string LightPink(std::string_view s) { return std::string(s); }
    static std::string Pink(std::string_view s) { return std::string(s); }
    static std::string DarkRed(std::string_view s) { return std::string(s); }
    static std::string Red(std::string_view s) { return std::string(s); }
    static std::string Firebrick(std::string_view s) { return std::string(s); }
    static std::string Crimson(std::string_view s) { return std::string(s); }
    static std::string IndianRed(std::string_view s) { return std::string(s); }
    static std::string LightCoral(std::string_view s) { return std::string(s); }
    static std::string Salmon(std::string_view s) { return std::string(s); }
    static std::string DarkSalmon(std::string_view s) { return std::string(s); }
    static std::string LightSalmon(std::string_view s) { return std::string(s); }
    static std::string OrangeRed(std::string_view s) { return std::string(s); }
    static std::string Tomato(std::string_view s) { return std::string(s); }
    static std::string DarkOrange(std::string_view s) { return std::string(s); }
    static std::string Coral(std::string_view s) { return std::string(s); }
    static std::string Orange(std::string_view s) { return std::string(s); }
    static std::string DarkKhaki(std::string_view s) { return std::string(s); }
    static std::string Gold(std::string_view s) { return std::string(s); }
    static std::string Khaki(std::string_view s) { return std::string(s); }
    static std::string PeachPuff(std::string_view s) { return std::string(s); }
    static std::string Yellow(std::string_view s) { return std::string(s); }
    static std::string PaleGoldenrod(std::string_view s) { return std::string(s); }
    static std::string Moccasian(std::string_view s) { return std::string(s); }
    static std::string PapyaWhip(std::string_view s) { return std::string(s); }
    static std::string LemonChiffon(std::string_view s) { return std::string(s); }
    static std::string LightYellow(std::string_view s) { return std::string(s); }
    // The copy takes its length from the view, so s may point into the middle of a longer text and
    // needs no terminating zero; an empty view gives an empty string.
    static std::string Maroon(std::string_view s) { return std::string(s); }
    static std::string Brown(std::string_view s) { return std::string(s); }
    static std::string SaddleBrown(std::string_view s) { return std::string(s); }
    static std::string Sienna(std::string_view s) { return std::string(s); }
    static std::string Chocolate(std::string_view s) { return std::string(s); }
    static std::string DarkGoldenrod(std::string_view s) { return std::string(s); }
    static std::string Peru(std::string_view s) { return std::string(s); }
    static std::string RosyBrown(std::string_view s) { return std::string(s); }
    static std::string Goldenrod(std::string_view s) { return std::string(s); }
    static std::string SandyBrown(std::string_view s) { return std::string(s); }
    static std::string Tan(std::string_view s) { return std::string(s); }
    static std::string Burlywood(std::string_view s) { return std::string(s); }
    static std::string Wheat(std::string_view s) { return std::string(s); }
    static std::string NavajoWhite(std::string_view s) { return std::string(s); }
    static std::string Bisque(std::string_view s) { return std::string(s); }
    static std::string BlanchedAlmond(std::string_view s) { return std::string(s); }
    static std::string Cornsilk(std::string_view s) { return std::string(s); }
    static std::string DarkGreen(std::string_view s) { return std::string(s); }
    static std::string Green(std::string_view s) { return std::string(s); }
    static std::string DarkOliveGreen(std::string_view s) { return std::string(s); }
    static std::string ForestGreen(std::string_view s) { return std::string(s); }
    static std::string SeaGreen(std::string_view s) { return std::string(s); }
    static std::string Olive(std::string_view s) { return std::string(s); }
    static std::string OliveDrab(std::string_view s) { return std::string(s); }
    static std::string MediumSeaGreen(std::string_view s) { return std::string(s); }
    static std::string LimeGreen(std::string_view s) { return std::string(s); }
    static std::string Lime(std::string_view s) { return std::string(s); }
    static std::string SpringGreen(std::string_view s) { return std::string(s); }
    static std::string MediumSpringGreen(std::string_view s) { return std::string(s); }
    static std::string DarkSeaGreen(std::string_view s) { return std::string(s); }
    static std::string MediumAquamarine(std::string_view s) { return std::string(s); }
    static std::string YellowGreen(std::string_view s) { return std::string(s); }
    static std::string LawnGreen(std::string_view s) { return std::string(s); }
    static std::string Charteuse(std::string_view s) { return std::string(s); }
    static std::string LightGreen(std::string_view s) { return std::string(s); }
    static std::string GreenYellow(std::string_view s) { return std::string(s); }
    static std::string PaleGreen(std::string_view s) { return std::string(s); }
    static std::string Teal(std::string_view s) { return std::string(s); }
    static std::string DarkCyan(std::string_view s) { return std::string(s); }
    static std::string LightSeaGreen(std::string_view s) { return std::string(s); }
    static std::string CadetBlue(std::string_view s) { return std::string(s); }
    static std::string DarkTurquoise(std::string_view s) { return std::string(s); }
    static std::string MediumTurquoise(std::string_view s) { return std::string(s); }
    static std::string Turquoise(std::string_view s) { return std::string(s); }
    static std::string Aqua(std::string_view s) { return std::string(s); }
    static std::string Cyan(std::string_view s) { return std::string(s); }
    static std::string Aquamarine(std::string_view s) { return std::string(s); }
    static std::string PaleTurquoise(std::string_view s) { return std::string(s); }
    static std::string LightCyan(std::string_view s) { return std::string(s); }
    static std::string Navy(std::string_view s) { return std::string(s); }
    static std::string DarkBlue(std::string_view s) { return std::string(s); }
    static std::string MediumBlue(std::string_view s) { return std::string(s); }
    // Calls can be nested, as in Blue(Red(text)): the inner string converts to a view and lives
    // until the whole expression has been evaluated.
    static std::string Blue(std::string_view s) { return std::string(s); }
    static std::string MidnightBlue(std::string_view s) { return std::string(s); }
    static std::string RoyalBlue(std::string_view s) { return std::string(s); }
    static std::string SteelBlue(std::string_view s) { return std::string(s); }
    static std::string DodgerBlue(std::string_view s) { return std::string(s); }
    static std::string DeepSkyBlue(std::string_view s) { return std::string(s); }
    static std::string CornflowerBlue(std::string_view s) { return std::string(s); }
    static std::string SkyBlue(std::string_view s) { return std::string(s); }
    static std::string LightSkyBlue(std::string_view s) { return std::string(s); }
    static std::string LightSteelBlue(std::string_view s) { return std::string(s); }
    static std::string LightBlue(std::string_view s) { return std::string(s); }
    static std::string PowderBlue(std::string_view s) { return std::string(s); }
    static std::string Indigo(std::string_view s) { return std::string(s); }
    static std::string Purple(std::string_view s) { return std::string(s); }
    static std::string DarkMagenta(std::string_view s) { return std::string(s); }
    static std::string DarkViolet(std::string_view s) { return std::string(s); }
    static std::string DarkSlateBlue(std::string_view s) { return std::string(s); }
    static std::string BlueViolet(std::string_view s) { return std::string(s); }
    static std::string DarkOrchid(std::string_view s) { return std::string(s); }
    static std::string Fuchsia(std::string_view s) { return std::string(s); }
    static std::string Magenta(std::string_view s) { return std::string(s); }
    static std::string SlateBlue(std::string_view s) { return std::string(s); }
    static std::string MediumSlateBlue(std::string_view s) { return std::string(s); }
    static std::string MediumOrchid(std::string_view s) { return std::string(s); }
    // A string literal or a std::string converts to the view at the call. A null const char* must
    // not be passed, because building the view reads the text to find its length.
    static std::string MediumPurple(std::string_view s) { return std::string(s); }
    static std::string Orchid(std::string_view s) { return std::string(s); }
    static std::string Violet(std::string_view s) { return std::string(s); }
    static std::string Plum(std::string_view s) { return std::string(s); }
    static std::string Thistle(std::string_view s) { return std::string(s); }
    static std::string Lavender(std::string_view s) { return std::string(s); }
    static std::string MistyRose(std::string_view s) { return std::string(s); }
    static std::string AntiqueWhite(std::string_view s) { return std::string(s); }
    static std::string Linen(std::string_view s) { return std::string(s); }
    static std::string Beige(std::string_view s) { return std::string(s); }
    static std::string WhiteSmoke(std::string_view s) { return std::string(s); }
    static std::string LavenderBlush(std::string_view s) { return std::string(s); }
    static std::string OldLace(std::string_view s) { return std::string(s); }
    static std::string AliceBlue(std::string_view s) { return std::string(s); }
    static std::string Seashell(std::string_view s) { return std::string(s); }
    static std::string GhostWhite(std::string_view s) { return std::string(s); }
    static std::string Honeydew(std::string_view s) { return std::string(s); }
    static std::string FloralWhite(std::string_view s) { return std::string(s); }
    static std::string Azure(std::string_view s) { return std::string(s); }
    static std::string MintCream(std::string_view s) { return std::string(s); }
    static std::string Snow(std::string_view s) { return std::string(s); }
    static std::string Ivory(std::string_view s) { return std::string(s); }
    static std::string White(std::string_view s) { return std::string(s); }
    static std::string Black(std::string_view s) { return std::string(s); }
    static std::string DarkSlateGray(std::string_view s) { return std::string(s); }
    static std::string DimGray(std::string_view s) { return std::string(s); }
    static std::string SlateGray(std::string_view s) { return std::string(s); }
    static std::string Gray(std::string_view s) { return std::string(s); }
    static std::string LightSlateGray(std::string_view s) { return std::string(s); }
    static std::string DarkGray(std::string_view s) { return std::string(s); }
    static std::string Silver(std::string_view s) { return std::string(s); }
    static std::string LightGray(std::string_view s) { return std::string(s); }
    static std::string Gainsboro(std::string_view s) { return std::string(s); }
    // Takes the colour as text chosen at run time. That text is never parsed, so an empty or
    // unknown name causes no error and has no effect on the result.
    static std::string WithColor(std::string_view s, std::string_view color) {
        (void)color;
        return std::string(s);
    }

    /* GRAPHIC CHANNELS (a missing graphic is left alone) */
    static void SetRed(engine::Graphic* graphic, float value);
    // Red, blue and alpha are written back as they were read, so setters for different channels
    // can be called one after another in any order.
    static void SetGreen(engine::Graphic* graphic, float value);
    // Each call reads and writes the full colour once; to change several channels together, one
    // read and one SetColor on the graphic does the same with fewer calls.
    static void SetBlue(engine::Graphic* graphic, float value);
    // The value is handed on as given, with no clamping here; the intended scale is 0 for
    // transparent to 1 for opaque, not 0 to 255.
    static void SetAlpha(engine::Graphic* graphic, float value);

    /* ARITHMETIC (float channels 0..1; 8-bit channels 0..255, results truncated toward zero) */
    // R, G and B become max - c; alpha unchanged.
    static engine::Color Complementary(engine::Color c);
    // Works on the 0 to 255 scale: (200, 30, 0) becomes (55, 225, 255). Applying it twice gives
    // the original colour back exactly, as byte subtraction loses nothing.
    static engine::Color32 Complementary(engine::Color32 c);
    // t clamped to 0..1; without isRGBA the result is opaque.
    static engine::Color Lerp(engine::Color c1, engine::Color c2, float t, bool isRGBA);
    // Each channel is blended in float and then truncated, so halfway between 0 and 255 is 127,
    // not 128. Both ends are exact: t = 0 gives the channels of c1 and t = 1 those of c2, apart
    // from alpha, which is 255 when isRGBA is false.
    static engine::Color32 Lerp(engine::Color32 c1, engine::Color32 c2, float t, bool isRGBA);
    // Accepts t outside 0..1 and extends the line through both colours: from 0.2 to 0.6 at t = 1.5
    // gives 0.8. Channels can therefore leave 0..1, and Clamp01 can bring them back. There is no
    // 8-bit overload, so a Color32 blend has its t clamped.
    static engine::Color LerpUnclamped(engine::Color c1, engine::Color c2, float t, bool isRGBA);
    // Midpoint of the largest and smallest of R, G and B; the middle channel has no influence. For
    // (0.9, 0.5, 0.1) the result is (0.9 + 0.1) / 2 = 0.5.
    static float GetLightness(engine::Color c);
    // The result stays on the 0 to 255 scale and may end in a half: pure red gives 127.5. Divide
    // by 255 before comparing it with the float overload.
    static float GetLightness(engine::Color32 c);
    // Plain mean with equal weights, so pure red, green and blue all score the same, unlike in the
    // weighted measures below.
    static float GetAverage(engine::Color c);
    // Returns a float on the 0 to 255 scale without truncation; (255, 0, 0) gives about 85.
    static float GetAverage(engine::Color32 c);
    // Weighted sum of 0.21 R, 0.72 G and 0.07 B. The weights add up to 1, so a grey keeps its own
    // value, up to float rounding, and pure green gives 0.72.
    static float GetLuminosity(engine::Color c);
    // Same weights on byte values, so pure green gives about 183.6 and white about 255.
    static float GetLuminosity(engine::Color32 c);
    // Differs from GetLuminosity only in finer weights, 0.2125, 0.7154 and 0.0721, which again add
    // up to 1. Results of the two are close but not equal, so a threshold should stay with one
    // formula.
    static float GetLuminosity_BT709(engine::Color c);
    static float GetLuminosity_BT709(engine::Color32 c);
    // Weights are 0.5, 0.419 and 0.081. This is the only one of the four weighted measures where
    // red counts more than green: pure red gives 0.5 and pure green 0.419.
    static float GetLuminosity_RMY(engine::Color c);
    static float GetLuminosity_RMY(engine::Color32 c);
    // Weights are 0.299, 0.587 and 0.114, the classic luma weights of BT.601. Blue counts for more
    // here than in the other three weighted measures.
    static float GetLuminosity_Y(engine::Color c);
    // On bytes, pure red gives about 76.2, pure green 149.7 and pure blue 29.1, which together
    // make 255 for white.
    static float GetLuminosity_Y(engine::Color32 c);
    // Searches within one colour, whereas Min compares two. For (0.3, 0.6, 0.9) with alpha 0.1 the
    // result is 0.3, or 0.1 when isRGBA is true.
    static float MinChannel(engine::Color c, bool isRGBA);
    // Returns the byte value widened to int, so it is a number from 0 to 255.
    static int MinChannel(engine::Color32 c, bool isRGBA);
    // With isRGBA an opaque colour gives at least 1 whatever its R, G and B are, so pass false to
    // measure the colour itself.
    static float MaxChannel(engine::Color c, bool isRGBA);
    static int MaxChannel(engine::Color32 c, bool isRGBA);
    // Per channel; without isRGBA the result is opaque.
    static engine::Color Min(engine::Color a, engine::Color b, bool isRGBA);
    // Each channel is chosen separately, so the result can be a colour equal to neither input:
    // (10, 200, 30) and (50, 100, 30) give (10, 100, 30).
    static engine::Color32 Min(engine::Color32 a, engine::Color32 b, bool isRGBA);
    // Without isRGBA both input alphas are ignored, so two transparent colours still give an
    // opaque one.
    static engine::Color Max(engine::Color a, engine::Color b, bool isRGBA);
    static engine::Color32 Max(engine::Color32 a, engine::Color32 b, bool isRGBA);
    // Per channel between the matching channels of min and max; without isRGBA alpha unchanged.
    static engine::Color Clamp(engine::Color c, engine::Color min, engine::Color max, bool isRGBA);
    // Expects min to be no greater than max in each channel that takes part. With bounds 50 and
    // 200, 20 becomes 50, 230 becomes 200 and 120 stays.
    static engine::Color32 Clamp(engine::Color32 c, engine::Color32 min, engine::Color32 max, bool isRGBA);
    // Calls Clamp with all-zero and all-one bounds, so 1.4 becomes 1 and -0.2 becomes 0. If isRGBA
    // is false, an alpha of 1.4 stays 1.4. Bytes cannot leave their range, so only float colours
    // need this.
    static engine::Color Clamp01(engine::Color c, bool isRGBA);
};

}  // namespace Orbisk::Util
