/*
 * Looks a switch up by key and returns a copy of its text, so callers hold no pointer into the
 * table.
 */
#include "framework/statics/remote_config_extension.h"

#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"

namespace Orbisk::Statics {

std::string RemoteConfigExtension::GetRemoteConfigValue(const std::string& key) {
    const RemoteConfig* row = DataBase::Get<RemoteConfig>(key);
    return row ? row->value : std::string();
}

}  // namespace Orbisk::Statics
