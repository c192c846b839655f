// The director opens the shop over the game scene with the shop type of the lobby's button and
// takes it away again on the shop's close event.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "flow_fixture.h"
#include "screens/shop/skin_shop_v2.h"

namespace flow_test {
namespace {

using Orbisk::Statics::EShopType;

class ShopOpenTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 2);
        Build();
        if (!gm->group) gm->group = gm->gameObject()->AddComponent<engine::UIGroup>();
        engine::SceneManager::Register(SkinShop_v2::SCENE_NAME, -1, [this](engine::Scene&) {
            openedWith = SkinShop_v2::StartParam::ShopType;
            engine::Object::Create("ShopStandIn");
        });
        Step(2);
    }
    EShopType openedWith = EShopType::Unknown;
};

TEST_F(ShopOpenTest, EachShopButtonOpensItsShopAdditivelyAndTheCloseEventTakesItAway) {
    struct Case {
        Script::GameManager::EventType event;
        EShopType type;
    };
    for (Case c : {Case{Script::GameManager::EventType::ToPenShop, EShopType::PEN},
                   Case{Script::GameManager::EventType::ToThemeShop, EShopType::THEME}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        openedWith = EShopType::Unknown;
        engine::Scene* game = engine::SceneManager::GetActiveScene();
        director->OnGameManagerEvent(c.event);
        Step(2);
        EXPECT_EQ(openedWith, c.type);
        EXPECT_NE(engine::SceneManager::GetSceneByName(SkinShop_v2::SCENE_NAME), nullptr);
        EXPECT_EQ(engine::SceneManager::GetActiveScene(), game);  // the game scene stays
        EXPECT_FALSE(gm->IsInteractable());

        director->CloseSkinShop(nullptr);  // the handler of CLOSE_SKIN_SHOP
        Step(2);
        EXPECT_EQ(engine::SceneManager::GetSceneByName(SkinShop_v2::SCENE_NAME), nullptr);
        EXPECT_EQ(engine::Object::Find("ShopStandIn"), nullptr);
        EXPECT_TRUE(gm->IsInteractable());
    }
}

}  // namespace
}  // namespace flow_test
