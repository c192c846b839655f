// The skin resource caches: loads by the records' paths, tap-type checks, copies of accessory
// templates, failures that are not cached, and unsafe path roots.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "pen_fixture.h"

namespace pens_test {
namespace {

using Script::SkinResourceManager;

// The manager is one object for the whole process and the tests reuse skin ids 2, 21 and 41. When
// they run in one process, each test therefore needs to begin with empty caches and an empty
// registry. Otherwise a picture left from one test would satisfy a load that the next expects to
// fail.
class SkinResourceManagerTest : public PenFixture {
  protected:
    // Each call gives a new sprite on its own texture, so comparing pointers shows which
    // registered path a load came from.
    static std::shared_ptr<engine::Sprite> NewSprite() {
        return engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
    }
    // The shared pointers keep the pictures alive after the registry is reset, so the later
    // comparisons are still made with live objects.
    struct Pictures {
        std::shared_ptr<engine::Sprite> icon;
        std::shared_ptr<engine::Texture> body;
        std::shared_ptr<engine::Sprite> frameSprite;
    };
    // The icon and body of the pen skin "skin_sky" and the sprite of the frame "frame_wood", at
    // the paths their records name.
    static Pictures RegisterSkyAndWood() {
        Pictures p{NewSprite(), std::make_shared<engine::Texture>(4, 4), NewSprite()};
        engine::Resources::Register<engine::Sprite>("Skin/Thumbnail/PEN/SKIN/icon_skin_sky", p.icon);
        engine::Resources::Register<engine::Texture>("Skin/Resource/PEN/SKIN/skin_sky", p.body);
        engine::Resources::Register<engine::Sprite>("Skin/Resource/THEME/FRAME/frame_wood", p.frameSprite);
        return p;
    }
    // Messages come back in the order they were logged. The tests compare whole lists, so an extra
    // or reordered error fails them too.
    std::vector<std::string> Errors() const { return log->Messages(engine::LogLevel::Error); }
    void SetUp() override {
        PenFixture::SetUp();
        manager_ = &SkinResourceManager::Instance();
    }
    SkinResourceManager* manager_ = nullptr;
};

TEST_F(SkinResourceManagerTest, EachResourceComesFromItsPathAndIsCached) {
    const auto* skin = MakeSkin(2, "PEN", "SKIN", "skin_sky");
    const auto* frame = MakeSkin(41, "THEME", "FRAME", "frame_wood");
    const auto [icon, body, frameSprite] = RegisterSkyAndWood();

    // The first call for each id has to go to the registry, which also fills the cache that the
    // second round relies on.
    EXPECT_EQ(manager_->GetIcon(skin), icon);
    EXPECT_EQ(manager_->GetBodySkin(skin), body);
    EXPECT_EQ(manager_->GetFrameSprite(frame), frameSprite);
    // Kept by skin id: later loads come from the cache even when the registry forgets them.
    engine::Resources::Reset();
    // The registry is empty by now, so only a cached entry can give the same pointers.
    EXPECT_EQ(manager_->GetIcon(skin), icon);
    EXPECT_EQ(manager_->GetBodySkin(skin), body);
    EXPECT_EQ(manager_->GetFrameSprite(frame), frameSprite);
    EXPECT_TRUE(Errors().empty());
    // The icon of any tap type.
    engine::Resources::Register<engine::Sprite>("Skin/Thumbnail/THEME/FRAME/icon_frame_wood", icon);
    // The icon of skin 41 was not asked for before, so this is a real load. GetIcon accepts a
    // THEME record as well as a PEN one.
    EXPECT_EQ(manager_->GetIcon(frame), icon);
    // Clearing a cache makes it load again.
    manager_->ClearAllBodySkins();
    // The body is no longer registered, so a null result proves that the cached entry is gone and
    // that a new load was tried.
    EXPECT_EQ(manager_->GetBodySkin(skin), nullptr);
}

// Unlike pictures, accessories are handed out as separate objects, so one caller's changes do not
// reach another's copy.
TEST_F(SkinResourceManagerTest, AccessoriesAreNewCopiesOfOneCachedTemplate) {
    const auto* bow = MakeSkin(21, "PEN", "ACC", "acc_bow");
    RegisterAccessory(bow);
    engine::Object* a = manager_->GetPenAcc(bow);
    engine::Object* b = manager_->GetPenAcc(bow);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(accessoryBuilds, 2);
    engine::Resources::Reset();  // the template stays cached
    EXPECT_NE(manager_->GetPenAcc(bow), nullptr);
    manager_->ClearAllPenAccs();
    // With both the registry and the cached template gone, there is nothing left to copy.
    EXPECT_EQ(manager_->GetPenAcc(bow), nullptr);
}

// The type check uses the record's two type names: "PEN" with "ACC" for accessories, "PEN" with
// "SKIN" for bodies, "THEME" with "FRAME" for frames.
TEST_F(SkinResourceManagerTest, WrongTapTypesAreRefusedWithTheirMessage) {
    const auto* body = MakeSkin(2, "PEN", "SKIN", "skin_sky");
    const auto* acc = MakeSkin(21, "PEN", "ACC", "acc_bow");
    EXPECT_EQ(manager_->GetPenAcc(body), nullptr);
    EXPECT_EQ(manager_->GetBodySkin(acc), nullptr);
    EXPECT_EQ(manager_->GetFrameSprite(body), nullptr);
    // The list must match exactly, in call order. It holds one message for each refused call, so a
    // refusal does not also report a failed load.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[SkinResourceManager.GetPenAcc] 액세사리 타입이 아닌데 "
                                                  "액세사리 티입으로 로드하려고 합니다. skinId: 2",
                                                  "[SkinResourceManager.GetBodySkin] 바디 스킨 타입이 아닌데 "
                                                  "바디 스킨 티입으로 로드하려고 합니다. skinId: 21",
                                                  "[SkinResourceManager.GetFrameSprite] 프레임 타입이 아닌데 "
                                                  "프레임 타입으로 로드하려고 합니다. skinId: 2"}));
}

