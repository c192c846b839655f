// The shipped tables under content/: they load cleanly and hold what the game reads from them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/resources.h"
#include "foundation/util/collection_extensions.h"
#include "framework/statics/locale.h"
#include "framework/statics/locale_key.h"
#include "framework/statics/parser.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/remote_config_extension.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"
#include "statics_fixture.h"

using namespace Orbisk::Statics;
using Orbisk::Util::CollectionExtensions;

namespace {
class ContentTablesTest : public StaticsTest {
  protected:
    void SetUp() override {
        StaticsTest::SetUp();
        Helper::Init(IParser::Create("Orbisk.Statics.Parser"));
        Helper::Load([&](bool ok) { loaded = ok; });
    }
    bool loaded = false;
};

std::string Remote(const char* key) {
    return RemoteConfigExtension::GetRemoteConfigValue(key);
}

// The "{n}" placeholders of a text.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string inner = text.substr(open + 1, close - open - 1);
        if (!inner.empty() && inner.find_first_not_of("0123456789") == std::string::npos)
            out.insert(text.substr(open, close - open + 1));
    }
    return out;
}
}  // namespace

TEST_F(ContentTablesTest, EveryTableLoadsWithoutErrors) {
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
    EXPECT_GT(DataBase::GetCount<Locale>(), 0);
    EXPECT_GT(DataBase::GetCount<RemoteConfig>(), 0);
    EXPECT_GT(DataBase::GetCount<Skin>(), 0);
    EXPECT_GT(DataBase::GetCount<Theme>(), 0);
    EXPECT_EQ(DataBase::GetCount<Pen>(), 13);
}

TEST_F(ContentTablesTest, EveryRemoteSwitchHasADefault) {
    const char* switches[] = {"IS_ON",
                              "IS_START_LV",
                              "IS_INTERVAL",
                              "IS_N_SECSHOW",
                              "IS_SHOP_PR",
                              "IS_DAILY_PR",
                              "IS_GALL_PR",
                              "AOA_ENABLE",
                              "OFL_CHECK",
                              "GAME_FLOW",
                              "AB_PLAY_FLOW",
                              "AB_INPUT_TYPE",
                              "AB_DRAWING_PATH",
                              "AB_REMOV_AD",
                              "AB_PAUS_AD",
                              "MAGIC_SHOW",
                              "ATTEND_COST",
                              "THEMEADCOST",
                              "REVIEW_POPUP",
                              "SHADOW_REWARD_MAX",
                              "SHADOW_REWARD_INCREASE",
                              "SHADOW_REWARD_CLAIM_WAIT",
                              "SHADOW_REWARD_INC_DURATION",
                              "SKINSHOP_ADS_REWARD_COIN",
                              "STARTER_SKIN_PACK",
                              "RESOURCE_PATH_SKIN_THUMBNAIL",
                              "RESOURCE_PATH_SKIN_RESOURCE"};
    for (const char* key : switches) EXPECT_NE(Remote(key), "") << key;

    // Integers where readers parse integers.
    for (const char* key : {"IS_ON", "IS_START_LV", "IS_INTERVAL", "IS_SHOP_PR", "IS_DAILY_PR", "IS_GALL_PR",
                            "OFL_CHECK", "GAME_FLOW", "AB_PLAY_FLOW", "AB_INPUT_TYPE", "AB_DRAWING_PATH",
                            "AB_PAUS_AD", "THEMEADCOST", "SHADOW_REWARD_MAX", "SHADOW_REWARD_INCREASE",
                            "SHADOW_REWARD_INC_DURATION", "SKINSHOP_ADS_REWARD_COIN"})
        EXPECT_EQ(CollectionExtensions::IntValue(Remote(key), -12345),
                  CollectionExtensions::IntValue(Remote(key), 0))
            << key;
    EXPECT_EQ(Remote("AB_INPUT_TYPE"), "2");  // trace input
    EXPECT_GE(CollectionExtensions::IntValue(Remote("IS_INTERVAL"), 0), 30);
    for (const char* key : {"IS_SHOP_PR", "IS_DAILY_PR", "IS_GALL_PR"}) {
        int p = CollectionExtensions::IntValue(Remote(key), -1);
        EXPECT_TRUE(p >= 0 && p <= 100) << key;
    }
    const std::string secShow = Remote("IS_N_SECSHOW");
    ASSERT_NE(secShow.find(';'), std::string::npos);
    EXPECT_GT(CollectionExtensions::IntValue(secShow.substr(0, secShow.find(';')), 0), 0);
    EXPECT_GT(CollectionExtensions::IntValue(secShow.substr(secShow.find(';') + 1), 0), 0);
    EXPECT_GT(CollectionExtensions::FloatValue(Remote("SHADOW_REWARD_CLAIM_WAIT"), 0), 0);

    const auto costs = CollectionExtensions::ToIntList(Remote("ATTEND_COST"), ',');
    EXPECT_EQ(costs.size(), 7u);
    for (int c : costs) EXPECT_GT(c, 0);
    for (int stage : CollectionExtensions::ToIntList(Remote("REVIEW_POPUP"), ',')) EXPECT_GT(stage, 1);

    for (const char* key : {"RESOURCE_PATH_SKIN_THUMBNAIL", "RESOURCE_PATH_SKIN_RESOURCE"})
        EXPECT_TRUE(engine::Resources::IsSafePath(Remote(key))) << key;
}

