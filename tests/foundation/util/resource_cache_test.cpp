/*
 * Tests two ways of keeping loaded assets: a cache keyed by the path the caller asked for, and
 * textures counted by reference under a resource manager. A managed texture is registered when
 * built, becomes active on its first load and returns to the inactive list when the last user
 * unloads it. Its data stays in memory until unused resources are swept, and Dispose ends its
 * registration. Expected warnings are compared in full, which also shows which refusals are
 * silent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/png.h"
#include "foundation/util/cached_asset.h"
#include "foundation/util/managed_tex2d.h"
#include "foundation/util/resource_manager.h"
#include "support/headless_world.h"

namespace {

using Common::Res::ManagedResource;
using Common::Res::ManagedTex2D;
using Common::Res::ResourceManager;
using Orbisk::Util::CachedAsset;

class ResourceCacheTest : public testing_support::HeadlessWorld {
  protected:
    // Opening the stream truncates an existing file, so writing the same name again replaces the
    // content.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string p = dataDir + "/" + name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Two pixels side by side, red then green, so reading x = 1 shows that the columns are decoded
    // in order.
    static std::string TinyPng() {
        const uint8_t px[2 * 1 * 4] = {255, 0, 0, 255, 0, 255, 0, 255};
        return engine::EncodePng(px, 2, 1, 4);
    }
};

TEST_F(ResourceCacheTest, CachedAssetJoinsBasePathAndCachesUnderAskedPath) {
    engine::Resources::RegisterText("ui/icons/star", "*");
    CachedAsset<engine::TextAsset> cache("ui/icons");
    auto star = cache.Get("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->text, "*");
    EXPECT_TRUE(cache.IsCached("star"));
    // Entries are keyed by the short path given to Get, not by the joined one used for loading.
    EXPECT_FALSE(cache.IsCached("ui/icons/star"));
    // A base path that already ends in a slash must lead to the same asset.
    CachedAsset<engine::TextAsset> slash("ui/icons/");
    EXPECT_NE(slash.Get("star"), nullptr);
    EXPECT_EQ(cache.Get("moon"), nullptr);
    EXPECT_EQ(cache.Get(""), nullptr);
    // The cast selects the overload taking a pointer to a list, whose null case is logged.
    cache.Caching(static_cast<const std::vector<std::string>*>(nullptr));
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"Get : ui/icons/moon는 존재하지 않는 Asset 입니다.",
                                        "Get : 가 Empty 입니다.", "Caching : paths가 null 입니다."}));
    // Failed loads leave no entry behind.
    EXPECT_FALSE(cache.IsCached("moon"));
    EXPECT_FALSE(cache.Remove(""));
    EXPECT_TRUE(cache.Remove("star"));
    EXPECT_FALSE(cache.Remove("star"));
    cache.Caching(std::vector<std::string>{"star"});
    cache.Clear();
    EXPECT_FALSE(cache.IsCached("star"));
    // Checked at compile time: text assets may be unloaded individually, whereas prefabs and
    // behaviours may not.
    static_assert(CachedAsset<engine::TextAsset>::isUnloadable);
    static_assert(!CachedAsset<engine::Prefab>::isUnloadable);
    static_assert(!CachedAsset<engine::Behaviour>::isUnloadable);
}

TEST_F(ResourceCacheTest, ManagedTextureReferenceCountingMovesBetweenLists) {
    std::string path = WriteFile("tex_a.png", TinyPng());
    auto tex = ManagedTex2D::Builder().SetPath(path).SetWidth(2).SetHeight(1).Build();
    EXPECT_TRUE(ResourceManager::IsDeactive(tex.get()));
    EXPECT_EQ(ManagedTex2D::Builder().SetPath(path).Build(), tex);  // same path, same resource
    auto t1 = tex->LoadTexture();
    // Returns the same texture and raises the count to 2, so two Unload calls are needed below.
    auto t2 = tex->LoadTexture();
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(t1->width(), 2);
    EXPECT_EQ(t1->GetPixel32(1, 0), (engine::Color32{0, 255, 0, 255}));
    tex->Unload();
    EXPECT_EQ(tex->RefCount(), 1);
    EXPECT_TRUE(ResourceManager::IsActive(tex.get()));
    // The last reference moves the texture to the inactive list but frees nothing, so a later load
    // could reuse it.
    tex->Unload();
    EXPECT_TRUE(ResourceManager::IsDeactive(tex.get()));
    EXPECT_TRUE(tex->IsLoaded());
    // This sweep is what releases the texture. The resource stays registered and goes back to
    // Resting.
    ResourceManager::UnloadUnusedResources();
    EXPECT_EQ(tex->CurrentState(), ManagedResource::State::Resting);
    EXPECT_EQ(tex->texture(), nullptr);
    tex->Dispose();
    EXPECT_EQ(tex->CurrentState(), ManagedResource::State::Dispose);
    EXPECT_FALSE(ResourceManager::IsDeactive(tex.get()));
    // Only the second Build's registration was refused.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[ResourceManager - Regist] Path(" + path + ") is already managed !"});
}

TEST_F(ResourceCacheTest, BadImageFilesFailLoadAndAreReadAgain) {
    std::string path = WriteFile("bad.png", "not an image");
    auto tex = ManagedTex2D::Builder().SetPath(path).Build();
    EXPECT_EQ(tex->Load(), nullptr);
    // A failed load must not count as a reference, or the resource would never become unused.
    EXPECT_EQ(tex->RefCount(), 0);
    // Each failure logs twice: OnLoad gives the cause, then Load reports the outcome.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[ManagedTex2D - OnLoad] File(" + path + ") is invalid !",
                                        "[ManagedTex2D - Load] Failed to load(" + path + ")..."}));
    WriteFile("bad.png", TinyPng());
    // The failure was not cached, so the repaired file is read on the next attempt.
    EXPECT_NE(tex->Load(), nullptr);
    tex->Dispose();
    log->Clear();
    auto missing = ManagedTex2D::Builder().SetPath(dataDir + "/none.png").Build();
    EXPECT_EQ(missing->Load(), nullptr);
    std::string empty = WriteFile("empty.png", "");
    auto blank = ManagedTex2D::Builder().SetPath(empty).Build();
    EXPECT_EQ(blank->Load(), nullptr);
    auto w = log->Messages(engine::LogLevel::Warning);
    // Two failed loads with two warnings each, so indexes 0 and 2 hold the causes.
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], "[ManagedTex2D - OnLoad] File(" + dataDir + "/none.png) is not exist !");
    EXPECT_EQ(w[2], "[ManagedTex2D - OnLoad] File(" + empty + ") is empty !");
    missing->Dispose();
    blank->Dispose();
}

// A different resource object under a managed path must not unregister the managed one.
class Plain : public ManagedResource {
  public:
    // Sets only the path and does not register, which lets a test create two resources claiming
    // the same one.
    explicit Plain(std::string p) { path = std::move(p); }

  protected:
    std::shared_ptr<void> OnLoad() override { return std::make_shared<int>(1); }
    void OnDestroyResource() override {}
};

TEST_F(ResourceCacheTest, UnregistMatchesIdentityNotJustPath) {
    auto managed = std::make_shared<Plain>("res/one");
    Plain impostor("res/one");
    ASSERT_TRUE(ResourceManager::Regist(managed));
    EXPECT_FALSE(ResourceManager::Regist(std::make_shared<Plain>("res/one")));
    // Refused without a warning, because the object registered under this path is a different one.
    EXPECT_FALSE(ResourceManager::Unregist(&impostor));
    EXPECT_EQ(ResourceManager::Get("res/one"), managed);
    // Activation compares identity as well, but this refusal is logged.
    EXPECT_FALSE(ResourceManager::ActiveResource(&impostor));
    EXPECT_TRUE(ResourceManager::Unregist(managed.get()));
    // The path is free again, and asking for it gives null plus the last of the three warnings.
    EXPECT_EQ(ResourceManager::Get("res/one"), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[ResourceManager - Regist] Path(res/one) is already managed !",
                  "[ResourceManager - ActiveResource] ManagedResource(res/one) is not managed !",
                  "[ResourceManager - Get] Path(res/one) is not managed !"}));
}

}  // namespace
