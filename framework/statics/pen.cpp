/*
 * Maps the "path" column and the columns inherited from `Data` to members of a row.
 */
#include "framework/statics/pen.h"

namespace Orbisk::Statics {

const Util::FieldTable<Pen>& Pen::Fields() {
    static const Util::FieldTable<Pen> table = [] {
        Util::FieldTable<Pen> t;
        t.Inherit(Data::Fields()).Add("path", &Pen::path);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
