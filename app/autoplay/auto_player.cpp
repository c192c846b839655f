/*
 * Runs one gesture at a time: Poll feeds the current gesture until it is done, counts down a
 * pause, then offers the view to the screens in the order added until one returns a gesture.
 */
#include "app/autoplay/auto_player.h"

#include "engine/core/log.h"

namespace autoplay {

AutoPlayer::AutoPlayer(uint32_t seed) : dice_(seed) {}

void AutoPlayer::AddScreen(std::unique_ptr<AutoplayScreen> screen) {
    if (screen) screens_.push_back(std::move(screen));
}

void AutoPlayer::Poll(int, std::vector<engine::InputEvent>& out) {
    if (gesture_) {
        gesture_->Frame(view_, out);
        if (gesture_->Done()) {
            gesture_.reset();
            wait_ = dice_.Between(12, 30);  // a moment to look before the next move
        }
        return;
    }
    if (wait_ > 0 || view_.Loading()) {
        if (wait_ > 0) --wait_;
        return;
    }
    for (auto& screen : screens_) {
        std::unique_ptr<Gesture> g = screen->Decide(view_, dice_);
        if (!g) continue;
        ++actions_;
        if (onAction) onAction(screen->Name());
        gesture_ = std::move(g);
        // The first events go out in this same frame, so a tap is down now and up on the next
        // Poll.
        gesture_->Frame(view_, out);
        if (gesture_->Done()) gesture_.reset();
        return;
    }
    wait_ = 4;  // nothing to do yet: look again shortly
}

}  // namespace autoplay
