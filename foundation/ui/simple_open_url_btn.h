#pragma once
// `SimpleOpenURLBtn`: opens an authored web address when its own button is clicked (an authored
// click event calls OnClickButton_OpenUrlEvent with the clicked button).
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Orbisk::UIv2 {

class SimpleOpenURLBtn : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(SimpleOpenURLBtn)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_button); }
    /* AUTHORED */
    std::string _url;
    engine::Ref<engine::Button> _button;

    void OnClickButton_OpenUrlEvent(engine::Button* button);
};

}  // namespace Orbisk::UIv2
