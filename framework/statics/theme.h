#pragma once
// `Theme`: a row of the room-theme table, one purchasable step of a room-theme group.
#include "framework/statics/data.h"

namespace Orbisk::Statics {

class Theme : public Data {
  public:
    int sequence = 0;
    int stepCost = 0;
    int stepCostType = 0;
    int theme = 0;  // the room-theme group, 0..5
    int themeCost = 0;
    int themeCostType = 0;
    int themeType = 0;

    static const Util::FieldTable<Theme>& Fields();
};

}  // namespace Orbisk::Statics
