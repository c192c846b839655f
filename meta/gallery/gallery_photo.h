#pragma once
// `Script::GalleryPhoto`: one photo of a gallery page: its frame, the captured drawing, the star
// fill and an animated lock overlay. It shows what its record says and reports taps through its
// button; it keeps no state beyond the look it shows.
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/particles/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class GalleryPhoto : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(GalleryPhoto)
    void RemapReferences(const engine::CloneMap& map) override;

    // What one photo shows; built by the gallery, which owns it and its picture.
    struct Data {
        bool IsLock = false;
        bool IsNextUnlockTarget = false;  // locked, but the next to open (not frozen)
        bool IsBlack = false;             // the level's note is dark: the dark background
        std::shared_ptr<engine::Texture> CaptureTex;
        double StarCount = -1;  // best stars (0..3 in halves); -1 = not cleared
    };

    static constexpr const char* CLIP_SHOW = "GalleryPhoto_Show";
    static constexpr const char* CLIP_HIDE = "GalleryPhoto_Hide";
    static constexpr const char* CLIP_SCALE_UP = "GalleryPhoto_ScaleUp";
    // Parameters of the lock overlay's animator.
    static constexpr const char* TRIGGER_HIDE = "Hide";
    static constexpr const char* TRIGGER_LOCK = "Lock";
    static constexpr const char* TRIGGER_LOCK_FREEZE = "LockFreeze";
    static constexpr const char* TRIGGER_UNLOCK = "Unlock";
    static constexpr const char* TRIGGER_PLAY = "Play";
    static constexpr const char* BOOL_IS_B = "IsB";

    /* AUTHORED */
    engine::Ref<engine::RectTransform> rectTransform;  // the flight target of the unlock show
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::ClipPlayer> anim;     // show, hide and scale-up clips
    engine::Ref<engine::Object> panelActive;  // cleared contents: picture and stars
    engine::Ref<engine::Image> captureFrame;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Object> mask;  // shown only with a picture
    engine::Ref<engine::RawImage> capture;
    std::vector<engine::Ref<engine::Image>> starFillList;
    std::vector<std::shared_ptr<engine::Sprite>> backgroundSpriteList;  // [0] light, [1] dark
    engine::Ref<engine::Animator> deactiveAnim;                         // the lock overlay
    engine::Ref<engine::Particles> unlockFrameFX;

    bool isLocked = false;  // the look shown now

    // Sets "IsB" to the play flow and stops the overlay's particles.
    void Initialize(bool isB);
    // The frame takes the sprite at its pixel size; nothing for a missing sprite or frame.
    void SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite);
    // Shows the record (nullptr: the frozen lock). Nothing while the photo's own object is off.
    void Refresh(const Data* data, bool autoShow);

    void PlayAnim_Show();
    void PlayAnim_Hide();
    void PlayAnim_ScaleUp();
    // From a locked look: the opening animation ("Unlock"); false when it shows open.
    bool PlayAnim_Unlock();
    // From a locked look: the next-target lock ("Lock"); false when it shows open.
    bool PlayAnim_CancelFreeze();

    engine::Vector3 WorldPosition() const;

  private:
    void PlayClip(const char* name);
    void SetLook(const char* trigger);
    void ClearContents();
};

}  // namespace Script
