/*
 * Picks a praise word and plays a clip with it. Show(int) chooses the word and hands it to the
 * other overload, which sets the text and clip and works with either reference unset.
 */
#include "gameplay/play/encourage.h"

#include <algorithm>

#include "engine/core/random.h"
#include "framework/statics/extension_method.h"

namespace Script {

void Encourage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(anim);
    map.Remap(encourage);
}

void Encourage::Show(int animIndex) {
    registedWords.clear();
    for (const char* key : WORD_KEYS) registedWords.push_back(Orbisk::Statics::ExtensionMethod::Locale(key));
    std::vector<int> candidates;
    // The last index is left out: four candidates the first time, when it is -1, and three from
    // then on.
    for (int i = 0; i < static_cast<int>(registedWords.size()); ++i)
        if (i != prevRegistedIndex) candidates.push_back(i);
    if (candidates.empty()) return;
    int pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    prevRegistedIndex = pick;
    Show(registedWords[pick], animIndex);
}

void Encourage::Show(const std::string& word, int animIndex) {
    animIndex = std::clamp(animIndex, 0, static_cast<int>(CLIP_NAME_LIST.size()) - 1);
    if (anim) anim->Stop();
    if (encourage) encourage->SetText(word);
    if (anim) {
        anim->SetCurrent(CLIP_NAME_LIST[animIndex]);
        anim->Play(CLIP_NAME_LIST[animIndex]);
    }
}

}  // namespace Script
