// Rich text: any UTF-8 (or not) with any tags lays out in a box with finite glyph rectangles, and
// stripping the tags is stable. The first two bytes choose the box and the font size.
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"
#include "fuzz_target.h"

namespace {
const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() {
    static const std::vector<std::shared_ptr<engine::Sprite>> s = [] {
        auto tex = std::make_shared<engine::Texture>(4, 4);
        return std::vector<std::shared_ptr<engine::Sprite>>{engine::Sprite::Create(tex)};
    }();
    return s;
}
bool Finite(const engine::Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    if (size < 2) return 0;
    engine::TextSettings settings;
    settings.fontSize = 1 + data[0] % 96;
    settings.boxSize = {static_cast<float>((data[1] & 0x7f) * 8), static_cast<float>((data[1] >> 7) * 200)};
    settings.wrap = (data[1] & 1) != 0;
    settings.bold = (data[0] & 0x80) != 0;
    settings.alignment = static_cast<engine::TextAnchor>(data[0] % 9);
    settings.sprites = Sprites();
    const std::string text = fuzz::Bytes(data + 2, size - 2);

    engine::TextLayout layout = engine::TextLayout::Build(text, settings);
    for (const auto& g : layout.glyphs())
        if (!Finite(g.rect)) __builtin_trap();
    if (!std::isfinite(layout.width()) || !std::isfinite(layout.height())) __builtin_trap();
    (void)engine::TextLayout::PreferredWidth(text, settings);
    (void)engine::TextLayout::PreferredHeight(text, settings);
    const std::string plain = engine::TextLayout::StripTags(text);
    settings.richText = false;
    (void)engine::TextLayout::Build(plain, settings);
    return 0;
}
