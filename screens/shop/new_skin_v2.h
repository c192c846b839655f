#pragma once
// `NewSkin_v2`: the popup scene "NewSkinV2" that presents an item the player has just got: a
// title naming the item's kind, the item itself (a pen turning on a turntable, or the frame
// picture) and a close button. The opener fills `StartParam`, loads the scene additively, waits
// for `StartParam::OnClose` and unloads the scene; `CoroutineOpen` does all of that.
#include <functional>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/dummy_pen.h"

class NewSkin_v2 : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(NewSkin_v2)
    void RemapReferences(const engine::CloneMap& map) override;

    static constexpr const char* SCENE_NAME = "NewSkinV2";

    // What the opener hands to the next showing (static: the scene is built fresh each time).
    struct StartParam {
        // The item to present: a row of the skin table, which outlives the popup.
        static inline const Orbisk::Statics::Skin* NewSkin = nullptr;
        // Ends the opener's wait; the opener then unloads the scene.
        static inline std::function<void()> OnClose;
        static void ResetForTests() {
            NewSkin = nullptr;
            OnClose = nullptr;
        }
    };

    // Sets the start parameters to `skin`, loads the scene additively, waits until it closes and
    // unloads it. Ends at once (with an error line) when the scene is not in this build.
    static engine::Routine CoroutineOpen(const Orbisk::Statics::Skin* skin);

    /* AUTHORED */
    engine::Ref<engine::ClipPlayer> _sceneAnimation;
    std::string _aniNameShow, _aniNameHide;
    engine::Ref<Script::DummyPen> _dummyPen;        // the preview pen of pen items
    engine::Ref<engine::Transform> _penRotationTf;  // the turntable
    float _penRotationSpeed = 45;                   // degrees per second
    engine::Ref<engine::Object> OBJ_ThemeFrame;     // the frame view of frame items
    engine::Ref<engine::Image> IMG_ThemeFrame;
    engine::Ref<engine::Text> TMP_Title;
    engine::Ref<engine::Button> BTN_Close;
    engine::Ref<engine::Text> TMP_Close;

    float _penRotationY = 0;  // degrees, 0..360

    void SetView_Pen();
    void SetView_Theme();
    // Plays the hide clip, then ends the opener's wait (the error paths close through here).
    void OnClose();
    void PlayAnimation(const std::string& animationName);

    void Start() override;
    void Update() override;

  private:
    void LogUnsupported() const;
};
