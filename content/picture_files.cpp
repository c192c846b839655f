/*
 * Turns resource paths into textures and folders into sorted path lists. A picture is asked of the
 * engine's resources first; failing that, its PNG is read and decoded here, then registered under
 * the same path.
 */
#include "content/picture_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace content {

std::shared_ptr<engine::Texture> LoadPicture(const std::string& path) {
    if (auto t = engine::Resources::Load<engine::Texture>(path)) return t;
    if (!engine::Resources::IsSafePath(path)) return nullptr;
    auto bytes =
        engine::Files::ReadAll(engine::Files::Join(engine::Resources::ResourceRoot(), path + ".png"));
    if (!bytes) return nullptr;
    auto t = std::make_shared<engine::Texture>();
    if (!t->LoadImage(*bytes)) {
        engine::Log::Error("[Content] " + path + ".png is not a PNG picture");
        return nullptr;
    }
    // The name is what follows the last slash; without a slash, rfind gives npos, adding 1 wraps
    // to 0 and the whole path is kept.
    t->name = path.substr(path.rfind('/') + 1);
    t->wrapMode = engine::WrapMode::Clamp;
    engine::Resources::Register<engine::Texture>(path, t);
    return t;
}

std::vector<std::string> ListPictures(const std::string& folder) {
    std::vector<std::string> out;
    if (!engine::Resources::IsSafePath(folder)) return out;
    std::error_code ec;
    const std::filesystem::path dir = engine::Files::Join(engine::Resources::ResourceRoot(), folder);
    // A folder that cannot be opened sets ec and yields the end iterator, so the list stays empty.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".png")
            out.push_back(folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace content
