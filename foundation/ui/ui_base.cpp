/*
 * Keeps one shared raw pointer to the mounted popup; mounting a non-null script replaces it, and
 * unmounting an older popup leaves the newer one in place.
 */
#include "foundation/ui/ui_base.h"

#include "engine/core/log.h"

namespace Orbisk::UIv2 {

bool AssignHelper::MountUI(IClickEventable* script) {
    if (!script) {
        engine::Log::Error("[Orbisk.UIv2.AssignHelper.MountUI] UI 가 null 이거나 gameobject 가 null 입니다.");
        return false;
    }
    _mountedScript = script;
    return true;
}

void AssignHelper::UnmountUI(IClickEventable* script) {
    if (_mountedScript == script) _mountedScript = nullptr;
}

}  // namespace Orbisk::UIv2
