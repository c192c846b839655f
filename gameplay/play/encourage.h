#pragma once
// `Encourage`: the praise pop-up shown on every third perfect edge in a row; never the same
// word twice in a row.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class Encourage : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr std::array<const char*, 5> CLIP_NAME_LIST = {"Encourage_1", "Encourage_2", "Encourage_3",
                                                                  "Encourage_4", "Encourage_5"};
    static constexpr std::array<const char*, 4> WORD_KEYS = {"ENCAURAGE_AWESOME", "ENCAURAGE_NICE",
                                                             "ENCAURAGE_COOL", "ENCAURAGE_DOPE"};

    ENGINE_CLONEABLE(Encourage)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::Text> encourage;
    std::vector<std::string> registedWords;
    int prevRegistedIndex = -1;

    // Sets the praise words (the controller passes the texts of WORD_KEYS).
    void SetWords(std::vector<std::string> words) { registedWords = std::move(words); }
    // A random word other than the last one, with the clip of animIndex.
    void Show(int animIndex);
    // The word with the clip of animIndex (clamped to 0..4).
    void Show(const std::string& word, int animIndex);
};

}  // namespace Script
