/*
 * Plays clips on the owning object and fires their events. Enabling joins a shared frame hook that
 * calls Advance with the game delta; disabling leaves it and rewinds everything. Play rewinds the
 * other states and writes the first pose, then Advance moves each enabled state's time, resolves
 * its wrap mode, writes the pose and fires the events due since its cursor. Event handlers may
 * call back into the player, so state is settled before events fire and checked again before
 * further use.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_hook.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// One hook serves all ClipPlayers. It is static because the callbacks it registers with World
// capture its address, so it must not move or go out of scope.
FrameHook<ClipPlayer>& Players() {
    static FrameHook<ClipPlayer> hook(
        FramePhase::Update, 100, [](ClipPlayer* p) { p->Advance(static_cast<float>(Time::deltaTime())); });
    return hook;
}

// Rounding down also wraps negative times forward: t = -0.5 with len = 2 gives 1.5. A zero length
// gives 0 instead of dividing by it.
float Repeat(float t, float len) {
    return len > 0 ? t - std::floor(t / len) * len : 0.0f;
}

}  // namespace

float ClipState::normalizedTime() const {
    float len = length();
    return len > 0 ? time / len : 0.0f;
}

void ClipState::SetNormalizedTime(float t) {
    time = t * length();
}

// Each state is copied into a new object, while the clips themselves stay shared. The copies start
// stopped at time 0.
ClipPlayer::ClipPlayer(const ClipPlayer& o)
    : Behaviour(o), playAutomatically(o.playAutomatically), wrapMode(o.wrapMode), clip_(o.clip_) {
    for (const auto& s : o.states_) {
        auto copy = std::make_unique<ClipState>(*s);
        copy->enabled = false;
        copy->time = 0;
        states_.push_back(std::move(copy));
    }
}

ClipPlayer::~ClipPlayer() {
    // The hook holds raw pointers, so the player must leave it before its memory goes away.
    Players().Remove(this);
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    if (ClipState* s = GetState(name)) {
        // Only the clip is swapped; time, speed, wrap mode and the playing flag carry over.
        s->clip = clip;
    } else {
        auto state = std::make_unique<ClipState>();
        state->name = name;
        state->clip = clip;
        states_.push_back(std::move(state));
    }
    if (!clip_) clip_ = clip;
}

void ClipPlayer::RemoveClip(const std::string& name) {
    // The current clip is left alone even if its state goes, so Play() can add it again.
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name == name; }),
        states_.end());
}

ClipState* ClipPlayer::GetState(const std::string& name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool ClipPlayer::SetCurrent(const std::string& name) {
    ClipState* s = GetState(name);
    if (!s) return false;
    clip_ = s->clip;
    return true;
}

bool ClipPlayer::Play() {
    if (!clip_) return false;
    // Matches by clip pointer, not by name; if one clip sits under two names, the state added
    // first plays.
    for (const auto& s : states_)
        if (s->clip == clip_) return Play(s->name);
    AddClip(clip_, clip_->name);
    return Play(clip_->name);
}

bool ClipPlayer::Play(const std::string& name) {
    ClipState* target = GetState(name);
    if (!target) return false;
    for (const auto& s : states_)
        if (s.get() != target) Rewind(*s);
    target->enabled = true;
    target->time = 0;
    target->eventCursor = 0;
    target->startFrame = Time::frameCount();
    if (target->clip) target->clip->SampleAnimation(gameObject(), 0);
    return true;
}

void ClipPlayer::Rewind(ClipState& s) {
    s.enabled = false;
    s.time = 0;
    s.eventCursor = 0;
}

void ClipPlayer::Stop() {
    for (const auto& s : states_) Rewind(*s);
}

void ClipPlayer::Stop(const std::string& name) {
    if (ClipState* s = GetState(name)) Rewind(*s);
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    ClipState* s = GetState(name);
    return s && s->enabled;
}

AnimWrapMode ClipPlayer::ResolveWrap(const ClipState& s) const {
    AnimWrapMode m = s.wrapMode;
    if (m == AnimWrapMode::Default && s.clip) m = s.clip->wrapMode;
    if (m == AnimWrapMode::Default) m = wrapMode;
    if (m == AnimWrapMode::Default) m = AnimWrapMode::Once;
    return m;
}

// Maps the unwrapped time into the clip. For PingPong with a length of 2, time 3 repeats over 4 as
// 3 and mirrors to 2 - |3 - 2| = 1. Modes other than Loop and PingPong hold the ends.
float ClipPlayer::LocalTime(const ClipState& s, AnimWrapMode mode) const {
    float len = s.length();
    if (len <= 0) return 0;
    if (mode == AnimWrapMode::Loop) return Repeat(s.time, len);
    if (mode == AnimWrapMode::PingPong) {
        float t = Repeat(s.time, len * 2);
        return len - std::fabs(t - len);
    }
    return std::clamp(s.time, 0.0f, len);
}

void ClipPlayer::Sample() {
    for (const auto& s : states_)
        if (s->enabled && s->clip) s->clip->SampleAnimation(gameObject(), LocalTime(*s, ResolveWrap(*s)));
}

bool ClipPlayer::SampleAt(const std::string& name, float normalizedTime) {
    ClipState* s = GetState(name);
    if (!s) return false;
    s->SetNormalizedTime(normalizedTime);
    float local = LocalTime(*s, ResolveWrap(*s));
    // Moves the cursor with the pose, so events before the sampled point are not fired by a later
    // Advance. `enabled` is untouched, so a stopped clip stays stopped.
    s->eventCursor = local;
    if (s->clip) s->clip->SampleAnimation(gameObject(), local);
    return true;
}

void ClipPlayer::Advance(float deltaTime) {
    // An event handler may destroy this player; the Ref lets the code notice before touching
    // members again.
    Ref<ClipPlayer> self = this;
    uint64_t frame = Time::frameCount();
    // Goes by index and reads the size again each time, because handlers may add or remove states.
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState* s = states_[i].get();
        if (!s->enabled || !s->clip || s->startFrame == frame) continue;
        std::shared_ptr<AnimationClip> clip = s->clip;  // kept alive through the events
        AnimWrapMode mode = ResolveWrap(*s);
        float len = clip->length();
        float step = deltaTime * s->speed;
        s->time += step;
        Object* root = gameObject();
        if (mode == AnimWrapMode::Loop && len > 0) {
            clip->SampleAnimation(root, Repeat(s->time, len));
            // Events of the window, across at most one wrap per frame.
            float from = s->eventCursor, remaining = std::max(step, 0.0f);
            // With len = 1, cursor 0.8 and step 0.5, the first pass fires 0.8 to 1 and leaves 0.3;
            // the second fires 0 to 0.3 and puts the cursor there. A step of zero or less fires
            // nothing.
            for (int pass = 0; pass < 2 && remaining > 0; ++pass) {
                if (from + remaining < len) {
                    // Set before firing, so that a handler calling Play or SampleAt does not have
                    // its new cursor overwritten.
                    s->eventCursor = from + remaining;
                    clip->FireEvents(root, from, from + remaining, false);
                    break;
                }
                remaining -= len - from;
                s->eventCursor = 0;
                clip->FireEvents(root, from, len, true);
                // The handler may have freed `s`, so the player, the index and the pointer are
                // compared before `s` is read. Any mismatch ends the whole Advance for this frame.
                if (!self || i >= states_.size() || states_[i].get() != s || !s->enabled) return;
                from = 0;
            }
        } else if (mode == AnimWrapMode::PingPong) {
            // This mode fires no events.
            clip->SampleAnimation(root, LocalTime(*s, mode));
        } else if (s->time >= len) {
            // Saved first, because Rewind resets the cursor to 0. A Loop clip of zero length also
            // lands here and stops like Once.
            float from = s->eventCursor;
            clip->SampleAnimation(root, len);
            if (mode == AnimWrapMode::ClampForever) {
                // The smallest float above len makes the `from <= len` test fail on later frames,
                // so the end events are not repeated while the clip goes on holding its pose.
                s->eventCursor = std::nextafter(len, len + 1.0f);
            } else {
                // Rewinding before the events lets a handler see the clip as stopped and start it
                // again without being undone.
                Rewind(*s);
            }
            if (from <= len) clip->FireEvents(root, from, len, true);
        } else {
            float from = s->eventCursor;
            s->eventCursor = s->time;
            clip->SampleAnimation(root, s->time);
            clip->FireEvents(root, from, s->time, false);
        }
        if (!self) return;
    }
}

void ClipPlayer::OnEnable() {
    Players().Add(this);
    if (playAutomatically && clip_) Play();
}

void ClipPlayer::OnDisable() {
    Players().Remove(this);
    Stop();
}

}  // namespace engine
