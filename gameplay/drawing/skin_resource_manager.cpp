/*
 * Serves each skin resource through the same steps: a null record quietly gives null, a record of
 * the wrong tap type is logged and refused, and otherwise CachedOrLoad answers from the map for
 * that kind or loads from the record's path. Icons skip the type check. The maps belong to one
 * lazily made instance held in Held(), which Reset drops and the next Instance() call makes anew.
 */
#include "gameplay/drawing/skin_resource_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/statics/skin.h"

namespace Script {

using Orbisk::Statics::ETapType;
using Orbisk::Statics::Skin;

namespace {

// A function-local static is built on its first call, so use during static initialisation is in
// order. The reference lets Instance fill and Reset empty the same slot.
std::unique_ptr<SkinResourceManager>& Held() {
    static std::unique_ptr<SkinResourceManager> instance;
    return instance;
}

template <class T>
std::shared_ptr<T> Cached(const std::map<int, std::shared_ptr<T>>& cache, int id) {
    auto it = cache.find(id);
    return it == cache.end() ? nullptr : it->second;
}

// The cached entry, else a load that is kept only when it succeeds.
template <class T>
std::shared_ptr<T> CachedOrLoad(std::map<int, std::shared_ptr<T>>& cache, int id, const std::string& path) {
    // The id alone is the key: a record with a known id and a different path still gets the
    // earlier resource until the map is cleared. A failed load leaves no entry, so the next
    // request tries the path again.
    if (auto hit = Cached(cache, id)) return hit;
    auto loaded = engine::Resources::Load<T>(path);
    if (loaded) cache[id] = loaded;
    return loaded;
}

}  // namespace

SkinResourceManager& SkinResourceManager::Instance() {
    auto& held = Held();
    // References obtained before a Reset are dangling afterwards; fetch the instance again instead
    // of keeping it.
    if (!held) held = std::make_unique<SkinResourceManager>();
    return *held;
}

void SkinResourceManager::Reset() {
    Held().reset();
}

std::shared_ptr<engine::Sprite> SkinResourceManager::GetIcon(const Skin* skin) {
    if (!skin) return nullptr;
    std::string path = skin->ThumbnailPath();
    auto sprite = CachedOrLoad(spriteSet, skin->id, path);
    if (!sprite)
        engine::Log::Error(
            "[SkinResourceManager.GetSprite] 해당 스킨의 썸네일 이미지를 로드하지 못했습니다. skinId: " +
            std::to_string(skin->id) + ",  thumbnailPath: " + path);
    return sprite;
}

engine::Object* SkinResourceManager::GetPenAcc(const Skin* skin) {
    if (!skin) return nullptr;
    std::string id = std::to_string(skin->id);
    // The type check comes before the cache lookup, so a record of another type neither reads nor
    // fills this map.
    if (skin->TapType() != ETapType::ACC) {
        engine::Log::Error(
            "[SkinResourceManager.GetPenAcc] 액세사리 타입이 아닌데 액세사리 티입으로 로드하려고 합니다. "
            "skinId: " +
            id);
        return nullptr;
    }
    // The map keeps the template, and each call instantiates it, so two calls for one skin give
    // two separate objects. A failed load and a failed instantiation end in the same log entry.
    auto prefab = CachedOrLoad(penAccSet, skin->id, skin->ResourcePath());
    engine::Object* copy = prefab ? engine::Object::Instantiate(prefab.get()) : nullptr;
    if (!copy)
        engine::Log::Error(
            "[SkinResourceManager.GetPenAcc] 해당 스킨을 액세사리 타입으로 로드하지 못했습니다. skinId: " +
            id);
    return copy;
}

std::shared_ptr<engine::Texture> SkinResourceManager::GetBodySkin(const Skin* skin) {
    if (!skin) return nullptr;
    std::string id = std::to_string(skin->id);
    if (skin->TapType() != ETapType::SKIN) {
        engine::Log::Error(
            "[SkinResourceManager.GetBodySkin] 바디 스킨 타입이 아닌데 바디 스킨 티입으로 로드하려고 합니다. "
            "skinId: " +
            id);
        return nullptr;
    }
    auto texture = CachedOrLoad(bodySkinSet, skin->id, skin->ResourcePath());
    if (!texture)
        engine::Log::Error(
            "[SkinResourceManager.GetBodySkin] 해당 스킨을 바디 스킨 타입으로 로드하지 못했습니다. skinId: " +
            id);
    return texture;
}

std::shared_ptr<engine::Sprite> SkinResourceManager::GetFrameSprite(const Skin* skin) {
    if (!skin) return nullptr;
    std::string id = std::to_string(skin->id);
    if (skin->TapType() != ETapType::FRAME) {
        engine::Log::Error(
            "[SkinResourceManager.GetFrameSprite] 프레임 타입이 아닌데 프레임 타입으로 로드하려고 합니다. "
            "skinId: " +
            id);
        return nullptr;
    }
    // Frames have their own map although icons are sprites too: one skin id can stand for both a
    // thumbnail and a frame.
    auto sprite = CachedOrLoad(themeFrameSet, skin->id, skin->ResourcePath());
    if (!sprite)
        engine::Log::Error(
            "[SkinResourceManager.GetFrameSprite] 해당 스킨을 프레임 타입으로 로드하지 못했습니다. skinId: " +
            id);
    return sprite;
}

namespace {
const engine::RegisteredReset kReset{"Script::SkinResourceManager", &SkinResourceManager::Reset};
}  // namespace

}  // namespace Script
