/*
 * Pairs a row that holds one text value with the constants used to look such rows up. A caller
 * passes a constant to `RemoteConfigExtension::GetRemoteConfigValue`, which finds the row by its
 * key and returns the text. `Skin` gets the roots of its resource paths this way.
 */
#pragma once
// `RemoteConfig`: a row of the remote-switch table: the switch name is `key`, its current text is
// `value` (the shipped default until a remote update overwrites it). Also the switch names.
#include <string>

#include "framework/statics/data.h"

namespace Orbisk::Statics {

class RemoteConfig : public Data {
  public:
    // Kept as text for every switch, so a reader that needs a number or a flag converts it itself.
    std::string value;

    // Describes only what is stored in a row; the constants below are not columns.
    static const Util::FieldTable<RemoteConfig>& Fields();

    /* SWITCH NAMES */
    static constexpr const char* DUMMY = "DUMMY";
    // Each constant's text repeats its identifier and has to equal the row's key. If the two drift
    // apart, the lookup finds no row and yields "".
    static constexpr const char* IS_ON = "IS_ON";
    static constexpr const char* IS_N_SECSHOW = "IS_N_SECSHOW";
    static constexpr const char* IS_START_LV = "IS_START_LV";
    static constexpr const char* IS_INTERVAL = "IS_INTERVAL";
    static constexpr const char* IS_SHOP_PR = "IS_SHOP_PR";
    static constexpr const char* IS_DAILY_PR = "IS_DAILY_PR";
    static constexpr const char* IS_GALL_PR = "IS_GALL_PR";
    // The root that `Skin::ThumbnailPath` puts before shop, tap and file name. Without a row the
    // root is empty and the path begins with "/".
    static constexpr const char* RESOURCE_PATH_SKIN_THUMBNAIL = "RESOURCE_PATH_SKIN_THUMBNAIL";
    // The root for `Skin::ResourcePath`, read again on each call, so an overwritten value shows in
    // the next path built.
    static constexpr const char* RESOURCE_PATH_SKIN_RESOURCE = "RESOURCE_PATH_SKIN_RESOURCE";
    static constexpr const char* SHADOW_REWARD_INC_DURATION = "SHADOW_REWARD_INC_DURATION";
    static constexpr const char* SHADOW_REWARD_CLAIM_WAIT = "SHADOW_REWARD_CLAIM_WAIT";
    static constexpr const char* SKINSHOP_ADS_REWARD_COIN = "SKINSHOP_ADS_REWARD_COIN";
    static constexpr const char* SHADOW_REWARD_MAX = "SHADOW_REWARD_MAX";
    static constexpr const char* SHADOW_REWARD_INCREASE = "SHADOW_REWARD_INCREASE";
    static constexpr const char* STARTER_SKIN_PACK = "STARTER_SKIN_PACK";
    static constexpr const char* AB_DRAWING_PATH = "AB_DRAWING_PATH";
    static constexpr const char* GAME_FLOW = "GAME_FLOW";
    static constexpr const char* AB_INPUT_TYPE = "AB_INPUT_TYPE";
    static constexpr const char* REVIEW_POPUP = "REVIEW_POPUP";
    static constexpr const char* AB_REMOV_AD = "AB_REMOV_AD";
    static constexpr const char* AB_PAUS_AD = "AB_PAUS_AD";
    static constexpr const char* MAGIC_SHOW = "MAGIC_SHOW";
    static constexpr const char* ATTEND_COST = "ATTEND_COST";
    static constexpr const char* THEMEADCOST = "THEMEADCOST";
    static constexpr const char* OFL_CHECK = "OFL_CHECK";
    static constexpr const char* AB_PLAY_FLOW = "AB_PLAY_FLOW";
    static constexpr const char* AB_MOBILE_PUSH = "AB_MOBILE_PUSH";
    static constexpr const char* BONUS_MAX = "BONUS_MAX";
    static constexpr const char* START_AD = "START_AD";
    static constexpr const char* SKIP_AD = "SKIP_AD";
    static constexpr const char* CHECK_FLOW = "CHECK_FLOW";
};

}  // namespace Orbisk::Statics
