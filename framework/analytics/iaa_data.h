#pragma once
// `IaaData`: a server-log record of one ad impression: the basic facts followed by the
// impression's details.
#include "framework/analytics/base_data.h"

namespace Orbisk::Analytics::Server::Model {

class IaaData : public BaseData {
  public:
    std::string ad_format;
    std::string placement;
    std::string ad_unit_id;
    std::string idfa;  // the advertising id
    std::string idfv;  // the vendor identifier, "" where the platform has none
    std::string network;
    std::string ad_placement;
    std::string waterfall;
    float revenue = 0;

    std::string ToJson() const override;
};

}  // namespace Orbisk::Analytics::Server::Model
