#pragma once
// `Shader`: how a quad's pixels get their colour and how they blend into the target. A shader
// is a C++ function registered by name; the built-in ones run the renderer's integer fast path.
//
// Built-in shaders (colour = main texture x main colour):
//   "Engine/Default"        straight alpha over (sprites, UI, text)
//   "Engine/Premultiplied"  premultiplied over: the texture and colour are taken as premultiplied
//   "Engine/Additive"       adds colour x alpha
//   "Engine/Multiply"       multiplies the target by the colour (lerped towards white by 1 - alpha)
//   "Engine/Opaque"         replaces the target pixels (copies, Blit)
//   "Engine/Masked"         straight over, alpha also multiplied by the "_MaskTex" alpha at the same uv
//   "Engine/Unlit"          like Default, main colour "_BaseColor"
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Material;
class Texture;

enum class BlendMode {
    StraightOver,       // rgb = src * a + dst * (1 - a), alpha = a + dst * (1 - a)
    PremultipliedOver,  // dst = src + dst * (1 - a), src already premultiplied
    Additive,           // rgb = dst + src * a (saturating), alpha = dst + a
    Multiply,           // rgb = dst * lerp(1, src, a), alpha kept
    Replace,            // dst = src
};

// What a custom shader gets for one pixel.
struct FragmentInput {
    Vector2 uv;         // quad texture coordinate (u right, v down)
    Vector2 pixel;      // target pixel centre, top-left origin
    Vector2 targetUV;   // pixel / target size
    Color vertexColor;  // interpolated vertex colour (white for plain quads)
    const Material* material;
    const Texture* mainTexture;  // may be null
};

// Returns the straight (or, for premultiplied blending, premultiplied) colour of the pixel.
using FragmentFn = Color (*)(const FragmentInput& in);

class Shader {
  public:
    enum class Builtin { None, Tint, Masked };

    std::string name;
    BlendMode blend = BlendMode::StraightOver;
    FragmentFn fragment = nullptr;  // used when builtin is None
    Builtin builtin = Builtin::None;
    std::string mainColorName = "_Color";
    int mainColorId = 0;  // Material::PropertyToID(mainColorName)

    // Registers (or replaces) a shader; the pointer stays valid for the process.
    static const Shader* Register(const std::string& name, BlendMode blend, FragmentFn fragment,
                                  const std::string& mainColorName = "_Color");
    // nullptr (and an error line) for an unknown name.
    static const Shader* Find(const std::string& name);
    static const Shader* Default();  // "Engine/Default"
    static std::vector<std::string> Names();

    // Texture sampling helpers for custom shaders (straight colours, the texture's own filter).
    static Color SampleTexture(const Texture* texture, Vector2 uv);
};

}  // namespace engine
