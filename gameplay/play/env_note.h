#pragma once
// `EnvNote`: the notebook of a level: its page look (squared, dark), the pen holders (one layout
// per number of offered pens) and slots, and its opening animation.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/drawing/default_pen.h"

namespace Script {

class EnvNote : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(EnvNote)
    void RemapReferences(const engine::CloneMap& map) override;

    bool isGrid = false;
    bool isBlack = false;
    engine::Ref<engine::Animator> anim;                   // triggers "Open", "Open_Immediate"
    std::vector<engine::Ref<engine::Object>> holderList;  // entry k: the layout for k + 1 pens
    std::vector<engine::Ref<engine::Transform>> penPosList;

    bool IsGrid() const { return isGrid; }
    bool IsBlack() const { return isBlack; }
    // Shows exactly the highest set holder below penCount.
    void SetPenHolder(int penCount);
    // Puts the pen into slot `index` (local pose reset); nothing when either is missing.
    void SetPen(DefaultPen* pen, int index);
    void SetTriggerOpen(bool immediate);
};

}  // namespace Script
