#pragma once
// `ClipInfo`: one cached clip: its path, the clip, how often it was started (its priority) and
// the chain of sources that were started with it and may still play it.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"

namespace Orbisk::Core::Audio {

class ClipInfo {
  public:
    ClipInfo(std::string path, std::shared_ptr<engine::AudioClip> clip);

    const std::string& Path() const { return _path; }
    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
    uint32_t Priority() const { return _priority; }
    // Prunes the chain, then tells whether a source still plays this clip.
    bool HasValidChain();

    // Prunes, appends the source and counts one start.
    void Chain(engine::AudioSource* source);
    // Drops sources that are gone, silent, or now play another clip.
    void UpdateChain();
    // Unloads the clip's data and drops the clip and the chain.
    void Finalized();

    size_t ChainLength() const { return _chain ? _chain->size() : 0; }

  private:
    std::string _path;
    std::shared_ptr<engine::AudioClip> _clip;
    uint32_t _priority = 0;
    std::optional<std::list<engine::Ref<engine::AudioSource>>> _chain{std::in_place};
};

}  // namespace Orbisk::Core::Audio
