/*
 * Maps the numeric columns of a theme row, together with the inherited `Data` columns, to its
 * members.
 */
#include "framework/statics/theme.h"

namespace Orbisk::Statics {

const Util::FieldTable<Theme>& Theme::Fields() {
    // The lambda runs once, on the first call; later calls return the same finished table by
    // reference.
    static const Util::FieldTable<Theme> table = [] {
        Util::FieldTable<Theme> t;
        t.Inherit(Data::Fields())
            .Add("sequence", &Theme::sequence)
            .Add("stepCost", &Theme::stepCost)
            .Add("stepCostType", &Theme::stepCostType)
            .Add("theme", &Theme::theme)
            .Add("themeCost", &Theme::themeCost)
            .Add("themeCostType", &Theme::themeCostType)
            .Add("themeType", &Theme::themeType);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
