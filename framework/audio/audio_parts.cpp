/*
 * Implements the parts behind the audio manager: keys, positional options, play handles, the
 * register of plays and the clip cache. A play is tracked in two places: the register holds
 * AudioPlayInfo handles by key for stopping, and ClipInfo chains the sources that use a cached
 * clip so that trimming can spare it. Both judge a play by asking the source whether it still
 * plays the same clip, because a source can be reused. Stale entries are therefore harmless until
 * the next purge removes them, and clearing a source's clip ends the play for both sides.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "framework/audio/audio_key.h"
#include "framework/audio/audio_play_info.h"
#include "framework/audio/audio_play_list.h"
#include "framework/audio/cache_audio.h"
#include "framework/audio/clip_info.h"
#include "framework/audio/play_option_3d.h"

namespace Orbisk::Core::Audio {

using engine::Log;

/* KEY */

const AudioKey& AudioKey::Default() {
    static const char token = 0;  // the manager's own key
    // The key is built from the token's address, which is unique and valid for the whole program;
    // the token's value plays no part.
    static const AudioKey key(static_cast<const void*>(&token));
    return key;
}

/* 3D OPTION */

const PlayOption3D PlayOption3D::Empty{};

PlayOption3D PlayOption3D::GenerateDefaultOption() {
    PlayOption3D o;
    o.DopplerLevel = 1;
    o.MinDistance = 1;
    o.MaxDistance = 500;
    return o;
}

bool PlayOption3D::ApplyOption(engine::AudioSource* source) const {
    if (!source) return false;
    source->transform()->SetPosition(WorldPosition);
    source->spatialBlend = SpatialBlend;
    // Doppler and spread are limited only on their way to the source, while the option keeps its
    // raw values. A Doppler of 7 is applied as 5, yet the option still compares unequal to one
    // that holds 5.
    source->dopplerLevel = std::clamp(DopplerLevel, 0.0f, 5.0f);
    source->spread = static_cast<float>(std::clamp(Spread, 0, 360));
    source->rolloffMode = static_cast<engine::AudioRolloffMode>(RolloffMode);
    source->minDistance = MinDistance;
    source->maxDistance = MaxDistance;
    return true;
}

bool PlayOption3D::operator==(const PlayOption3D& o) const {
    // Compares squared lengths to avoid a root: 1e-10 means a distance of 0.00001. Positions
    // 0.000005 apart give 2.5e-11 and count as equal, those 0.00002 apart give 4e-10 and do not.
    return (WorldPosition - o.WorldPosition).sqrMagnitude() < 1e-10f && SpatialBlend == o.SpatialBlend &&
           DopplerLevel == o.DopplerLevel && Spread == o.Spread && RolloffMode == o.RolloffMode &&
           MinDistance == o.MinDistance && MaxDistance == o.MaxDistance;
}

bool PlayOption3D::Equals(const PlayOption3D& o) const {
    return WorldPosition.x == o.WorldPosition.x && WorldPosition.y == o.WorldPosition.y &&
           WorldPosition.z == o.WorldPosition.z && SpatialBlend == o.SpatialBlend &&
           DopplerLevel == o.DopplerLevel && Spread == o.Spread && RolloffMode == o.RolloffMode &&
           MinDistance == o.MinDistance && MaxDistance == o.MaxDistance;
}

// Agrees with Equals, not with operator==: two options within the position tolerance can be equal
// there and still hash differently, so pair this with Equals in a hashed container.
size_t PlayOption3D::Hash() const {
    size_t h = 0;
    // Shifting the running value into each step makes field order count, so swapping x and y
    // normally changes the hash.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<float>{}(WorldPosition.x));
    mix(std::hash<float>{}(WorldPosition.y));
    mix(std::hash<float>{}(WorldPosition.z));
    mix(std::hash<float>{}(SpatialBlend));
    mix(std::hash<float>{}(DopplerLevel));
    mix(std::hash<int>{}(Spread));
    mix(std::hash<int>{}(RolloffMode));
    mix(std::hash<float>{}(MinDistance));
    mix(std::hash<float>{}(MaxDistance));
    return h;
}

