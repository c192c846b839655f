#pragma once
// `autoplay::AutoPlayer`: plays the game as a player would, through the input layer only. Every
// frame it looks at the screen (`ScreenView`) and, when no gesture is running and it has waited
// a moment, asks its screens in turn what to do; the first that sees its screen starts a
// gesture (a tap on a button it found, a stroke along the edge the guide shows). Screens are
// small steps: later screens (gallery, shop, themes, attendance) are added with `AddScreen`.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/gestures.h"
#include "app/autoplay/screen_view.h"
#include "engine/input/input_source.h"

namespace autoplay {

// The player's dice: every decision and error comes from one seeded generator.
class Dice {
  public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    uint32_t Next() { return static_cast<uint32_t>(rng_()); }

  private:
    std::mt19937 rng_;
};

// One screen the player knows: it recognises itself on the view and decides what to do there.
class AutoplayScreen {
  public:
    virtual ~AutoplayScreen() = default;
    virtual std::string Name() const = 0;
    // A gesture to start now, or nullptr when this screen is not showing (or wants to wait).
    virtual std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) = 0;
};

class AutoPlayer : public engine::InputSource {
  public:
    explicit AutoPlayer(uint32_t seed);

    // Screens are asked in the order added.
    void AddScreen(std::unique_ptr<AutoplayScreen> screen);
    // Called with the screen's name each time a screen starts a gesture (logs, tests).
    std::function<void(const std::string& screen)> onAction;

    void Poll(int frame, std::vector<engine::InputEvent>& out) override;

    int Actions() const { return actions_; }

  private:
    Dice dice_;
    ScreenView view_;
    std::vector<std::unique_ptr<AutoplayScreen>> screens_;
    std::unique_ptr<Gesture> gesture_;
    int wait_ = 30;  // frames before the next look
    int actions_ = 0;
};

// The player's leanings where the game offers a choice.
struct CoreChoices {
    double takeSpecial = 0.6;   // takes the special level's offer (else declines it)
    double tripleCoins = 0.25;  // asks the rewarded ad for three times the coins (else takes them)
};

// The screens of the game's loop: new pens, the ad's close button, the special-level offer, the
// result's coins, the finish choices, drawing, the pen pick, the lobby's start and the gallery's
// play button.
void AddCoreScreens(AutoPlayer& player, const CoreChoices& choices = {});
// The meta game's screens: the daily reward, the bonus level, the options and the room. Added
// before the core screens, so the lobby waits while one of them has something to do.
void AddMetaScreens(AutoPlayer& player);

// The shop (shop_screen.cpp): after a level, when the coins reach the cheapest item not owned yet,
// it opens that item's shop, buys and wears it, and leaves. Add it before the core screens.
void AddShopScreens(AutoPlayer& player);
// The gallery's photos and the item popups (shadow reward, new item). Added before the core
// screens, so that the gallery's photos come before its play button.
void AddGalleryScreens(AutoPlayer& player);

}  // namespace autoplay
