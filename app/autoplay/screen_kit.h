#pragma once
// Small pieces for the autoplay player's screens: a tap on a seen button, a seeded pause before
// acting on a screen, and a screen that only taps the first of some named buttons.
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/auto_player.h"
#include "engine/core/time.h"

namespace autoplay {

inline std::unique_ptr<Gesture> TapOn(const SeenButton& b) {
    return std::make_unique<TapGesture>(b.screen);
}

// How long a player looks at a screen before acting on it: a seeded pause from its first sight.
class Pause {
  public:
    Pause(float minSeconds, float maxSeconds) : min_(minSeconds), max_(maxSeconds) {}
    // True once the screen has been in sight long enough; `seen` false forgets it.
    bool Over(bool seen, Dice& dice) {
        const double now = engine::Time::unscaledTime();
        if (!seen) {
            since_ = -1;
            return false;
        }
        if (since_ < 0) {
            since_ = now;
            wait_ = dice.Between(min_, max_);
        }
        return now - since_ >= wait_;
    }
    // As Over, and the next sight waits again once it has been (for screens acted on more than once).
    bool OverThenAgain(bool seen, Dice& dice) {
        if (!Over(seen, dice)) return false;
        since_ = -1;
        return true;
    }

  private:
    float min_, max_;
    double since_ = -1;
    float wait_ = 0;
};

// Taps the first of the named buttons that is on screen, after a look at it.
class ButtonScreen : public AutoplayScreen {
  public:
    ButtonScreen(std::string name, std::vector<std::string> buttons, float minPause, float maxPause)
        : name_(std::move(name)), buttons_(std::move(buttons)), pause_(minPause, maxPause) {}
    std::string Name() const override { return name_; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        for (const auto& n : buttons_)
            if (auto b = view.FindButton(n)) return pause_.Over(true, dice) ? TapOn(*b) : nullptr;
        pause_.Over(false, dice);
        return nullptr;
    }

  private:
    std::string name_;
    std::vector<std::string> buttons_;
    Pause pause_;
};

}  // namespace autoplay
