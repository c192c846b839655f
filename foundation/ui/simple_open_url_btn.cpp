/*
 * Opens `_url` only for a non-null click source equal to `_button`; empty addresses are ignored.
 */
#include "foundation/ui/simple_open_url_btn.h"

#include "engine/core/application.h"

namespace Orbisk::UIv2 {

void SimpleOpenURLBtn::OnClickButton_OpenUrlEvent(engine::Button* button) {
    if (button && button == _button.get() && !_url.empty()) engine::Application::OpenURL(_url);
}

}  // namespace Orbisk::UIv2
