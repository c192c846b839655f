/*
 * Maps the id and key columns to the base row's members through one table built on first use.
 */
#include "framework/statics/data.h"

namespace Orbisk::Statics {

const Util::FieldTable<Data>& Data::Fields() {
    static const Util::FieldTable<Data> table = [] {
        Util::FieldTable<Data> t;
        t.Add("id", &Data::id).Add("key", &Data::key);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