TEST_F(ContentTablesTest, StarterPackNamesFreeSkinsOfDistinctSlots) {
    const auto ids = CollectionExtensions::ToIntList(Remote("STARTER_SKIN_PACK"), ',');
    ASSERT_FALSE(ids.empty());
    std::set<std::pair<EShopType, ETapType>> slots;
    for (int id : ids) {
        const Skin* s = DataBase::Get<Skin>(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(s->SkinPriceType(), ESkinPriceType::GameMoney) << id;
        EXPECT_EQ(s->cost, 0) << id;
        EXPECT_TRUE(slots.insert({s->ShopType(), s->TapType()}).second) << id;
    }
}

TEST_F(ContentTablesTest, SkinRowsAreSellable) {
    const std::set<std::pair<EShopType, ETapType>> slots = {{EShopType::PEN, ETapType::SKIN},
                                                            {EShopType::PEN, ETapType::ACC},
                                                            {EShopType::THEME, ETapType::FRAME}};
    std::map<std::pair<EShopType, ETapType>, std::set<int>> orders;
    int shadow = 0;
    for (const Skin* s : DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID)) {
        SCOPED_TRACE(s->key);
        EXPECT_TRUE(s->id > 0 && s->id <= 100);  // the profile keeps 101 entries per skin list
        EXPECT_EQ(DataBase::Get<Skin>(s->key), s);
        EXPECT_TRUE(slots.count({s->ShopType(), s->TapType()}));
        EXPECT_NE(s->SkinPriceType(), ESkinPriceType::Unknown);
        if (s->SkinPriceType() == ESkinPriceType::WatchingAd) {
            EXPECT_GT(s->cost, 0);
        }
        if (s->SkinPriceType() == ESkinPriceType::ShadowReward) {
            ++shadow;
            EXPECT_GT(s->shadow_order, 0);
        }
        const bool newOrder = orders[{s->ShopType(), s->TapType()}].insert(s->order).second;
        EXPECT_TRUE(newOrder);
        EXPECT_TRUE(engine::Resources::IsSafePath(s->ThumbnailPath()));
        EXPECT_TRUE(engine::Resources::IsSafePath(s->ResourcePath()));
    }
    const size_t penSkins = orders[{EShopType::PEN, ETapType::SKIN}].size();
    const size_t accessories = orders[{EShopType::PEN, ETapType::ACC}].size();
    const size_t frames = orders[{EShopType::THEME, ETapType::FRAME}].size();
    EXPECT_GE(penSkins, 12u);
    EXPECT_GE(accessories, 3u);
    EXPECT_GE(frames, 3u);
    EXPECT_GT(shadow, 0);
}

