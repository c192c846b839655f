// The shop as the autoplay player knows it: after a level, when the coins reach the cheapest item
// it does not own, it opens that item's shop from the lobby, goes to the item's tab and page, buys
// it (buying equips it), closes the new-item popup and leaves the shop. It reads the shop's cells
// and the coins from the scene and the profile, as a player reads them off the screen.
#include <algorithm>
#include <optional>

#include "app/autoplay/auto_player.h"
#include "app/autoplay/screen_kit.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/skin.h"
#include "screens/shop/skin_shop_v2.h"

namespace autoplay {

namespace {

using Orbisk::Core::User;
using Orbisk::Statics::Skin;

// Finger down, a steady slide by `delta` over `frames` frames, and up: a swipe of the pages.
class SwipeGesture : public Gesture {
  public:
    SwipeGesture(engine::Vector2 from, engine::Vector2 delta, int frames)
        : from_(from), delta_(delta), frames_(frames) {}
    void Frame(const ScreenView&, std::vector<engine::InputEvent>& out) override {
        const float t = static_cast<float>(step_) / static_cast<float>(frames_);
        const engine::Vector2 at = from_ + delta_ * std::min(t, 1.0f);
        if (step_ == 0)
            out.push_back(engine::InputEvent::TouchDown(0, at));
        else if (step_ <= frames_)
            out.push_back(engine::InputEvent::TouchMove(0, at));
        else
            out.push_back(engine::InputEvent::TouchUp(0, at));
        ++step_;
    }
    bool Done() const override { return step_ > frames_ + 1; }

  private:
    engine::Vector2 from_, delta_;
    int frames_, step_ = 0;
};

// The cheapest item sold for coins that the player does not own yet, or nullptr.
const Skin* CheapestForCoins() {
    const Skin* best = nullptr;
    for (const Skin* s : Orbisk::Statics::DataBase::GetValues<Skin>(Orbisk::Statics::DataBase::TYPE_BY::ID)) {
        if (!s || s->id <= 0 || s->SkinPriceType() != Orbisk::Statics::ESkinPriceType::GameMoney) continue;
        if (s->ShopType() != Orbisk::Statics::EShopType::PEN &&
            s->ShopType() != Orbisk::Statics::EShopType::THEME)
            continue;
        if (User::IsSkinUnlocked(s->id)) continue;
        if (!best || s->cost < best->cost) best = s;
    }
    return best;
}

const SeenButton* Seen(const std::vector<SeenButton>& buttons, const engine::Button* b) {
    for (const SeenButton& s : buttons)
        if (s.button.get() == b) return &s;
    return nullptr;
}

class ShopScreen : public AutoplayScreen {
  public:
    std::string Name() const override { return "shop"; }
    std::unique_ptr<Gesture> Decide(const ScreenView& view, Dice& dice) override {
        SkinShop_v2* shop = engine::Object::FindObjectOfType<SkinShop_v2>();
        if (!shop) return FromLobby(view, dice);
        afterLevel_ = false;
        const std::vector<SeenButton> buttons = view.Buttons();
        // The new-item popup over the shop: its close button.
        for (const SeenButton& b : buttons)
            if (b.name == "BTN_Close" && b.button.get() != shop->BTN_Close.get())
                return TapAfterLook(b.screen, dice);
        if (shop->_lockedButtons) return nullptr;  // a purchase runs
        const Skin* target = target_ > 0 ? Orbisk::Statics::DataBase::Get<Skin>(target_) : nullptr;
        if (!target || User::IsSkinUnlocked(target_) || User::Coin() < target->cost || swipes_ > 6) {
            const SeenButton* close = Seen(buttons, shop->BTN_Close.get());
            if (!close) return nullptr;
            auto tap = TapAfterLook(close->screen, dice);
            if (tap) target_ = 0;
            return tap;
        }
        // The item's tab.
        for (size_t i = 0; i < shop->_tapButtons.size(); ++i) {
            TapButton* tab = shop->_tapButtons[i].get();
            if (!tab || !tab->gameObject()->activeInHierarchy() || tab->TapType() != target->TapType())
                continue;
            if (static_cast<int>(i) == shop->_currentTapIndex) break;
            const SeenButton* seen = Seen(buttons, tab->BTN_Self.get());
            return seen ? TapAfterLook(seen->screen, dice) : nullptr;
        }
        // The item's cell: tapped when it stands in the page view, otherwise the pages are swiped.
        for (TapPageItem* cell : engine::Object::FindObjectsOfType<TapPageItem>()) {
            if (!cell->Skin() || cell->Skin()->id != target_) continue;
            TapContent* content = nullptr;
            for (const auto& c : shop->_tapContents)
                if (c && c->gameObject()->activeInHierarchy()) content = c.get();
            if (!content || !content->_scrollRect || !content->_scrollRect->viewport) return nullptr;
            auto* viewport = content->_scrollRect->viewport.get();
            const SeenButton* seen = Seen(buttons, cell->BTN_Self.get());
            if (seen && engine::RectTransformUtility::RectangleContainsScreenPoint(viewport, seen->screen))
                return TapAfterLook(seen->screen, dice);
            engine::Vector3 v[4], c[4];
            viewport->GetWorldCorners(v);
            static_cast<engine::RectTransform*>(cell->transform())->GetWorldCorners(c);
            const float viewMid = (v[0].x + v[2].x) / 2, cellMid = (c[0].x + c[2].x) / 2;
            const float width = v[2].x - v[0].x;
            const engine::Vector2 from{viewMid + (cellMid > viewMid ? 0.3f : -0.3f) * width,
                                       (v[0].y + v[2].y) / 2};
            const engine::Vector2 delta{(cellMid > viewMid ? -0.6f : 0.6f) * width, 0};
            ++swipes_;
            return std::make_unique<SwipeGesture>(from, delta, 12);
        }
        return nullptr;
    }

