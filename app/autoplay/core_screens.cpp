// The screens of the game's loop as the autoplay player knows them.
#include "app/autoplay/auto_player.h"
#include "app/autoplay/screen_kit.h"

namespace autoplay {

namespace {

// A full-screen ad: its close button is tapped once the ad has had its time.
class AdScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "ad"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto close = view.FindButton("Close");
        return pause_.Over(close.has_value(), dice) ? TapOn(*close) : nullptr;
    }

  private:
    Pause pause_{5.2f, 6.0f};  // a rewarded ad pays only when watched to its end
};

// The special level's offer: usually taken (after its ad), sometimes declined.
class SpecialScreen : public AutoplayScreen {
  public:
    explicit SpecialScreen(double take) : takeChance_(take) {}
    std::string Name() const override { return "special"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto start = view.FindButton("BtnStartSpecial");
        auto no = view.FindButton("BtnNoThanks");
        if (!start && !no) {
            decided_ = false;
            return nullptr;
        }
        if (!decided_) {
            take_ = dice.Chance(takeChance_);
            decided_ = true;
        }
        const auto& target = take_ ? start : no;
        if (!pause_.Over(target.has_value(), dice)) return nullptr;
        return TapOn(*target);
    }

  private:
    double takeChance_;
    bool decided_ = false, take_ = true;
    Pause pause_{0.8f, 1.6f};
};

// The result's coins: mostly taken as they are, now and then tripled through an ad.
class ResultScreen : public AutoplayScreen {
  public:
    explicit ResultScreen(double triple) : tripleChance_(triple) {}
    std::string Name() const override { return "result"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto get = view.FindButton("BtnGetCoin");
        auto claim = view.FindButton("BtnClaimAdsCoin");
        const bool shown = get && claim;
        if (!shown) acted_ = false;  // a new result, or an ad over this one
        if (!pause_.Over(shown && !acted_, dice)) return nullptr;
        acted_ = true;  // one choice per result; after a refused ad the buttons come back
        return TapOn(dice.Chance(tripleChance_) ? *claim : *get);
    }

  private:
    double tripleChance_;
    Pause pause_{0.8f, 1.5f};
    bool acted_ = false;
};

// Drawing: a stroke along the edge the bright guide shows, with a small error; now and then a
// clumsy one.
class DrawScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "draw"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto guide = view.Guide();
        if (!guide) return nullptr;
        auto start = view.ToScreen(guide->edge.Evaluate(0));
        if (!start || !view.TouchAreaAt(*start)) return nullptr;
        StrokeStyle style;
        style.seed = dice.Next();
        style.wobble = dice.Between(0.0f, 0.05f);
        style.releaseShort = dice.Chance(0.1) ? dice.Between(0.2f, 0.35f) : dice.Between(0.0f, 0.07f);
        style.arcShort = dice.Chance(0.1) ? dice.Between(0.06f, 0.1f) : 0.02f;
        style.speed = dice.Between(2.4f, 3.6f);
        return std::make_unique<StrokeGesture>(guide->edge, style);
    }
};

// The pen pick: one of the pens lying in the notebook, while the lobby shows and no pen is in hand.
class PenScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "pen"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto pens =
            view.LobbyShowing() && !view.PenInHand() ? view.OfferedPens() : std::vector<engine::Vector2>{};
        if (!pause_.Over(!pens.empty(), dice)) return nullptr;
        return std::make_unique<TapGesture>(pens[dice.Between(0, static_cast<int>(pens.size()) - 1)]);
    }

  private:
    Pause pause_{1.0f, 2.0f};
};

// The lobby's start, once the pen is in hand (a lobby that offers pens waits for the pick).
class LobbyScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "lobby"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto start = view.FindButton("BtnTapToStart");
        const bool ready = start && (view.PenInHand() || view.OfferedPens().empty());
        return pause_.Over(ready, dice) ? TapOn(*start) : nullptr;
    }

  private:
    Pause pause_{0.9f, 1.7f};
};

}  // namespace

void AddCoreScreens(AutoPlayer& player, const CoreChoices& choices) {
    player.AddScreen(std::make_unique<AdScreen>());
    player.AddScreen(
        std::make_unique<ButtonScreen>("new pen", std::vector<std::string>{"BtnTapToContinue"}, 0.8f, 1.4f));
    player.AddScreen(std::make_unique<SpecialScreen>(choices.takeSpecial));
    player.AddScreen(std::make_unique<ResultScreen>(choices.tripleCoins));
    player.AddScreen(std::make_unique<ButtonScreen>(
        "finish", std::vector<std::string>{"BtnMagicTapToFinish", "BtnTapToFinish"}, 0.3f, 0.8f));
    player.AddScreen(std::make_unique<DrawScreen>());
    player.AddScreen(std::make_unique<PenScreen>());
    player.AddScreen(std::make_unique<LobbyScreen>());
    player.AddScreen(
        std::make_unique<ButtonScreen>("gallery", std::vector<std::string>{"BtnLobby"}, 0.6f, 1.2f));
}

}  // namespace autoplay
