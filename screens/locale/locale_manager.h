#pragma once
// `Script::LocaleManager`: gathers the active locale helpers of the loaded scenes at start, text
// helpers in one list and the others in another. No game code reads the lists.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/font.h"
#include "screens/locale/locale_helper.h"

namespace Script {

class LocaleManager : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(LocaleManager)

    std::vector<engine::Ref<LocaleHelper>> _localeTmpGroups;
    std::vector<engine::Ref<LocaleHelper>> _localeImgGroups;
    // Authored and never read. The options popup lives in a later module, so it is held as a
    // plain behaviour.
    std::shared_ptr<engine::Font> _chinaFont;
    engine::Ref<engine::Behaviour> _popUpOption;

    // Sorts the active helpers of the loaded scenes: TextMesh helpers, then the rest.
    void InitTextObject();

    void Start() override { InitTextObject(); }
};

}  // namespace Script
