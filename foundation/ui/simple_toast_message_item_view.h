/*
 * Declares the behaviour that plays one toast: Init and SetFont set the look, Show starts the
 * coroutine Co_Show, and Place applies position and opacity for a frame. The handle `_coShow` ties
 * them together, since Show stops the running toast through it and IsShowing reads it.
 */
#pragma once
// `SimpleToastMessageItemView`: the toast itself: rises into view, stays 2 seconds, rises away
// while fading. A new Show replaces the running one and starts over.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace Orbisk::Util::STM {

class SimpleToastMessageItemView : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleToastMessageItemView)
    void RemapReferences(const engine::CloneMap& map) override;
    using Callback = std::function<void()>;

    /* AUTHORED */
    engine::Ref<engine::Image> _imageBg;
    engine::Ref<engine::Text> _tmpMessage;
    engine::Ref<engine::UIGroup> _canvasGroup;
    // Maps progress 0..1 to the share of the distance covered, for both the rise in and the rise
    // away.
    engine::Curve _curve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> _rtfSelf;

    void Init(std::shared_ptr<engine::Sprite> bgSprite, engine::Color bgColor,
              std::shared_ptr<engine::Font> fontAsset, std::shared_ptr<engine::Material> fontMaterial);
    void SetFont(std::shared_ptr<engine::Font> fontAsset, std::shared_ptr<engine::Material> fontMaterial);
    // `doneCallback` may be empty; it runs after the fade-out, not when another Show cuts the
    // toast short.
    void Show(const std::string& message, Callback doneCallback);
    bool IsShowing() const { return static_cast<bool>(_coShow); }

  private:
    engine::Routine Co_Show(Callback doneCallback);
    void Place(engine::Vector2 pos, float alpha);
    // Set by Show and cleared by Co_Show at its end.
    engine::RoutineHandle _coShow;
};

}  // namespace Orbisk::Util::STM
