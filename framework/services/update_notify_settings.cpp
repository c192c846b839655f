/*
 * Reads the popup settings from a JSON asset, giving null unless its root is an object.
 */
#include "framework/services/update_notify_settings.h"

#include "engine/core/resources.h"

namespace Orbisk::Core {

std::shared_ptr<UpdateNotifySettings> UpdateNotifySettings::Load() {
    auto asset = engine::Resources::Load<engine::JsonAsset>(SettingsPath);
    if (!asset || !asset->value.is_object()) return nullptr;
    auto s = std::make_shared<UpdateNotifySettings>();
    // A missing or non-string field keeps the default path; an empty string replaces it.
    if (auto it = asset->value.find("_viewPrefabPath"); it != asset->value.end() && it->is_string())
        s->_viewPrefabPath = it->get<std::string>();
    return s;
}

}  // namespace Orbisk::Core
