// The new-item popup: a pen skin, a pen accessory and a frame each shown their way with the title
// of their kind, the turntable, items it cannot show closing at once, and the opener's routine
// that loads the scene, waits for the close button and unloads it.
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "framework/statics/data_base.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

// Runs each popup through the opener's own routine, so the tests cover loading, waiting and
// unloading together with what the popup shows.
class NewSkinTest : public ShopTest {
  protected:
    // Opens the popup for the skin through the opener's routine, hosted on a test object.
    engine::RoutineHandle Open(int skinId) {
        // The host is not part of the popup, so the routine survives when the popup is unloaded
        // and can run to its end.
        host = engine::Object::Create("Opener")->AddComponent<Host>();
        auto handle = host->StartRoutine(NewSkin_v2::CoroutineOpen(DataBase::Get<Skin>(skinId)));
        // One frame loads the scene, which fills newSkin through its builder, and the next one
        // starts the popup.
        Step(2);
        return handle;
    }
    class Host : public engine::Behaviour {
      public:
        ENGINE_CLONEABLE(Host)
    };
    Host* host = nullptr;
};

TEST_F(NewSkinTest, APenSkinShowsThePenWearingItTurningAtItsSpeed) {
    auto handle = Open(2);  // PEN_SKIN_SKY
    ASSERT_TRUE(newSkin);
    EXPECT_EQ(newSkin->TMP_Title->text(), "New Pen Skin!");
    EXPECT_EQ(newSkin->TMP_Close->text(), "OK");
    EXPECT_TRUE(newSkin->_dummyPen->gameObject()->activeSelf());
    EXPECT_FALSE(newSkin->OBJ_ThemeFrame->activeSelf());
    auto* body = newSkin->_dummyPen->bodyRenderer.get();
    ASSERT_NE(body->material()->mainTexture(), nullptr);
    EXPECT_EQ(body->material()->mainTexture()->name.find("skin_sky") != std::string::npos, true);
    EXPECT_TRUE(newSkin->_sceneAnimation->IsPlaying(newSkin->_aniNameShow));

    const float before = newSkin->_penRotationY;
    // 60 default steps turn the pen by 45 degrees, or 0.75 a step.
    Step(60);
    EXPECT_NEAR(newSkin->_penRotationY - before, 45, 0.01);
    EXPECT_NEAR(newSkin->_penRotationTf->eulerAngles().y, newSkin->_penRotationY, 0.01);
    // 480 more steps add another 360 degrees, so without the wrap the angle would now be at least
    // 405.
    Step(60 * 8);  // past a full turn it starts again below 360
    EXPECT_LT(newSkin->_penRotationY, 360);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(NewSkinTest, AnAccessoryIsAttachedAndDrawnWithTheUi) {
    // The path begins with the skin resource path that the fixture puts into the remote values.
    // The child is there to show that the UI layer reaches the whole accessory and not just its
    // root.
    engine::Resources::RegisterPrefab("Skin/Resource/PEN/ACC/acc_crown", [] {
        engine::Object* o = engine::Object::Create("Crown");
        engine::Object::Create("Jewel", o->transform());
        return o;
    });
    Open(23);  // PEN_ACC_CROWN
    ASSERT_TRUE(newSkin);
    EXPECT_EQ(newSkin->TMP_Title->text(), "New Accessory!");
    engine::Object* acc = newSkin->_dummyPen->CurrentAttachedAcc();
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->transform()->parent(), newSkin->_dummyPen->accessaryParent.get());
    const int ui = engine::Layers::NameToLayer("UI");
    EXPECT_EQ(acc->layer, ui);
    EXPECT_EQ(acc->transform()->GetChild(0)->gameObject()->layer, ui);
}

TEST_F(NewSkinTest, AFrameShowsTheFramePictureAndNoPen) {
    Open(45);  // FRAME_STARRY
    ASSERT_TRUE(newSkin);
    EXPECT_EQ(newSkin->TMP_Title->text(), "New Frame!");
    EXPECT_FALSE(newSkin->_dummyPen->gameObject()->activeSelf());
    EXPECT_TRUE(newSkin->OBJ_ThemeFrame->activeSelf());
    EXPECT_NE(newSkin->IMG_ThemeFrame->sprite, nullptr);
}

TEST_F(NewSkinTest, TheCloseButtonEndsTheOpenersWaitOnItsFirstTap) {
    auto handle = Open(2);
    ASSERT_TRUE(newSkin);
    EXPECT_TRUE(Loaded(NewSkin_v2::SCENE_NAME));
    // A single press must end the wait. Two frames later the routine is over and the scene
    // unloaded, which also empties the newSkin reference.
    newSkin->BTN_Close->Press();
    Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(Loaded(NewSkin_v2::SCENE_NAME));
    EXPECT_FALSE(newSkin);
}

TEST_F(NewSkinTest, ItemsItCannotShowCloseAtOnce) {
    struct Case {
        const char* name;
        int id;
        std::string row;
        std::string error;
    };
    // There are two ways to be refused: a shop value the popup does not handle, and the PEN shop
    // with a tap that is no pen type. Both log the same message with the item's id and shop.
    const Case cases[] = {
        {"a shop type it does not know", 90, R"({"id":90,"key":"X","shop":"FRAME","tap":"FRAME"})",
         "[NewSkin.Start] 지원하지 않는 ShopType 의 스킨 입니다. skinId: 90,  shopType: FRAME"},
        {"a pen item of no pen tap type", 91, R"({"id":91,"key":"Y","shop":"PEN","tap":"FRAME"})",
         "[NewSkin.Start] 지원하지 않는 ShopType 의 스킨 입니다. skinId: 91,  shopType: PEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is parsed anew for each case, with a blank row of id 0 and the row under test.
        DataBase::Parse<Skin>(R"([{"id":0,"key":""},)" + c.row + "]");
        auto handle = Open(c.id);
        // Open has already stepped two frames; these two let the popup close itself and the opener
        // unload it. Nobody presses the button, so an ended routine proves that it closed unaided.
        Step(2);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_FALSE(Loaded(NewSkin_v2::SCENE_NAME));
        EXPECT_TRUE(log->Contains(c.error));
    }
}

TEST_F(NewSkinTest, WithoutTheSceneTheOpenerDoesNotWait) {
    // Drops the scene registrations made in SetUp, so the popup's scene can no longer be found.
    // The routine must log this and end inside StartRoutine, or it would wait for a popup that
    // never comes.
    engine::SceneManager::Reset();
    engine::Object* o = engine::Object::Create("Opener");
    auto* h = o->AddComponent<Host>();
    auto handle = h->StartRoutine(NewSkin_v2::CoroutineOpen(DataBase::Get<Skin>(2)));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log->Contains("[NewSkin_v2] the scene \"NewSkinV2\" is not in this build"));
}

}  // namespace
}  // namespace shop_test
