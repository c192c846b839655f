#pragma once
// `BaseData`: the common part of a server-log record (player, device and session facts), in
// the field order of its JSON.
#include <string>

namespace Orbisk::Analytics::Server::Model {

class BaseData {
  public:
    virtual ~BaseData() = default;

    std::string date;          // now, "yyyy-MM-dd hh:mm:ss" (12-hour clock, no day-half marker)
    std::string install_date;  // "yyyy-MM-dd"
    std::string country;
    int cohort = 0;       // days since installation
    int cohort_play = 0;  // active days
    std::string user_id;  // never set
    std::string os;
    int session_count = 0;
    std::string version;  // the version of the first start
    int playtime_user = 0;
    int playtime_device = 0;
    int lv_current = 0;
    int lv_max = 0;
    std::string ab_status;
    std::string ab_config;
    int dynamic_tier = 0;

    // The record as one compact JSON object, fields in order.
    virtual std::string ToJson() const;

  protected:
    // The members without the braces, for kinds that append their own.
    std::string Members() const;
};

}  // namespace Orbisk::Analytics::Server::Model
