#pragma once
// `ScorePool`: the judgement pop-ups, used in turn and kept inside a rectangle centred on the
// world origin. Sizes are world units.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/play/score_object.h"

namespace Script {

class ScorePool : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(ScorePool)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<ScoreObject> origin;  // template
    std::optional<std::vector<engine::Ref<ScoreObject>>> list;
    int targetIndex = 0;
    float lockHalfWorldWidth = 0, lockHalfWorldHeight = 0;

    // Hides every pop-up and grows the pool to pollingCount (never shrinks it).
    void Initialize(int pollingCount, float lockWorldWidth, float lockWorldHeight);
    // Shows the next pop-up at `position` (pushed in from the view's sides, then clamped).
    void SetJudge(int animIndex, const std::string& text, engine::Vector3 position);
    engine::Vector3 CalculateTargetPosition(engine::Vector3 position) const;
};

}  // namespace Script
