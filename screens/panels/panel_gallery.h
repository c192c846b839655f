#pragma once
// `Script::PanelGallery`: the gallery's own overlay: the button back to the lobby, the can-buy
// badges, and the dimmer played while a chapter unlocks. Show and Hide are one-shot: a second
// Show while showing, or a Hide while hidden, does nothing.
#include "engine/anim/clip_player.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/anim/anim_alpha_fade.h"

namespace Script {

class PanelGallery : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr const char* CLIP_SHOW = "PanelGallery_Show";
    static constexpr const char* CLIP_HIDE = "PanelGallery_Hide";

    /* AUTHORED */
    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::UIGroup> btnLobbyGroup;
    engine::Ref<engine::Button> btnLobby;
    engine::Ref<engine::Object> purchasablePenShop, purchasableThemeShop;
    engine::Ref<Anim::AnimAlphaFade> dimmed;
    bool isShowing = false;

    engine::UIEvent<>& OnClickLobby() { return btnLobby ? btnLobby->onClick : missingClick_; }
    Anim::AnimAlphaFade* Dimmed() const { return dimmed.get(); }

    // Badges, then one coin-changed subscription for the panel's life.
    void Initialize();
    void UpdatePurchasable(int changedCoin);
    void Show();
    void Hide(bool immediate);
    void SetActiveToLobbyButton(bool active);
    void VisiablePlayButton(bool isAbled);

    void OnDestroy() override;

  private:
    engine::UIEvent<> missingClick_;
    engine::ListenerToken coinToken_ = 0;
};

}  // namespace Script
