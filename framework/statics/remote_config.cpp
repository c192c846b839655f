/*
 * Maps the "value" column and the inherited `Data` columns to row members, in a table built once
 * on first use.
 */
#include "framework/statics/remote_config.h"

namespace Orbisk::Statics {

const Util::FieldTable<RemoteConfig>& RemoteConfig::Fields() {
    static const Util::FieldTable<RemoteConfig> table = [] {
        Util::FieldTable<RemoteConfig> t;
        t.Inherit(Data::Fields()).Add("value", &RemoteConfig::value);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
