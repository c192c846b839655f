#pragma once
// `Script::PanelResult`: the panel shown over the gallery when a level ends: a white flash, the
// captured drawing in its photo frame, stars that fill in, the bar towards the next unlock and
// the coin reward with its two buttons (take, or watch an ad for three times as many). A passive
// view: the director runs its routines inside its own result routine and adds the handlers of
// the two buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"

namespace Script {

class PanelResult : public Orbisk::Util::BehaviourBase {
  public:
    /* AUTHORED */
    engine::Ref<engine::UIGroup> group;
    engine::Ref<engine::Image> white;  // full-screen flash
    engine::Curve fadeCurve;           // flash fade blend over normalised time
    engine::Ref<engine::Particles> resultFX;
    engine::Ref<engine::Image> captureFrame;
    engine::Ref<engine::Image> caputreBackground;
    engine::Ref<engine::RawImage> capture;
    std::vector<engine::Ref<engine::ClipPlayer>> starAnims;  // one appearance per star
    float starAnimInterval = 0.125f;
    std::vector<engine::Ref<engine::Image>> starFillList;  // fill amount 0..1
    engine::Curve starFillCurve;
    float starFillTimeLength = 0.25f;
    std::vector<engine::Ref<engine::Particles>> starFXList;  // as long as starFillList
    engine::Ref<engine::Object> panelNextUnlock;
    engine::Ref<engine::Image> nextUnlockFill;
    engine::Ref<engine::Text> nextUnlockFillText;
    engine::Ref<engine::ClipPlayer> nextUnlockIconAnim;
    float nextUnlockFillTimeLength = 0.2f;
    engine::Curve nextUnlockCurve;
    engine::Ref<engine::Button> btnClaimAdsCoin;
    engine::Ref<engine::Text> claimAdsCoin;
    engine::Ref<engine::Button> btnGetCoin;
    engine::Ref<engine::Text> getCoin;
    std::vector<std::shared_ptr<engine::Sprite>> backgroundSprites;  // [0] light, [1] dark
    std::shared_ptr<engine::Sprite> nomalFrameSprite, specialFrameSprite;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> starSource;

    /* CLICK EVENTS */
    engine::UIEvent<>& OnClickClaimAdsCoin() {
        return btnClaimAdsCoin ? btnClaimAdsCoin->onClick : missingClick_;
    }
    engine::UIEvent<>& OnClickGetCoin() { return btnGetCoin ? btnGetCoin->onClick : missingClick_; }

    /* SET-UP */
    // Stars hidden, both coin buttons hidden, the light or dark background, the bar off.
    void Initialize(bool isBlack);
    void ActiveButtonClaimAdsCoin(bool active);
    void ActiveButtonGetCoin(bool active);
    // The frame at the sprite's own pixel size (nothing without sprite or frame image).
    void SetPhotoFrame(const std::shared_ptr<engine::Sprite>& sprite);
    void RefreshResultFrame(bool isSpecial);
    // On: visible and taking input. Off: hidden, the result effect stopped, star effects off.
    void ActiveGroup(bool active);
    void ShowWhite();
    // Shows the capture keeping the picture's height (none clears it).
    void SetCapture(std::shared_ptr<engine::Texture> tex);
    // "<sprite=0>+N" on the take button and N x 3 on the ad button.
    void SetCoinText(int coin);
    // Bar fill and its "43%" text.
    void SetNextUnlockFill(float fill);

    /* ROUTINES (run inside the director's routine; each ends when the panel goes away) */
    engine::Routine CoroutineHideWhite(float timeLength);
    // starCount 0..3 in halves: whole stars at once, the partial star filled after the animations.
    engine::Routine CoroutineShowStar(double starCount);
    engine::Routine CoroutineShowNextUnlock(float prevFill, bool isNewClear, int level);
    engine::Routine CoroutinePlayHide(float time);
    void PlayHide(float time);

    /* SOUNDS */
    void PlayStarSound(const std::string& clipname);
    void PlaySound(const std::string& clipname);

  private:
    static engine::Routine HideWhite(engine::Ref<PanelResult> self, float timeLength);
    static engine::Routine ShowStar(engine::Ref<PanelResult> self, double starCount);
    static engine::Routine ShowNextUnlock(engine::Ref<PanelResult> self, float prevFill, bool isNewClear);
    static engine::Routine PlayHideRoutine(engine::Ref<PanelResult> self, float time);
    static engine::Routine FillBar(engine::Ref<PanelResult> self, float from, float to, float length);
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
