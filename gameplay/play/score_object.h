#pragma once
// `ScoreObject`: one judgement pop-up (world-space text with a clip animation and an effect).
#include <array>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class ScoreObject : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr std::array<const char*, 6> CLIP_NAMES = {"Combo_Appear_Mini", "Combo_Appear_1",
                                                              "Combo_Appear_2",    "Combo_Appear_3",
                                                              "Combo_Appear_4",    "Combo_Appear_5"};

    ENGINE_CLONEABLE(ScoreObject)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::Text> tmp;
    engine::Ref<engine::Canvas> sorting;  // where the text's sorting order goes
    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::Object> panelFX;

    // Shows `text` with the clip of animIndex (clamped to 0..5).
    void Appear(int animIndex, const std::string& text);
    void Disappear();
};

}  // namespace Script
