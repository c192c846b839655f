#include "engine/render/font.h"

namespace engine {

struct Font::Face {};

Font::~Font() = default;
std::shared_ptr<Font> Font::FromFile(const std::string&, int, const std::string&, int) { return nullptr; }
std::shared_ptr<Font> Font::Find(const std::string&) { return nullptr; }
std::shared_ptr<Font> Font::Default() { return nullptr; }
void Font::ResetCache() {}
float Font::Ascent(int pixelSize) const { return pixelSize * 0.8f; }
float Font::Descent(int pixelSize) const { return pixelSize * 0.2f; }
float Font::LineHeight(int pixelSize) const { return pixelSize * 1.2f; }
std::vector<Font::Face*> Font::FacesFor(bool) const { return {}; }

}  // namespace engine
