// The meta game's screens as the autoplay player knows them: the daily reward (claimed when
// offered, then closed; opened from the lobby once a session), the room (opened from the lobby when its badge
// says a step is affordable; steps bought while they are; back to the lobby), the bonus level (played
// whenever its widget offers a play, its result taken) and the options (one switch turned, once).
#include "app/autoplay/auto_player.h"
#include "app/autoplay/screen_kit.h"
#include "engine/core/object.h"
#include "framework/profile/user.h"

namespace autoplay {

namespace {

// A seeded look at a screen before acting on it, again on every sight after.
class Look {
  public:
    Look(float minSeconds, float maxSeconds) : pause_(minSeconds, maxSeconds) {}
    bool Over(bool seen, Dice& dice) { return pause_.OverThenAgain(seen, dice); }

  private:
    Pause pause_;
};

// A child of the button's object, by name, that is switched on (a badge, a lock).
bool ChildOn(const SeenButton& b, const std::string& name) {
    if (!b.button) return false;
    engine::Transform* t = b.button->transform()->Find(name);
    return t && t->gameObject()->activeInHierarchy();
}

// The daily reward: claim when offered; afterwards close the panel (or decline it).
class DailyScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "daily"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        if (auto claim = view.FindButton("BtnDailyClaim"))
            return look_.Over(true, dice) ? TapOn(*claim) : nullptr;
        for (const char* name : {"BtnDailyClose", "BtnDailyNoThanks"})
            if (auto b = view.FindButton(name)) return look_.Over(true, dice) ? TapOn(*b) : nullptr;
        // Once a session the player opens the daily panel from the lobby to see what it offers.
        auto open = opened_ || !view.LobbyShowing() ? std::nullopt : view.FindButton("BtnDaily");
        if (look_.Over(open.has_value(), dice)) {
            opened_ = true;
            return TapOn(*open);
        }
        return nullptr;
    }

  private:
    bool opened_ = false;
    Look look_{0.3f, 0.6f};  // before the lobby's start
};

// The room: from the lobby when its badge shows; in the preview, buy while the price is within
// reach, then go back.
class RoomScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "room"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        if (auto close = view.FindButton("BtnAdsPopUpClose"))
            return look_.Over(true, dice) ? TapOn(*close) : nullptr;
        if (auto panelBack = view.FindButton("BtnThemePanelReturn"))
            return look_.Over(true, dice) ? TapOn(*panelBack) : nullptr;
        auto buy = view.FindButton("BtnThemePurchase");
        auto back = view.FindButton("BtnThemePreviewReturn");
        if (buy || back) {
            const bool affordable = buy && !ChildOn(*buy, "Lock");
            if (!look_.Over(true, dice)) return nullptr;
            // A visit that buys nothing is not repeated until the coins change.
            if (!affordable) leftWith_ = Orbisk::Core::User::Coin();
            return TapOn(affordable ? *buy : *back);
        }
        auto open = view.FindButton("BtnThemeShop");
        const bool badge = open && view.LobbyShowing() && ChildOn(*open, "Purchasable") &&
                           Orbisk::Core::User::Coin() != leftWith_;
        return look_.Over(badge, dice) ? TapOn(*open) : nullptr;
    }

  private:
    Look look_{0.4f, 0.8f};
    long long leftWith_ = -1;  // the coins of the last visit that could buy nothing
};

// The bonus level: its play whenever the widget shows the available look; its result's claim.
class BonusScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "bonus"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        if (auto finish = view.FindButton("BtnBonusFinish"))
            return look_.Over(true, dice) ? TapOn(*finish) : nullptr;
        auto play = view.FindButton("BtnBonusGame");
        return look_.Over(play && ChildOn(*play, "Gift"), dice) ? TapOn(*play) : nullptr;
    }

  private:
    Look look_{0.2f, 0.4f};  // before the gallery's own play
};

// The options: opened once, vibration turned off, closed again.
class OptionsScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "options"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        if (step_ == 3) return nullptr;
        if (step_ == 0) {
            auto gear = view.FindButton("BtnOption");
            if (!gear || !view.LobbyShowing() || !look_.Over(true, dice)) return nullptr;
            step_ = 1;
            return TapOn(*gear);
        }
        const char* target = step_ == 1 ? "icon_vibration_On" : "BtnOptionClose";
        auto b = view.FindButton(target);
        if (!b) {
            if (step_ == 1 && view.FindButton("icon_vibration_Off")) step_ = 2;  // already off
            return nullptr;
        }
        if (!look_.Over(true, dice)) return nullptr;
        ++step_;
        return TapOn(*b);
    }

  private:
    int step_ = 0;  // 0 closed, 1 open, 2 switched, 3 done
    Look look_{0.3f, 0.6f};
};

}  // namespace

void AddMetaScreens(AutoPlayer& player) {
    player.AddScreen(std::make_unique<DailyScreen>());
    player.AddScreen(std::make_unique<BonusScreen>());
    player.AddScreen(std::make_unique<OptionsScreen>());
    player.AddScreen(std::make_unique<RoomScreen>());
}

}  // namespace autoplay
