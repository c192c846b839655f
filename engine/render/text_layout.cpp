#include "engine/render/text_layout.h"

namespace engine {

TextLayout TextLayout::Build(const std::string&, const TextSettings&) { return {}; }
float TextLayout::PreferredWidth(const std::string&, const TextSettings&) { return 0; }
float TextLayout::PreferredHeight(const std::string&, const TextSettings&) { return 0; }
std::string TextLayout::StripTags(const std::string& s) { return s; }
void TextLayout::Draw(Vector2, Color, float, const Material*) const {}

}  // namespace engine
