/*
 * Reads an image file into a texture on the first load and serves the cached texture afterwards.
 * Build registers the object under its path, the base class counts references and calls OnLoad,
 * and OnDestroyResource drops the cache so that a later load reads the file again.
 */
#include "foundation/util/managed_tex2d.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/render/png.h"
#include "foundation/util/resource_manager.h"

namespace Common::Res {

ManagedTex2D::ManagedTex2D(std::string p, int width, int height, int format)
    : width_(width), height_(height), format_(format) {
    path = std::move(p);
}

std::shared_ptr<ManagedTex2D> ManagedTex2D::Builder::Build() const {
    std::shared_ptr<ManagedTex2D> made(new ManagedTex2D(path, width, height, format));
    // Two builders with the same path share one object: the second gets the texture already held,
    // and its own width, height and format are dropped.
    if (ResourceManager::Regist(made)) return made;
    if (!path.empty()) {
        // Looked up without the manager's "not managed" warning: Regist said the path is taken.
        auto held = std::dynamic_pointer_cast<ManagedTex2D>(ResourceManager::Get(path));
        if (held) return held;
    }
    engine::Log::Warning("[ManagedTex2D.Builder - Build] Resource(" + path +
                         ") is already managed but invalid !");
    return made;
}

std::shared_ptr<void> ManagedTex2D::OnLoad() {
    if (tex2D) return tex2D;
    const std::string tag = "[" + engine::ShortTypeName(typeid(*this)) + " - OnLoad] File(" + path + ")";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning(tag + " is not exist !");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    if (data.empty()) {
        engine::Log::Warning(tag + " is empty !");
        return nullptr;
    }
    // Sizes of zero or less, including the Builder's default 0, are raised to 1.
    auto tex = std::make_shared<engine::Texture>(
        width_ > 0 ? width_ : 1, height_ > 0 ? height_ : 1,
        format_ == FormatRGB24 ? engine::TextureFormat::RGB24 : engine::TextureFormat::RGBA32, false);
    if (!tex->LoadImage(data)) {
        engine::Log::Warning(tag + " is invalid !");
        return nullptr;  // the texture made for it is freed here
    }
    tex->Apply(false);
    // Cached only after decoding succeeded, so a failed load leaves tex2D null and the next call
    // tries the file again.
    tex2D = tex;
    return tex2D;
}

void ManagedTex2D::OnDestroyResource() {
    tex2D.reset();
}

}  // namespace Common::Res
