// The gallery and the item popups as the autoplay player knows them.
#include <algorithm>
#include <cstdlib>

#include "app/autoplay/screen_kit.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace autoplay {

namespace {

using engine::Vector2;

// A finger drawn across the screen over a few frames (a page turn).
class SwipeGesture : public Gesture {
  public:
    SwipeGesture(Vector2 from, Vector2 to, int frames) : from_(from), to_(to), frames_(std::max(1, frames)) {}
    void Frame(const ScreenView&, std::vector<engine::InputEvent>& out) override {
        const float t = std::min(1.0f, static_cast<float>(step_) / static_cast<float>(frames_));
        const Vector2 at = from_ + (to_ - from_) * t;
        if (step_ == 0)
            out.push_back(engine::InputEvent::TouchDown(0, at));
        else if (step_ <= frames_)
            out.push_back(engine::InputEvent::TouchMove(0, at));
        else
            out.push_back(engine::InputEvent::TouchUp(0, at));
        ++step_;
    }
    bool Done() const override { return step_ > frames_; }

  private:
    Vector2 from_, to_;
    int frames_, step_ = 0;
};

bool ChildShown(const engine::Object* o, const char* path) {
    engine::Transform* t = o->transform()->Find(path);
    return t && t->gameObject()->activeInHierarchy();
}

// "Photo_N" gives N.
int PhotoIndex(const std::string& name) {
    return std::atoi(name.c_str() + 6);
}

// The gallery's photos on screen: mostly the one of the next level to play, now and then a
// cleared one (a replay) or a locked one (its toast), or a page turned by arrow or by swipe.
class GalleryScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "gallery photo"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        std::vector<SeenButton> play, cleared, locked, arrows;
        for (const SeenButton& b : view.Buttons()) {
            if (b.name == "BtnGalleryLeft" || b.name == "BtnGalleryRight") arrows.push_back(b);
            if (b.name.rfind("Photo_", 0) != 0 || !b.button) continue;
            const engine::Object* photo = b.button->gameObject();
            if (ChildShown(photo, "Active"))
                cleared.push_back(b);
            else if (ChildShown(photo, "Deactive/Play"))
                play.push_back(b);
            else
                locked.push_back(b);
        }
        const bool seen = !play.empty() || !cleared.empty();
        if (!pause_.Over(seen, dice)) return nullptr;
        pause_.Over(false, dice);  // another look before the next move here
        auto any = [&](const std::vector<SeenButton>& list) {
            return std::make_unique<TapGesture>(
                list[dice.Between(0, static_cast<int>(list.size()) - 1)].screen);
        };
        const float roll = dice.Between(0.0f, 1.0f);
        if (roll < 0.08f && !arrows.empty()) return any(arrows);
        if (roll < 0.14f) {
            const float w = static_cast<float>(engine::Screen::width());
            const float y = static_cast<float>(engine::Screen::height()) * 0.55f;
            const bool left = dice.Chance(0.5);
            return std::make_unique<SwipeGesture>(Vector2(left ? w * 0.85f : w * 0.15f, y),
                                                  Vector2(left ? w * 0.15f : w * 0.85f, y), 8);
        }
        if (roll < 0.2f && !locked.empty()) return any(locked);
        if (roll < 0.3f && !cleared.empty()) return any(cleared);
        if (!play.empty()) {
            // The next level to play: the first playable photo of the page.
            auto first =
                std::min_element(play.begin(), play.end(), [](const SeenButton& x, const SeenButton& y) {
                    return PhotoIndex(x.name) < PhotoIndex(y.name);
                });
            return std::make_unique<TapGesture>(first->screen);
        }
        return cleared.empty() ? nullptr : any(cleared);
    }

  private:
    Pause pause_{0.3f, 0.55f};  // before the play button's look is over
};

// The shadow reward: "next" while the gauge is not full; a full gauge is claimed through its ad,
// or now and then given up once the give-up button shows.
class ShadowRewardScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "shadow reward"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        auto next = view.FindButton("BTN_Next");
        auto get = view.FindButton("BTN_Get");
        auto lost = view.FindButton("BTN_LostIt");
        if (!next && !get) {
            decided_ = false;
            pause_.Over(false, dice);
            return nullptr;
        }
        if (!decided_) {
            giveUp_ = dice.Chance(0.15);
            decided_ = true;
        }
        std::optional<SeenButton> target = next ? next : (giveUp_ ? lost : get);
        if (!pause_.Over(target.has_value(), dice)) return nullptr;
        pause_.Over(false, dice);
        return TapOn(*target);
    }

  private:
    Pause pause_{0.8f, 1.5f};
    bool decided_ = false, giveUp_ = false;
};

}  // namespace

void AddGalleryScreens(AutoPlayer& player) {
    player.AddScreen(
        std::make_unique<ButtonScreen>("new item", std::vector<std::string>{"BTN_Close"}, 1.0f, 2.0f));
    player.AddScreen(std::make_unique<ShadowRewardScreen>());
    player.AddScreen(std::make_unique<GalleryScreen>());
}

}  // namespace autoplay
