#pragma once
// `SkinUnlock_v2`: the popup scene "SkinUnlockV2" shown after a first clear that added pieces to
// a shadow-reward item. The item shows as a silhouette whose black cover shrinks as its gauge
// fills; the gauge rises from the old count to the new one, then offers "next" (not full) or,
// full, marks the item found and offers to claim it with one rewarded ad (a give-up button
// follows after a wait). A claim owns and equips the item and presents it in "NewSkinV2".
// The director fills `StartParam`, loads the scene additively, waits for `StartParam::OnClose`
// and unloads it.
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"

class SkinUnlock_v2 : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(SkinUnlock_v2)
    void RemapReferences(const engine::CloneMap& map) override;

    static constexpr const char* SCENE_NAME = "SkinUnlockV2";

    // Set by the director before each showing (the counts are already stored).
    struct StartParam {
        static inline const Orbisk::Statics::Skin* NewSkin = nullptr;
        static inline int OldSkinCount = 0;  // the gauge before this clear
        static inline int CurSkinCount = 0;  // the gauge after it
        static inline int MaxSkinCount = 0;  // the full gauge (at least 1)
        static inline std::function<void()> OnClose;
        static void ResetForTests() {
            NewSkin = nullptr;
            OldSkinCount = CurSkinCount = MaxSkinCount = 0;
            OnClose = nullptr;
        }
    };

    /* AUTHORED */
    engine::Ref<engine::Image> IMG_Icon;
    engine::Ref<engine::Image> IMG_IconBlack;  // the icon in black over it, filled partially
    engine::Ref<engine::Text> TMP_Title;
    engine::Ref<engine::Object> OBJ_HighLight, OBJ_FindFx;  // shown once the item is found
    engine::Ref<engine::Object> OBJ_Gauge;
    engine::Ref<engine::Image> IMG_Gauge;
    engine::Ref<engine::Text> TMP_GaugePercent;
    engine::Ref<engine::Button> BTN_Next, BTN_Get, BTN_LostIt;
    engine::Ref<engine::Text> TMP_Next, TMP_Get, TMP_LostIt;
    engine::Ref<engine::AudioSource> audioSource;
    float _iconBlockPercentPadding = 0.15f;

    bool IsClaiming() const { return _coTryGetSkin; }

    // Ends the director's wait, unless a claim is running.
    void OnClose();
    void PlaySound(const std::string& clipname);
    // The cover and gauge for `count` pieces.
    void ShowGauge(float count);
    engine::Routine Co_IncreaseGauge();
    engine::Routine Co_TryGetSkin();

    void Start() override;
    void Update() override;

  private:
    void OnClickGet();

    bool _coTryGetSkin = false;  // a claim is running
};
