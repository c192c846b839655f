/*
 * Looks up a child by path, logging an error and returning null for a null start.
 */
#include "foundation/ui/ui_component_util.h"

namespace Orbisk::UIv2 {

engine::Transform* UIComponentUtil::FindChild(engine::Transform* self, const std::string& path) {
    if (!self) {
        engine::Log::Error("[UIv2.UIComponentUtil.FindChild] self 파라메터가 null 입니다.");
        return nullptr;
    }
    return self->Find(path);
}

}  // namespace Orbisk::UIv2
