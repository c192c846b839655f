#pragma once
// `SkinResourceManager`: the resources of the skin records (thumbnail icons, accessory templates,
// body textures, photo-frame sprites), loaded by the records' resource paths and cached by skin id
// for the life of the process. Failures are logged and give nothing; only successful loads are kept.
#include <map>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Orbisk::Statics {
class Skin;
}

namespace Script {

class SkinResourceManager {
  public:
    // The one instance of the process, made on first use.
    static SkinResourceManager& Instance();
    // Drops the instance and its caches (tests).
    static void Reset();

    // The thumbnail sprite at the record's ThumbnailPath (any tap type).
    std::shared_ptr<engine::Sprite> GetIcon(const Orbisk::Statics::Skin* skin);
    // A new copy (at the scene root) of the accessory template at ResourcePath; ACC records only.
    engine::Object* GetPenAcc(const Orbisk::Statics::Skin* skin);
    // The body texture at ResourcePath; SKIN records only.
    std::shared_ptr<engine::Texture> GetBodySkin(const Orbisk::Statics::Skin* skin);
    // The photo-frame sprite at ResourcePath; FRAME records only.
    std::shared_ptr<engine::Sprite> GetFrameSprite(const Orbisk::Statics::Skin* skin);

    void ClearAllIcons() { spriteSet.clear(); }
    void ClearAllPenAccs() { penAccSet.clear(); }
    void ClearAllBodySkins() { bodySkinSet.clear(); }

  private:
    std::map<int, std::shared_ptr<engine::Sprite>> spriteSet;
    std::map<int, std::shared_ptr<engine::Prefab>> penAccSet;
    std::map<int, std::shared_ptr<engine::Texture>> bodySkinSet;
    std::map<int, std::shared_ptr<engine::Sprite>> themeFrameSet;
};

}  // namespace Script
