#pragma once
// Result codes of rewarded videos and banner positions, shared by the ad manager and its back ends.
#include <string>

namespace Orbisk::Ads {

// The result of a rewarded video; only REWARED grants the reward.
enum class Code : int {
    NONE = 0,
    REWARED = 1,
    SUCCESS = 2,
    FAIL = 3,
    CANCEL = 4,
    LOAD_FAIL = 5,
    TIME_OUT = 6
};
const char* CodeName(Code c);

enum class BannerPosiiton : int { TOP = 0, BOTTOM = 1 };

}  // namespace Orbisk::Ads

namespace Orbisk::Ads::Adapter {
using Orbisk::Ads::BannerPosiiton;
using Orbisk::Ads::Code;
}  // namespace Orbisk::Ads::Adapter