TEST_F(SkinResourceManagerTest, FailedLoadsAreLoggedAndRetriedNextTime) {
    const auto* skin = MakeSkin(2, "PEN", "SKIN", "skin_sky");
    const auto* frame = MakeSkin(41, "THEME", "FRAME", "frame_wood");
    EXPECT_EQ(manager_->GetIcon(skin), nullptr);
    EXPECT_EQ(manager_->GetBodySkin(skin), nullptr);
    EXPECT_EQ(manager_->GetFrameSprite(frame), nullptr);
    // Nothing is registered yet, so each call logs one error. The icon's error carries the method
    // name GetSprite and the full path, while the other two give only the skin id.
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[SkinResourceManager.GetSprite] 해당 스킨의 썸네일 이미지를 로드하지 못했습니다. skinId: 2,  "
            "thumbnailPath: Skin/Thumbnail/PEN/SKIN/icon_skin_sky",
            "[SkinResourceManager.GetBodySkin] 해당 스킨을 바디 스킨 타입으로 로드하지 못했습니다. skinId: 2",
            "[SkinResourceManager.GetFrameSprite] 해당 스킨을 프레임 타입으로 로드하지 못했습니다. skinId: "
            "41"}));
    // The same calls now succeed without any cache being cleared, which they could not do if the
    // null results had been kept.
    const auto [icon, body, frameSprite] = RegisterSkyAndWood();
    EXPECT_EQ(manager_->GetIcon(skin), icon);
    EXPECT_EQ(manager_->GetBodySkin(skin), body);
    EXPECT_EQ(manager_->GetFrameSprite(frame), frameSprite);
}

TEST_F(SkinResourceManagerTest, PathsLeavingTheContentLoadNothing) {
    // One root climbs out of the content folder and the other is absolute, so both ways of leaving
    // it are covered.
    SetRoots("../outside", "/etc");
    const auto* skin = MakeSkin(2, "PEN", "SKIN", "skin_sky");
    EXPECT_EQ(manager_->GetIcon(skin), nullptr);
    EXPECT_EQ(manager_->GetBodySkin(skin), nullptr);
    std::vector<std::string> errors = Errors();
    // Each of the two loads logs twice: first the refusal of the path, then the manager's own
    // failure message. The assertion stops the test here if there are fewer, because the lines
    // below index the list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("refused path"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the message.
    EXPECT_EQ(errors[1].rfind("[SkinResourceManager.GetSprite]", 0), 0u);
    EXPECT_EQ(
        errors[3],
        "[SkinResourceManager.GetBodySkin] 해당 스킨을 바디 스킨 타입으로 로드하지 못했습니다. skinId: 2");
}

TEST_F(SkinResourceManagerTest, OneInstanceForTheProcessAndNothingForAMissingRecord) {
    EXPECT_EQ(&SkinResourceManager::Instance(), manager_);
    // A null record gives a null result from each getter, so callers may pass on a failed lookup
    // without a check of their own.
    EXPECT_EQ(manager_->GetIcon(nullptr), nullptr);
    EXPECT_EQ(manager_->GetPenAcc(nullptr), nullptr);
    EXPECT_EQ(manager_->GetBodySkin(nullptr), nullptr);
    EXPECT_EQ(manager_->GetFrameSprite(nullptr), nullptr);
}

}  // namespace
}  // namespace pens_test