/* PLAY INFO */

AudioPlayInfo::AudioPlayInfo(engine::AudioSource* source, float delay) : _source(source) {
    // Leaves the finish time at 0 and the clip empty, the same state as the default info.
    if (!source) return;
    _clip = source->clip;
    // A 3 second clip started at game time 10 with a delay of 0.5 finishes at 13.5. A source
    // without a clip counts as length 0.
    if (source->loop)
        _finishAt = kNeverEnds;
    else
        _finishAt =
            static_cast<float>(engine::Time::time()) + (source->clip ? source->clip->length() : 0.0f) + delay;
}

bool AudioPlayInfo::IsPlaying() const {
    engine::AudioSource* source = _source.get();
    auto clip = _clip.lock();
    if (!source || !clip) return false;
    // The clip comparison detects a source that was given another sound after this play began.
    if (source->clip != clip || !source->isPlaying()) return false;
    // Covers what the clip comparison cannot: the same clip started again on the same source. The
    // older info still expires at its own finish time.
    return engine::Time::time() <= _finishAt;
}

void AudioPlayInfo::Stop() const {
    if (!IsPlaying()) return;
    engine::AudioSource* source = _source.get();
    source->Stop();
    // Clearing the clip makes other infos and the cache's chain see that this source no longer
    // plays it, and drops the source's share of the clip.
    source->clip = nullptr;
}

/* PLAY REGISTER */

std::list<AudioPlayInfo>* AudioPlayList::FindMutable(const AudioKey& key) {
    // The returned pointer leads into the vector's storage, so it is valid only until a new key is
    // added.
    for (auto& [k, list] : _dict)
        if (k == key) return &list;
    return nullptr;
}

const std::list<AudioPlayInfo>* AudioPlayList::Find(const AudioKey& key) const {
    return const_cast<AudioPlayList*>(this)->FindMutable(key);
}

void AudioPlayList::AddPlayDict(const AudioKey& key, const AudioPlayInfo& playInfo) {
    if (auto* list = FindMutable(key)) {
        list->push_back(playInfo);
        // The purge covers every key and also the info just added, so its source must already be
        // playing or the play is dropped from the register at once.
        UpdatePlayDict();
        return;
    }
    _dict.emplace_back(key, std::list<AudioPlayInfo>{playInfo});
}

void AudioPlayList::UpdatePlayDict() {
    for (auto& entry : _dict) entry.second.remove_if([](const AudioPlayInfo& i) { return !i.IsPlaying(); });
}

void AudioPlayList::StopAudio_All() {
    for (auto& entry : _dict) {
        // Stop ignores infos that are no longer playing, so no purge is needed first. The keys
        // stay, so KeyCount does not fall.
        for (const auto& info : entry.second) info.Stop();
        entry.second.clear();
    }
}

void AudioPlayList::StopAudio_TargetKey(const AudioKey& key) {
    if (key.IsNull()) return;
    auto* list = FindMutable(key);
    if (!list) return;
    for (const auto& info : *list) info.Stop();
    list->clear();
}

/* CLIP INFO */

ClipInfo::ClipInfo(std::string path, std::shared_ptr<engine::AudioClip> clip)
    : _path(std::move(path)), _clip(std::move(clip)) {}

bool ClipInfo::HasValidChain() {
    UpdateChain();
    return _chain && !_chain->empty();
}

void ClipInfo::Chain(engine::AudioSource* source) {
    if (!source) {
        Log::Warning("[ClipInfo - Chain] AudioSource is null !");
        return;
    }
    // The chain is missing only after Finalized, so an entry still held after the cache was
    // cleared takes no new sources.
    if (!_chain) {
        Log::Warning("[ClipInfo - Chain] Linked is null !");
        return;
    }
    // Pruning comes before the append so that the new source is not tested yet; the next prune
    // drops it if it is silent by then.
    UpdateChain();
    _chain->push_back(source);
    ++_priority;
}

void ClipInfo::UpdateChain() {
    if (!_chain) return;
    _chain->remove_if([this](const engine::Ref<engine::AudioSource>& r) {
        engine::AudioSource* s = r.get();
        return !s || !s->isPlaying() || s->clip != _clip;
    });
}

