#pragma once
// `Script::PanelUnlockItem`: the presentation of a newly unlocked pen: the pen's model under a
// pivot, its name, a preview of what it draws and the tap-to-continue button.
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/level/object_template.h"

namespace Script {

class DefaultPen;
class PenPreview;

class PanelUnlockItem : public Orbisk::Util::BehaviourBase {
  public:
    static constexpr const char* CLIP_SHOW = "PanelUnlockItem_Show";
    static constexpr const char* CLIP_HIDE = "PanelUnlockItem_Hide";

    /* AUTHORED */
    engine::Ref<engine::ClipPlayer> anim;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Object> pivot;  // the item model goes under it
    engine::Ref<PenPreview> penPreview;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Button> btnTapToContinue;
    int overlayLayer = -1;  // the layer "OverlayUI", set by Initialize

    engine::UIEvent<>& OnClickContinue() {
        return btnTapToContinue ? btnTapToContinue->onClick : missingClick_;
    }

    // The overlay layer, and the background scaled to cover the panel; the preview hidden.
    void Initialize();
    void Show();
    void Hide();
    // A copy of `item` under the pivot, on the overlay layer, turned to face the player.
    void SetUnlockItem(const ObjectTemplate& item, const std::string& name);
    void SetPenPreview(DefaultPen* pen);
    // The preview cleared and hidden; every model under the pivot destroyed.
    void DestroyUnlockItem();

    // The scale that makes a background of `bg` cover a panel of `panel`.
    static float CoverScale(engine::Vector2 panel, engine::Vector2 bg);

  private:
    void PlayClip(const char* name);
    engine::UIEvent<> missingClick_;
};

}  // namespace Script
