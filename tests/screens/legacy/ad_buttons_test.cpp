// The older ad buttons announce their ad with the loading overlay and take it down again.
#include <gtest/gtest.h>

#include "foundation/ui/simple_loading.h"
#include "legacy_fixture.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/title_view.h"
#include "screens/legacy/treasure_box.h"
#include "screens/legacy/user_name_input.h"

namespace {

using Orbisk::Util::SimpleLoading;

class AdButtonsTest : public legacy_testing::LegacyTest {};

// The expected list grows by one placement per case and is compared whole, so a missing, repeated
// or misplaced announcement fails at the case that caused it.
TEST_F(AdButtonsTest, EachOlderAdButtonHidesTheOverlayWhenItsStepEnds) {
    struct Case {
        const char* placement;
        std::function<void()> press;
    };
    // The counts say how many widgets of each kind a screen gets. They must be large enough for
    // the enum values used to look up the buttons below.
    auto* shop = Make<Legacy::SkinShop>("SkinShop", {.img = 3, .btn = 5, .txt = 9, .rt = 3, .go = 6});
    auto* box = Make<Legacy::TreasureBox>("TreasureBox", {.img = 5, .btn = 3, .txt = 5, .rt = 1});
    auto* title = Make<Legacy::TitleView>("TitleView", {.img = 3, .btn = 7, .txt = 4, .rt = 2, .inputs = 1});
    auto* input = Make<Legacy::UserNameInput>("UserNameInput",
                                              {.img = 3, .btn = 3, .txt = 3, .rt = 2, .inputs = 1, .go = 1});
    Step();
    const Case cases[] = {
        {"shopcoin", [&] { (*shop)[Legacy::SkinShop::BTN::Ads]->Press(); }},
        {"treasurebox", [&] { (*box)[Legacy::TreasureBox::BTN::Ads]->Press(); }},
        {"colorchange", [&] { (*title)[Legacy::TitleView::BTN::SkinColor]->Press(); }},
        {"flag", [&] { (*input)[Legacy::UserNameInput::BTN::UnlockAll]->Press(); }},
    };
    std::vector<std::string> placements;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        c.press();
        placements.push_back(c.placement);
        EXPECT_EQ(AdPlacements("start"), placements);
        EXPECT_TRUE(SimpleLoading::IsVisibleFullOfScreen());
        // One second has to be enough for the ad step to end and the overlay to fade. Both the
        // visible flag and the object itself are then checked, so an overlay left active would
        // still be noticed.
        StepSeconds(1);
        EXPECT_FALSE(SimpleLoading::IsVisibleFullOfScreen());
        EXPECT_FALSE(SimpleLoading::View()->_fullOfScreen.Self->activeSelf());
    }
}

TEST_F(AdButtonsTest, ShopAdButtonStaysQuietWhileFaded) {
    auto* shop = Make<Legacy::SkinShop>("SkinShop", {.img = 3, .btn = 5, .txt = 9, .rt = 3, .go = 6});
    Step();
    (*shop)[Legacy::SkinShop::IMG::AdsBtn]->SetColor({1, 1, 1, 0.5f});
    // The method is called directly, without a press, so the refusal has to come from the method
    // and not from the button. At an alpha of 0.5 it must start no ad and show no overlay.
    shop->TryGetCoinWithAds();
    EXPECT_TRUE(AdPlacements("start").empty());
    EXPECT_FALSE(SimpleLoading::IsVisibleFullOfScreen());
}

}  // namespace