void ClipInfo::Finalized() {
    // Has to come before the reset, which gives up the pointer. Others who hold the clip keep the
    // object, but its audio data is unloaded for them too.
    if (_clip) _clip->UnloadAudioData();
    _clip.reset();
    _priority = 0;
    if (_chain) _chain->clear();
    _chain.reset();
}

/* CLIP CACHE */

CacheAudio::CacheAudio(int autoClearCondition, int autoClearTargetCount)
    : _autoClearCondition(std::max(16, autoClearCondition)),
      _autoClearTargetCount(std::max(8, autoClearTargetCount)) {
    // Reserves by the raw argument, and only when it is positive, since a negative number would
    // turn into a huge size_t.
    if (autoClearCondition > 0) _dict.reserve(static_cast<size_t>(autoClearCondition));
}

bool CacheAudio::Cache(const std::string& resourcePath, bool preloadData) {
    if (auto it = _dict.find(resourcePath); it != _dict.end()) {
        // A hit can still load the audio data, for an entry first cached without preloading.
        if (preloadData && it->second->Clip()) it->second->Clip()->LoadAudioData();
        return true;
    }
    auto clip = engine::Resources::Load<engine::AudioClip>(resourcePath);
    if (!clip) {
        Log::Warning("[CacheAudio - OnPreloadAudio] Clip(" + resourcePath + ") is null !");
        return false;
    }
    if (preloadData) clip->LoadAudioData();
    // Trimming comes before the insert, so the new entry, idle and with priority 0, cannot be the
    // one removed. With limits 64 and 32, the trim runs at 63 entries, aims for 31, and the insert
    // makes 32.
    if (static_cast<int>(_dict.size()) >= _autoClearCondition - 1)
        ClearAudio_BasedOnPriority(_autoClearTargetCount - 1);
    _dict.emplace(resourcePath, std::make_shared<ClipInfo>(resourcePath, std::move(clip)));
    return true;
}

std::shared_ptr<ClipInfo> CacheAudio::GetClipInfo(const std::string& resourcePath, bool preloadData) {
    // The key is certain to exist after a successful Cache, so the subscript never inserts an
    // empty entry.
    if (Cache(resourcePath, preloadData)) return _dict[resourcePath];
    Log::Warning("[CacheAudio - GetClipInfo] Clip(" + resourcePath + ") is null !");
    return nullptr;
}

void CacheAudio::ClearAudio_All() {
    for (auto& [path, info] : _dict)
        if (info) info->Finalized();
    _dict.clear();
}

void CacheAudio::ClearAudio_BasedOnPriority(int targetRemaingCount) {
    if (static_cast<int>(_dict.size()) <= targetRemaingCount) return;
    struct Entry {
        std::shared_ptr<ClipInfo> info;
        bool live;
    };
    std::vector<Entry> list;
    list.reserve(_dict.size());
    // Liveness is read once for each entry, so the sort compares fixed values even if a source
    // falls silent meanwhile.
    for (auto& [path, info] : _dict) list.push_back({info, info ? info->HasValidChain() : false});
    // Sorts playing entries first, then idle ones by falling priority, with null entries last.
    // Given A playing, B idle with 9 starts, C with 4 and D with 0, the order is A, B, C, D; the
    // backward walk with target 2 removes D, then C, and stops.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
        if (!a.info || !b.info) return a.info != nullptr && b.info == nullptr;
        if (a.live != b.live) return a.live;
        return a.info->Priority() > b.info->Priority();
    });
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->info) continue;
        // Everything before a playing entry in the order is playing too, so nothing further can be
        // removed.
        if (it->live) break;
        if (static_cast<int>(_dict.size()) <= targetRemaingCount) break;
        // The list still shares the entry, so the path reference stays valid during the erase.
        // Unlike ClearAudio_All this does not unload the clip; the cache merely gives up its
        // share.
        _dict.erase(it->info->Path());
    }
}

}  // namespace Orbisk::Core::Audio
