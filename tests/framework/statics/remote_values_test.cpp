// Remote switch values and the skin conveniences built on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/resources.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/remote_config_extension.h"
#include "framework/statics/skin.h"
#include "statics_fixture.h"

using namespace Orbisk::Statics;

namespace {
class RemoteValuesTest : public StaticsTest {
  protected:
    void SetUp() override {
        StaticsTest::SetUp();
        DataBase::Parse<RemoteConfig>(R"([{"id":0,"key":""},
            {"id":1,"key":"IS_ON","value":"1"},
            {"id":2,"key":"EMPTY","value":""},
            {"id":3,"key":"NO_VALUE"},
            {"id":4,"key":"RESOURCE_PATH_SKIN_THUMBNAIL","value":"Skin/Thumbnail"},
            {"id":5,"key":"RESOURCE_PATH_SKIN_RESOURCE","value":"Skin/Resource"}])");
    }
    // Writes straight into the row held by the table. The key must be one of the fixture's rows,
    // as the lookup result is dereferenced unchecked.
    static void SetRemote(const char* key, const std::string& value) {
        DataBase::Get<RemoteConfig>(key)->value = value;
    }
};
}  // namespace

// An empty value, a row without the member and an absent row all read as empty text. Only
// ContainsKey tells a present row from an absent one.
TEST_F(RemoteValuesTest, ValueOfARowOrEmpty) {
    EXPECT_EQ(RemoteConfigExtension::GetRemoteConfigValue("IS_ON"), "1");
    EXPECT_EQ(RemoteConfigExtension::GetRemoteConfigValue("EMPTY"), "");
    EXPECT_EQ(RemoteConfigExtension::GetRemoteConfigValue("NO_VALUE"), "");
    EXPECT_EQ(RemoteConfigExtension::GetRemoteConfigValue("ABSENT"), "");
    EXPECT_TRUE(DataBase::ContainsKey<RemoteConfig>("EMPTY"));
    // Updates change the row in place; readers see the value of the moment.
    SetRemote("IS_ON", "0");
    EXPECT_EQ(RemoteConfigExtension::GetRemoteConfigValue("IS_ON"), "0");
}

// Names match by exact case, so "pen" is Unknown, but digits are taken as the enum's number: "2"
// is the shop type FRAME and "3" the tap type FRAME. Prices 0 to 2 are known; values on either
// side of that range give Unknown.
TEST_F(RemoteValuesTest, SkinTypesParseFromTheirTexts) {
    struct Case {
        const char* shop;
        const char* tap;
        int price;
        EShopType shopType;
        ETapType tapType;
        ESkinPriceType priceType;
    };
    const Case cases[] = {
        {"PEN", "SKIN", 0, EShopType::PEN, ETapType::SKIN, ESkinPriceType::GameMoney},
        {"THEME", "FRAME", 1, EShopType::THEME, ETapType::FRAME, ESkinPriceType::WatchingAd},
        {"FRAME", "ACC", 2, EShopType::FRAME, ETapType::ACC, ESkinPriceType::ShadowReward},
        {"pen", "skin", 3, EShopType::Unknown, ETapType::Unknown, ESkinPriceType::Unknown},
        {"2", "3", -1, EShopType::FRAME, ETapType::FRAME, ESkinPriceType::Unknown},
        {"", "", -2, EShopType::Unknown, ETapType::Unknown, ESkinPriceType::Unknown},
        {"SHOP", " ", 7, EShopType::Unknown, ETapType::Unknown, ESkinPriceType::Unknown},
    };
    for (const Case& c : cases) {
        // A bare Skin is enough here, since the three types are worked out from its own fields
        // when asked for.
        Skin s;
        s.shop = c.shop;
        s.tap = c.tap;
        s.price_type = c.price;
        EXPECT_EQ(s.ShopType(), c.shopType) << c.shop;
        EXPECT_EQ(s.TapType(), c.tapType) << c.tap;
        EXPECT_EQ(s.SkinPriceType(), c.priceType) << c.price;
    }
}

// A path is the remote root followed by shop, tap and the row's own name, using the raw texts of
// the fields and not the parsed enums.
TEST_F(RemoteValuesTest, SkinPathsFollowTheRemoteRoots) {
    Skin s;
    s.shop = "PEN";
    s.tap = "ACC";
    s.thumbnail = "acc_crown";
    s.resource = "Crown";
    EXPECT_EQ(s.ThumbnailPath(), "Skin/Thumbnail/PEN/ACC/acc_crown");
    EXPECT_EQ(s.ResourcePath(), "Skin/Resource/PEN/ACC/Crown");
    // The same Skin gives a new path right after the change, so the root is read on each call and
    // must not be kept in the row.
    SetRemote(RemoteConfig::RESOURCE_PATH_SKIN_RESOURCE, "Skins2");
    EXPECT_EQ(s.ResourcePath(), "Skins2/PEN/ACC/Crown");
}

TEST_F(RemoteValuesTest, HostileRemoteRootsCannotLeaveTheContent) {
    // A file inside the content and one beside it that a hostile root would reach.
    auto write = [](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "icon";
    };
    // Replaces the root from the base set-up so that lookups go to files written by this test,
    // under the resources folder of the content.
    engine::Resources::SetContentRoot(dataDir + "/content");
    write(dataDir + "/content/resources/Skin/Thumbnail/PEN/SKIN/skin_01.txt");
    // Ends in the same PEN/SKIN/skin_01.txt as the file inside. "../../secret" climbs from
    // resources through content to the data folder and would hit this file, so a null result below
    // cannot come from a file that does not exist.
    write(dataDir + "/secret/PEN/SKIN/skin_01.txt");
    Skin s;
    s.shop = "PEN";
    s.tap = "SKIN";
    s.thumbnail = "skin_01";
    s.resource = "skin_01";
    // Shows first that the file inside loads with the ordinary root; otherwise the null results
    // below would prove nothing.
    EXPECT_NE(engine::Resources::Load<engine::TextAsset>(s.ThumbnailPath()), nullptr);

    // The roots try relative, absolute and backslash forms, and climbing out after a valid first
    // folder. The one with a zero byte needs its length of 14 spelled out, because a string built
    // from the bare literal would end after "../".
    const std::string hostile[] = {"../../secret", dataDir + "/secret", "Skin\\..\\..\\..\\secret",
                                   std::string("../\0/../secret", 14), "Skin/../../../secret"};
    for (const std::string& root : hostile) {
        SetRemote(RemoteConfig::RESOURCE_PATH_SKIN_THUMBNAIL, root);
        SetRemote(RemoteConfig::RESOURCE_PATH_SKIN_RESOURCE, root);
        log->Clear();
        EXPECT_EQ(engine::Resources::Load<engine::TextAsset>(s.ThumbnailPath()), nullptr) << root;
        EXPECT_EQ(engine::Resources::Load<engine::TextAsset>(s.ResourcePath()), nullptr) << root;
        // Two loads, thumbnail and resource, must each log one error, so a refused path is
        // reported and not just treated as missing.
        EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 2u) << root;
    }
}
