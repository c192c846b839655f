#pragma once
// The analytics vocabulary: enums whose member names go out as text, letter for letter
// (`Analytics` exposes them as its nested names, for example `Analytics::FB_EVENT`).
#include <string>

namespace Orbisk::Core {

// Backend-analytics event names.
enum class FB_EVENT {
    NONE = 0,
    level_end = 1,
    level_start = 2,
    tutorial_complete = 3,
    spend_virtual_currency = 4,
    earn_virtual_currency = 5,
    ad_rewarded = 6,
    ad_interstitial = 7,
    visit_shop = 8,
    ad_impression = 9,
    skill_upgrade = 10,
    prompt_ratings = 11,
    notification = 12,
    ad_open = 13,
    ad_interstital_end = 14,
    ad_rewarded_end = 15,
    ad_impression_end = 16,
};

// Backend-analytics parameter names.
enum class FB_PARAM {
    NONE = 0,
    level_name = 1,
    success = 2,
    timespent = 3,
    Virtual_currency_name = 4,
    value = 5,
    item_name = 6,
    is_first = 7,
    placement = 8,
    action = 9,
    ad_format = 10,
    ad_platform = 11,
    ad_source = 12,
    ad_unit_name = 13,
    currency = 14,
    skill_name = 15,
    skill_level = 16,
    best_score = 17,
    fail = 18,
    level_type = 19,
    placementid = 20,
    click_count = 21,
    count = 22,
    version = 23,
};

// The action parameter of ad events.
enum class Ad_Action {
    none = 0,
    prompt = 1,
    start = 2,
    shown = 3,
    dismissed = 4,
    close = 5,
    rewarded = 6,
    impression = 7,
    fail_show = 8,
    fail_load = 9,
};

// The ad format given to the revenue path.
enum class AD_TYPE { None = 0, interstitial = 1, reward_video = 2, banner = 3 };

// The three parts of design events.
enum class Custom_Category { Tutorial = 0, Normal = 1 };
enum class Custom_SubCategory {
    Firstopen = 0,
    Firstline = 1,
    Level01 = 2,
    Level02 = 3,
    Level03 = 4,
    Level04 = 5,
    Level05 = 6,
    Level06 = 7,
    Shade01 = 8,
    Newunlock01 = 9,
    Newunlock02 = 10,
    Newunlock03 = 11,
    VisitShop01 = 12,
    VisitShop02 = 13,
    Upgrade = 14,
};
enum class Custom_OutCome { Start = 0, End = 1, Open = 2, Buy = 3 };

// Action and placement of the notification event.
enum class Event_Action { none = 0, prompt = 1, accept = 2, deny = 3 };
enum class Noti_Placement { none = 0, ios = 1, option = 2 };

// Interstitial funnel events, sent without parameters.
enum class FUNNEL_AD_IS {
    ADFN_ISC_S = 0,
    ADFN_ISC_1_CHECK = 1,
    ADFN_ISC_2_ON = 2,
    ADFN_ISC_3_LV = 3,
    ADFN_ISC_4_INTER = 4,
    ADFN_ISC_5_N_N = 5,
    ADFN_ISC_6_TRY = 6,
    ADFN_ISC_7_CALLBACK = 7,
    ADFN_ISC_8_ID = 8,
    ADFN_ISC_9_READY = 9,
    ADFN_ISC_10_CALL = 10,
    ADFN_ISC_E = 11,
};

// The member name of a value ("" for a number that names no member).
std::string NameOf(FB_EVENT v);
std::string NameOf(FB_PARAM v);
std::string NameOf(Ad_Action v);
std::string NameOf(AD_TYPE v);
std::string NameOf(Custom_Category v);
std::string NameOf(Custom_SubCategory v);
std::string NameOf(Custom_OutCome v);
std::string NameOf(Event_Action v);
std::string NameOf(Noti_Placement v);
std::string NameOf(FUNNEL_AD_IS v);

}  // namespace Orbisk::Core
