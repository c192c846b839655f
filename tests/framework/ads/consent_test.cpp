// The consent step: every path ends with the marker file and one callback.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "framework/profile/file_save_util.h"

using Orbisk::Ads::UMPHelper;
using F = UMPHelper::EFunnelType;

namespace {
class ConsentTest : public AdsTest {
  protected:
    void WithNetwork(const std::string& region, const std::string& updateError = "",
                     const std::string& formError = "") {
        sdk::AdNetworkSettings s;
        s.consentRegion = region;
        s.consentUpdateError = updateError;
        s.consentFormError = formError;
        ResetNetwork(s);
    }
    bool Contains(F f) {
        auto& t = UMPHelper::FunnelTrace();
        return std::find(t.begin(), t.end(), f) != t.end();
    }
};
}  // namespace

TEST_F(ConsentTest, StatusTable) {
    struct Case {
        const char* name;
        std::string region, updateError, formError;
        bool formShown;
        bool errorLine;
        F marker;
    };
    const Case cases[] = {
        {"not required", "", "", "", false, false, F::ump_0221_notrequired},
        {"required: form shown", "EEA", "", "", true, false, F::ump_0331_obtained},
        {"update error", "", "network down", "", false, true, F::ump_0210_failed_init},
        {"publisher config error is quiet", "", "Failed to read publisher's account configuration", "", false,
         false, F::ump_0210_failed_init},
        {"form load error", "EEA", "", "no form today", false, true, F::ump_0320_haserror},
    };
    for (const Case& c : cases) {
        UMPHelper::ResetForTests();
        log->Clear();
        engine::Files::Delete(Orbisk::Core::FileSaveUtil::PathOf(UMPHelper::SAVE_FILE_NAME, true));
        WithNetwork(c.region, c.updateError, c.formError);
        EXPECT_TRUE(UMPHelper::IsFirst()) << c.name;
        int done = 0;
        UMPHelper::RunUMPProc([&] { ++done; });
        EXPECT_EQ(done, 0) << c.name;
        Run(5);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(Net().WasCalled("Consent.ShowForm"), c.formShown) << c.name;
        EXPECT_EQ(!log->Messages(engine::LogLevel::Error).empty(), c.errorLine) << c.name;
        EXPECT_TRUE(Contains(c.marker)) << c.name;
        EXPECT_FALSE(UMPHelper::IsFirst()) << c.name;
    }
    auto stored = engine::Files::ReadAll(engine::PrivateFolder::File("awB5AF8AdQBtAHAAaAA="));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, "bgBvAHQAZgBpAHIAcwB0AA==");
}

TEST_F(ConsentTest, RequiredFormAnswersOnlyAfterDismissalAndInitTwiceIsAtOnce) {
    WithNetwork("EEA");
    int done = 0;
    UMPHelper::RunUMPProc([&] { ++done; });
    Run(0.5);  // update and form load done, form on screen
    EXPECT_EQ(done, 0);
    Run(2.5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Orbisk::Ads::ConsentAllowsPersonalisedAds());
    bool second = false;
    UMPHelper::Init([&](bool r) { second = r; });
    EXPECT_TRUE(second);
    EXPECT_TRUE(log->Contains("[Orbisk.UMPHelper.Init] STOP | Already inited"));
}

TEST_F(ConsentTest, CanRequestAdsBeforeInitLogsAndIsFalse) {
    EXPECT_FALSE(UMPHelper::CanRequestAds());
    EXPECT_TRUE(
        log->Contains("[Orbisk.UMPHelper.CanRequestAds] You must first initialize the UMPHelper class and "
                      "then use the features."));
}

TEST_F(AdsTest, AppOpenShowRulesAndRevenue) {
    auto& m = Orbisk::Ads::AppOpenAdManager::Instance();
    m.LoadAd();
    EXPECT_FALSE(m.IsAdAvailable());
    Run(1.2);
    ASSERT_TRUE(m.IsAdAvailable());
    m.ShowAdIfAvailable();
    Step();
    m.ShowAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.AppOpenAdapter.AdmobAdapter.ShowAdIfAvailable] STOP | Is showing ad"));
    Run(5.2);  // closed: dropped, reload started
    EXPECT_FALSE(m.IsAdAvailable());
    Run(1.2);
    EXPECT_TRUE(m.IsAdAvailable());
    bool revenue = false;
    for (auto& t : Trace())
        if (t.rfind("AttributionAdRevenue admob_sdk ", 0) == 0 &&
            t.find("USD ADMOB APP_OPEN") != std::string::npos)
            revenue = true;
    EXPECT_TRUE(revenue);
}
