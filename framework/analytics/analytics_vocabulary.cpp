/*
 * Turns analytics enum values into the texts that are sent. Each overload of NameOf passes its own
 * table to Pick, which uses the enumerator's number as the index, so a table's order is part of
 * its meaning and must follow its enum. There is no state and no call order to keep. A number
 * beyond the end of a table gives an empty string.
 */
#include "framework/analytics/analytics_vocabulary.h"
#include "framework/analytics/analytics_string.h"

#include <iterator>

namespace Orbisk::Core {

namespace {
// Taking the array by reference lets the compiler deduce N, so the bound follows the table when an
// entry is added.
template <class E, size_t N>
std::string Pick(E v, const char* const (&names)[N]) {
    // A negative value turns into a very large size_t, so the one comparison below covers both
    // ends. For kEvent, 16 gives "ad_impression_end", while 17 and -1 give "".
    auto i = static_cast<size_t>(v);
    return i < N ? names[i] : "";
}

// An entry put in the middle shifts every later name, so a new event goes at the end here and in
// FB_EVENT together. The spelling "ad_interstital_end" matches its enumerator; changing it changes
// the text sent.
const char* const kEvent[] = {"NONE",
                              "level_end",
                              "level_start",
                              "tutorial_complete",
                              "spend_virtual_currency",
                              "earn_virtual_currency",
                              "ad_rewarded",
                              "ad_interstitial",
                              "visit_shop",
                              "ad_impression",
                              "skill_upgrade",
                              "prompt_ratings",
                              "notification",
                              "ad_open",
                              "ad_interstital_end",
                              "ad_rewarded_end",
                              "ad_impression_end"};
// Case counts: index 4 is "Virtual_currency_name" with a capital V, as in FB_PARAM.
const char* const kParam[] = {
    "NONE",        "level_name",  "success",    "timespent",    "Virtual_currency_name",
    "value",       "item_name",   "is_first",   "placement",    "action",
    "ad_format",   "ad_platform", "ad_source",  "ad_unit_name", "currency",
    "skill_name",  "skill_level", "best_score", "fail",         "level_type",
    "placementid", "click_count", "count",      "version"};
const char* const kAction[] = {"none",  "prompt",   "start",      "shown",     "dismissed",
                               "close", "rewarded", "impression", "fail_show", "fail_load"};
// Zero is "None" here but "none" in kAction, so the two texts are not interchangeable.
const char* const kAdType[] = {"None", "interstitial", "reward_video", "banner"};
const char* const kCategory[] = {"Tutorial", "Normal"};
const char* const kSubCategory[] = {"Firstopen",   "Firstline",   "Level01",     "Level02",     "Level03",
                                    "Level04",     "Level05",     "Level06",     "Shade01",     "Newunlock01",
                                    "Newunlock02", "Newunlock03", "VisitShop01", "VisitShop02", "Upgrade"};
const char* const kOutCome[] = {"Start", "End", "Open", "Buy"};
const char* const kEventAction[] = {"none", "prompt", "accept", "deny"};
const char* const kNotiPlacement[] = {"none", "ios", "option"};
// For the numbered steps the number in the name equals the index, from ADFN_ISC_1_CHECK at 1 to
// ADFN_ISC_10_CALL at 10; S comes before them at 0 and E after them at 11.
const char* const kFunnel[] = {"ADFN_ISC_S",       "ADFN_ISC_1_CHECK",    "ADFN_ISC_2_ON",
                               "ADFN_ISC_3_LV",    "ADFN_ISC_4_INTER",    "ADFN_ISC_5_N_N",
                               "ADFN_ISC_6_TRY",   "ADFN_ISC_7_CALLBACK", "ADFN_ISC_8_ID",
                               "ADFN_ISC_9_READY", "ADFN_ISC_10_CALL",    "ADFN_ISC_E"};

// "shopcoin" (2) and "shop_coin" (9) are separate entries. Names with a trailing underscore are
// returned with it.
const char* const kAdPlacement[] = {
    "none",        "flag",        "shopcoin",      "shopopen_cool_", "levelend",      "unlock_cool_",
    "treasurebox", "colorchange", "levelend_ad3x", "shop_coin",      "shop_item_",    "shadow_open",
    "undo",        "redo",        "skinshop",      "ThemePurchase",  "special_enter", "magic_mid",
    "magic_end",   "bonus_enter", "jump_daily",    "ThemeUnlock",    "ThemeAdCo"};
// Shares texts with kAdPlacement but not positions: "flag" is 0 here and 1 there, so a number from
// one enum must not be used with the other's table.
const char* const kFbPlacement[] = {"flag",          "shopcoin",      "shopopen_cool_", "levelend",
                                    "unlock_cool_",  "levelend_ad3x", "skinshop",       "levelend_play",
                                    "skinshop_cute", "random_unlock", "app_start"};
const char* const kItemType[] = {"buy", "reward", "holiday_item"};
const char* const kItemId[] = {"LevelEnd", "RoundEnd",     "LevelendAd3x", "LevelendAd",   "Shop",
                               "SkinShop", "LevelendPlay", "RandomUnlock", "TreasureShop", "BonusGame"};
}  // namespace

std::string NameOf(FB_EVENT v) {
    return Pick(v, kEvent);
}
std::string NameOf(FB_PARAM v) {
    return Pick(v, kParam);
}
std::string NameOf(Ad_Action v) {
    return Pick(v, kAction);
}
std::string NameOf(AD_TYPE v) {
    return Pick(v, kAdType);
}
std::string NameOf(Custom_Category v) {
    return Pick(v, kCategory);
}
std::string NameOf(Custom_SubCategory v) {
    return Pick(v, kSubCategory);
}
std::string NameOf(Custom_OutCome v) {
    return Pick(v, kOutCome);
}
std::string NameOf(Event_Action v) {
    return Pick(v, kEventAction);
}
std::string NameOf(Noti_Placement v) {
    return Pick(v, kNotiPlacement);
}
std::string NameOf(FUNNEL_AD_IS v) {
    return Pick(v, kFunnel);
}

// The AnalyticsString overloads use the same lookup and the same empty result for a number outside
// the table.
std::string AnalyticsString::NameOf(AD_Placement v) {
    return Pick(v, kAdPlacement);
}
std::string AnalyticsString::NameOf(FB_Placement v) {
    return Pick(v, kFbPlacement);
}
std::string AnalyticsString::NameOf(ItemType v) {
    return Pick(v, kItemType);
}
std::string AnalyticsString::NameOf(ItemID v) {
    return Pick(v, kItemId);
}

}  // namespace Orbisk::Core