  private:
    // In the lobby after a level: the shop of the cheapest item the coins reach.
    std::unique_ptr<Gesture> FromLobby(const ScreenView& view, Dice& dice) {
        if (!view.LobbyShowing()) {
            if (view.Guide())
                afterLevel_ = true;  // an edge is being drawn: the next lobby may visit the shop
            pause_.Over(false, dice);
            return nullptr;
        }
        const Skin* cheapest = afterLevel_ ? CheapestForCoins() : nullptr;
        if (!cheapest || User::Coin() < cheapest->cost) return nullptr;
        // The look starts with the lobby: its shop buttons fade in after the start button does.
        if (!pause_.Over(true, dice)) return nullptr;
        auto button = view.FindButton(
            cheapest->ShopType() == Orbisk::Statics::EShopType::PEN ? "BtnPenShop" : "BtnFrameShop");
        if (!button) return nullptr;
        pause_.Over(false, dice);
        target_ = cheapest->id;
        swipes_ = 0;
        return std::make_unique<TapGesture>(button->screen);
    }

    // A tap at the point once it has been looked at; the next thing gets a look of its own.
    std::unique_ptr<Gesture> TapAfterLook(engine::Vector2 at, Dice& dice) {
        if (!pause_.Over(true, dice)) return nullptr;
        pause_.Over(false, dice);
        return std::make_unique<TapGesture>(at);
    }

    int target_ = 0;  // the item to buy in the open shop
    int swipes_ = 0;  // page swipes on this visit; a shop whose item never comes into view is left
    bool afterLevel_ = false;
    Pause pause_{0.4f, 0.8f};  // shorter than the lobby's own looks, so the shop comes first
};

}  // namespace

void AddShopScreens(AutoPlayer& player) {
    player.AddScreen(std::make_unique<ShopScreen>());
}

}  // namespace autoplay
