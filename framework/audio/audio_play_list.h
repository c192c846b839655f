#pragma once
// `AudioPlayList`: the register of running plays by key, so that plays can be stopped together.
#include <list>
#include <utility>
#include <vector>

#include "framework/audio/audio_key.h"
#include "framework/audio/audio_play_info.h"

namespace Orbisk::Core::Audio {

class AudioPlayList {
  public:
    AudioPlayList() = default;

    // Appends to the key's list and then purges; a new key gets a list without a purge.
    void AddPlayDict(const AudioKey& key, const AudioPlayInfo& playInfo);
    // Drops every info that no longer plays; keys and empty lists stay.
    void UpdatePlayDict();
    void StopAudio_All();
    // Nothing for a null or unknown key.
    void StopAudio_TargetKey(const AudioKey& key);

    // The key's list, or nullptr when the key is unknown.
    const std::list<AudioPlayInfo>* Find(const AudioKey& key) const;
    size_t KeyCount() const { return _dict.size(); }

  private:
    std::list<AudioPlayInfo>* FindMutable(const AudioKey& key);
    std::vector<std::pair<AudioKey, std::list<AudioPlayInfo>>> _dict;  // in key order of first use
};

}  // namespace Orbisk::Core::Audio
