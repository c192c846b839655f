#pragma once
// Pictures of the content by resource path ("Pen/Stamps/stamp_round" is
// resources/Pen/Stamps/stamp_round.png). They load through the engine's texture loader when the
// render module is installed and are read straight from the PNG file otherwise, so templates
// work the same in every test world.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace content {

// The picture, shared by every caller; nullptr when the file is missing or not a PNG.
std::shared_ptr<engine::Texture> LoadPicture(const std::string& path);

// The resource paths of the PNG files directly in `folder`, sorted.
std::vector<std::string> ListPictures(const std::string& folder);

}  // namespace content