TEST_F(ContentTablesTest, ThemeRowsCoverEveryRoomGroup) {
    const int count = DataBase::GetCount<Theme>();
    std::map<int, int> rowsPerGroup;
    for (int id = 1; id <= count; ++id) {  // the game gathers ids 1..count
        const Theme* t = DataBase::Get<Theme>(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_GT(t->stepCost, 0) << id;
        ++rowsPerGroup[t->theme];
        if (t->theme == 2) {
            EXPECT_GT(t->themeCost, 0) << id;  // the library opens for coins
        }
    }
    for (int g = 0; g < 6; ++g) EXPECT_GE(rowsPerGroup[g], 1) << g;
    EXPECT_EQ(rowsPerGroup.size(), 6u);
}

TEST_F(ContentTablesTest, EveryTextKeyHasEveryLanguage) {
    const char* keys[] = {
        LocaleKey::PROJECT_MASTER,
        LocaleKey::UI_TITLE_SHOP_PEN,
        LocaleKey::UI_TITLE_SHOP_THEME,
        LocaleKey::UI_SHOP_TAP_PEN_SKIN,
        LocaleKey::UI_SHOP_TAP_PEN_ACC,
        LocaleKey::UI_SHOP_TAP_THEME_FRAME,
        LocaleKey::UI_SHOP_BTN_GETMORECOIN_GET,
        LocaleKey::UI_SHOP_TAPPAGEITEM_SHADOW_GET,
        LocaleKey::UI_NEWSKIN_TITLE,
        LocaleKey::UI_NEWPEN_TITLE,
        LocaleKey::UI_NEWSKIN_BTN_CLOSE,
        LocaleKey::UI_NEWSKIN_LOST_IT,
        LocaleKey::UI_TOAST_NOT_ENOUGH_MONEY,
        LocaleKey::UI_TOAST_UNAVAILABLE_ADS,
        LocaleKey::UI_TOAST_PLAY_MORE_LEVELS,
        LocaleKey::PEN_NAME_GLITTER,
        LocaleKey::PEN_NAME_NEON,
        LocaleKey::PEN_NAME_SCRATCH,
        LocaleKey::PEN_NAME_MULTI_TONE,
        LocaleKey::PEN_NAME_TWO_TONE,
        LocaleKey::PEN_NAME_COLOR_CHANGING,
        LocaleKey::PEN_NAME_GRADATION,
        LocaleKey::PEN_NAME_FELT_TIP,
        LocaleKey::PEN_NAME_MARKER,
        LocaleKey::UI_SHOP_TAP_UNLOCKING,
        LocaleKey::PEN_NAME_RAKE,
        LocaleKey::PEN_NAME_BRUSH,
        LocaleKey::PEN_NAME_JEWEL,
        LocaleKey::PEN_NAME_STAR,
        LocaleKey::GALLERY_LABEL,
        LocaleKey::GALLERY_PLAY,
        LocaleKey::GALLERY_BONUS,
        LocaleKey::GALLERY_PLAY_BUTTON,
        LocaleKey::LOBBY_NEXT_GALLERY_UNLOCK,
        LocaleKey::LOBBY_PEN_SHOP,
        LocaleKey::LOBBY_FRAME_SHOP,
        LocaleKey::LOBBY_THEME_SHOP,
        LocaleKey::LOBBY_DAILY,
        LocaleKey::LOBBY_START_BUTTON,
        LocaleKey::LOBBY_START_LEVEL,
        LocaleKey::DAILY_TITLE,
        LocaleKey::DAILY_NEXT_DAY,
        LocaleKey::DAILY_NO_THANKS,
        LocaleKey::DAILY,
        LocaleKey::THEME_PHOTO_ROOM,
        LocaleKey::THEME_LIBRARY,
        LocaleKey::THEME_PLAY_ROOM,
        LocaleKey::THEME_GARDEN,
        LocaleKey::THEME_THEME_PARK,
        LocaleKey::THEME_MOVIES,
        LocaleKey::THEME_UNLOCK,
        LocaleKey::THEME_TITLE,
        LocaleKey::THEME_POPUP_GET_MORE_Coin,
        LocaleKey::TUTORIAL_HOLD_TO_DRAW,
        LocaleKey::TUTORIAL_TAP_UNDO,
        LocaleKey::TUTORIAL_RELEASE_YOUR_FINGER,
        LocaleKey::INGAME_TAP_TO_FINISH,
        LocaleKey::INGAME_PERFECT,
        LocaleKey::INGAME_GREAT,
        LocaleKey::INGAME_GOOD,
        LocaleKey::INGAME_FAIL,
        LocaleKey::INGAME_NEW_GALLERY_UNLOCK,
        LocaleKey::INGAME_CLAIM,
        LocaleKey::INGAME_UNDO,
        LocaleKey::REWARD_TITLE,
        LocaleKey::SETTING_TITLE,
        LocaleKey::SETTING_CONNECT_US,
        LocaleKey::SETTING_CHINESE,
        LocaleKey::SETTING_ENGLISH,
        LocaleKey::TOAST_NOT_ENOUGH_MONEY,
        LocaleKey::TOAST_AD_STAY,
        LocaleKey::TOAST_NO_BONUS_LEVEL,
        LocaleKey::MAGIC_TITLE,
        LocaleKey::MAGIC_TAP_TO_FINISH,
        LocaleKey::SPECIAL_POPUP_TITLE,
        LocaleKey::SPECIAL_POPUP_NOTNANKS,
        LocaleKey::ENCAURAGE_AWESOME,
        LocaleKey::ENCAURAGE_NICE,
        LocaleKey::ENCAURAGE_COOL,
        LocaleKey::ENCAURAGE_DOPE,
        LocaleKey::LANGUAGE,
        LocaleKey::SELECT_LANGUAGE,
        LocaleKey::OFFLINECHECKER_TITLE,
        LocaleKey::OFFLINECHECKER_MSG,
        LocaleKey::OFFLINECHECKER_TRYAGAIN,
    };
    EXPECT_EQ(DataBase::GetCount<Locale>(), static_cast<int>(std::size(keys)));
    const std::vector<int> languages = {1, 10, 14, 15, 20, 21, 22, 23, 28, 30, 34, 36, 37, 40, 41};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(DataBase::ContainsKey<Locale>(key));
        language = 10;
        const std::string english = ExtensionMethod::Locale(key);
        for (int lang : languages) {
            language = lang;
            const std::string text = ExtensionMethod::Locale(key);
            EXPECT_FALSE(text.empty()) << lang;
            EXPECT_EQ(Placeholders(text), Placeholders(english)) << lang;
            EXPECT_EQ(text.find("\\n"), std::string::npos) << lang;
        }
    }
    language = 23;
    EXPECT_EQ(ExtensionMethod::Locale(LocaleKey::INGAME_PERFECT), "퍼펙트");
    EXPECT_EQ(ExtensionMethod::Locale(LocaleKey::UI_NEWSKIN_TITLE,
                                      {ExtensionMethod::Locale(LocaleKey::UI_SHOP_TAP_PEN_SKIN)}),
              "새로운 펜 스킨!");
    EXPECT_TRUE(log->Messages(engine::LogLevel::Info).empty());
}
