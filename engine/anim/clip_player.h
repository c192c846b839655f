#pragma once
// `ClipPlayer`: plays named animation clips on its object (one at a time): play by name from the
// start, stop, make a clip current, sample at a normalised time, speed and wrap per clip, play
// the current clip when activated, and clip events. Advances after Update, on the game clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

// The playback state of one clip of a player.
class ClipState {
  public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;  // seconds since the start (not wrapped)
    float speed = 1;
    AnimWrapMode wrapMode = AnimWrapMode::Default;  // Default: the clip's, then the player's, then Once
    bool enabled = false;                           // playing

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const;
    void SetNormalizedTime(float t);

  private:
    friend class ClipPlayer;
    uint64_t startFrame = 0;  // frame of the last Play: no advance in that frame
    float eventCursor = 0;    // time from which events are still due
};

class ClipPlayer : public Behaviour {
  public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& o);
    ~ClipPlayer() override;
    ENGINE_CLONEABLE(ClipPlayer)

    /* CLIPS */
    // Adds (or replaces) the clip under `name`; the first clip added becomes current.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void AddClip(std::shared_ptr<AnimationClip> clip) { AddClip(clip, clip ? clip->name : ""); }
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    ClipState* GetState(const std::string& name) const;  // nullptr when unknown
    // The current clip, played by Play() and when activated.
    std::shared_ptr<AnimationClip> clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
    // Makes the clip of `name` current; false when unknown.
    bool SetCurrent(const std::string& name);

    bool playAutomatically = true;  // play the current clip whenever enabled
    AnimWrapMode wrapMode = AnimWrapMode::Default;

    /* PLAYBACK */
    // Plays from the start, stopping the others; samples the first pose at once. False when unknown.
    bool Play();
    bool Play(const std::string& name);
    void Stop();  // every clip, rewound; the pose stays
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Writes the pose of every playing clip at its current time.
    void Sample();
    // Sets the clip's time to `normalizedTime` and writes that pose at once; false when unknown.
    bool SampleAt(const std::string& name, float normalizedTime);

    // Moves playing clips on by `deltaTime` seconds (the frame hook calls it with the game delta).
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    AnimWrapMode ResolveWrap(const ClipState& s) const;
    float LocalTime(const ClipState& s, AnimWrapMode mode) const;
    void Rewind(ClipState& s);
    std::vector<std::unique_ptr<ClipState>> states_;
    std::shared_ptr<AnimationClip> clip_;
};

}  // namespace engine
