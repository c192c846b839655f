// What the autoplay player takes for a button on screen, and how it taps one through the input
// layer: hidden, faded, disabled, covered and off-screen buttons are not seen.
#include <gtest/gtest.h>

#include "app/autoplay/auto_player.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_module.h"
#include "support/ui_world.h"

namespace {

using engine::Vector2;

// Buttons are placed relative to the centre of the test screen, and each click adds the button's
// name to `clicked`.
class ScreenViewTest : public testing_support::UIWorld {
  protected:
    engine::Button* MakeButton(const std::string& name, Vector2 pos, engine::Transform* parent = nullptr) {
        engine::Object* o = engine::Object::CreateWith<engine::RectTransform>(name, parent ? parent : root);
        auto* r = static_cast<engine::RectTransform*>(o->transform());
        r->SetSizeDelta({60, 40});
        r->SetAnchoredPosition(pos);
        // The image gives the button an area that a tap can hit.
        o->AddComponent<engine::Image>();
        engine::Button* b = o->AddComponent<engine::Button>();
        // The name is captured by value, because the parameter is gone by the time a click
        // arrives.
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    std::vector<std::string> clicked;
};

// Each button but the first breaks one condition for being tapped. The four in the middle row
// stand 80 apart and are 60 wide, so none covers its neighbour and each is left out for its own
// reason.
TEST_F(ScreenViewTest, OnlyButtonsAPlayerCouldTapAreSeen) {
    MakeButton("Shown", {-120, 0});
    MakeButton("Off", {-40, 0})->SetInteractable(false);
    MakeButton("Inactive", {40, 0})->gameObject()->SetActive(false);
    engine::Button* faded = MakeButton("Faded", {120, 0});
    // The button stays active and interactable; the group's alpha of 0.3 alone must hide it from
    // the view.
    faded->gameObject()->AddComponent<engine::UIGroup>()->alpha = 0.3f;
    MakeButton("Away", {900, 0});
    MakeButton("Covered", {0, 90});
    // Created after the button, at the same place and larger (100 x 60 over 60 x 40), so it lies
    // on top and hides it fully. It has an image but no button: any touch target in front is
    // enough.
    engine::Object* cover = engine::Object::CreateWith<engine::RectTransform>("Cover", root);
    static_cast<engine::RectTransform*>(cover->transform())->SetSizeDelta({100, 60});
    static_cast<engine::RectTransform*>(cover->transform())->SetAnchoredPosition({0, 90});
    cover->AddComponent<engine::Image>();
    Step();

    autoplay::ScreenView view;
    std::vector<std::string> seen;
    for (const auto& b : view.Buttons()) seen.push_back(b.name);
    // Comparing the whole list also fails if any of the other buttons is seen.
    EXPECT_EQ(seen, std::vector<std::string>{"Shown"});
    auto shown = view.FindButton("Shown");
    ASSERT_TRUE(shown.has_value());
    // The screen's centre is at (200, 150), so a button at x = -120 is expected at 80, within one
    // pixel.
    EXPECT_NEAR(shown->screen.x, 200 - 120, 1);
    EXPECT_NEAR(shown->screen.y, 150, 1);
    EXPECT_FALSE(view.FindButton("Covered").has_value());
}

// Taps whichever of its buttons is on screen.
class TapAnyScreen : public autoplay::AutoplayScreen {
  public:
    std::string Name() const override { return "any"; }
    // With no button in view it returns null, which means no gesture. Otherwise it takes the first
    // one listed, so A must come before B for the order expected below.
    std::unique_ptr<autoplay::Gesture> Decide(const autoplay::ScreenView& view, autoplay::Dice&) override {
        auto buttons = view.Buttons();
        if (buttons.empty()) return nullptr;
        return std::make_unique<autoplay::TapGesture>(buttons.front().screen);
    }
};

TEST_F(ScreenViewTest, ThePlayerTapsThroughTheInputLayerAndLooksBetweenTaps) {
    engine::Button* a = MakeButton("A", {-100, 0});
    MakeButton("B", {100, 0});
    auto player = std::make_shared<autoplay::AutoPlayer>(3);
    player->AddScreen(std::make_unique<TapAnyScreen>());
    std::vector<std::string> actions;
    player->onAction = [&](const std::string& s) { actions.push_back(s); };
    engine::Input::AddSource(player);

    std::vector<int> frames;  // the frame of each click
    // Stops at the second click; the limit of 120 frames ends the loop if the taps never come.
    for (int f = 1; f <= 120 && clicked.size() < 2; ++f) {
        // Comparing the count before and after the step ties a click to the frame that caused it.
        const size_t before = clicked.size();
        Step();
        if (clicked.size() > before) frames.push_back(f);
        // Left active, A would stay first in the list and be tapped again instead of B.
        if (clicked.size() == 1) a->gameObject()->SetActive(false);  // A is gone once tapped
    }
    // It looks for a moment before its first move, and again after each tap.
    EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B"}));
    // An assertion, since the lines below index both entries.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GE(frames[0], 30);
    // Clicks at frames 34 and 50 would pass, 34 and 40 would not: the player must pause before it
    // taps again.
    EXPECT_GE(frames[1] - frames[0], 12);
    EXPECT_EQ(actions, (std::vector<std::string>{"any", "any"}));
}

}  // namespace
