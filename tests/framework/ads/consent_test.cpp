// The consent step: every path ends with the marker file and one callback.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_module.h"
#include "framework/profile/file_save_util.h"
#include "sdk/ui_consent_presenter.h"

using Orbisk::Ads::UMPHelper;
using F = UMPHelper::EFunnelType;

namespace {
class ConsentTest : public AdsTest {
  protected:
    // The defaults describe a run without scripted trouble in which the player accepts, so a case
    // names only the fields that differ.
    struct Script {
        std::string region = "", updateError = "", formError = "", showError = "";
        bool timesOut = false;
        std::string answer = "accept";
    };
    // Starts from default AdNetworkSettings, so the 1 s load and 5 s show times set in
    // AdsTest::SetUp do not apply after this call.
    void WithNetwork(const Script& c) {
        sdk::AdNetworkSettings s;
        s.consentRegion = c.region;
        s.consentUpdateError = c.updateError;
        s.consentFormError = c.formError;
        s.consentShowError = c.showError;
        s.consentTimesOut = c.timesOut;
        s.consentAnswer = c.answer;
        ResetNetwork(s);
    }
    void WithNetwork(const std::string& region) { WithNetwork(Script{.region = region}); }
    bool Contains(F f) {
        auto& t = UMPHelper::FunnelTrace();
        return std::find(t.begin(), t.end(), f) != t.end();
    }
};
}  // namespace

TEST_F(ConsentTest, StatusTable) {
    // formShown means that the form was asked for, even if showing it then failed. errorLine says
    // whether an Error level message is expected, marker is the funnel step that must be among
    // those traced, and personalised is the final answer for the ad services.
    struct Case {
        const char* name;
        Script script;
        bool formShown;
        bool errorLine;
        F marker;
        bool personalised;
    };
    // Only "not required" and "consent given" end with personalised ads allowed; a refusal and
    // every kind of error end with false. The publisher configuration text takes the same failure
    // marker as other update errors but must log no error line.
    const Case cases[] = {
        {"not required", {}, false, false, F::ump_0221_notrequired, true},
        {"required: consent given", {.region = "EEA"}, true, false, F::ump_0331_obtained, true},
        {"required: consent refused",
         {.region = "EEA", .answer = "refuse"},
         true,
         false,
         F::ump_0331_obtained,
         false},
        {"update error", {.updateError = "network down"}, false, true, F::ump_0210_failed_init, false},
        {"publisher config error is quiet",
         {.updateError = "Failed to read publisher's account configuration"},
         false,
         false,
         F::ump_0210_failed_init,
         false},
        {"update times out",
         {.region = "EEA", .timesOut = true},
         false,
         true,
         F::ump_0210_failed_init,
         false},
        {"form load error",
         {.region = "EEA", .formError = "no form today"},
         false,
         true,
         F::ump_0320_haserror,
         false},
        {"form show error",
         {.region = "EEA", .showError = "cannot show"},
         true,
         true,
         F::ump_0320_haserror,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper keeps static state, so it is reset for each row, and the log is emptied
        // because errorLine looks at all the messages in it. The saved file is deleted as well, or
        // IsFirst() would already be false in the second row.
        UMPHelper::ResetForTests();
        log->Clear();
        engine::Files::Delete(Orbisk::Core::FileSaveUtil::PathOf(UMPHelper::SAVE_FILE_NAME, true));
        WithNetwork(c.script);
        EXPECT_TRUE(UMPHelper::IsFirst());
        int done = 0;
        UMPHelper::RunUMPProc([&] { ++done; });
        // Nothing may answer inside the call itself; the callback has to come from a later frame,
        // even when no form is required.
        EXPECT_EQ(done, 0);
        Run(12);  // a timed-out update answers after 10 s
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Net().WasCalled("Consent.ShowForm"), c.formShown);
        EXPECT_EQ(!log->Messages(engine::LogLevel::Error).empty(), c.errorLine);
        EXPECT_TRUE(Contains(c.marker));
        EXPECT_EQ(Orbisk::Ads::ConsentAllowsPersonalisedAds(), c.personalised);
        // The first-run state ends on every path, errors included, so a failed consent step does
        // not count as a first run again.
        EXPECT_FALSE(UMPHelper::IsFirst());
    }
    // Each row deletes the file first, so what is read here was written by the last row, where
    // showing the form failed. The literal name and content pin the form on disk, which installed
    // copies must still be able to read.
    auto stored = engine::Files::ReadAll(engine::PrivateFolder::File("awB5AF8AdQBtAHAAaAA="));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, "bgBvAHQAZgBpAHIAcwB0AA==");
}

TEST_F(ConsentTest, WindowDialogWaitsForThePlayersAnswer) {
    engine::UIModule::Install();
    struct Case {
        const char* button;
        bool personalised;
    };
    // Both answers run through the same steps, refusal first, so the second pass also shows that a
    // stored refusal does not block a later consent.
    for (const Case& c : {Case{"Do not consent", false}, Case{"Consent", true}}) {
        SCOPED_TRACE(c.button);
        UMPHelper::ResetForTests();
        Orbisk::Ads::AdManager::ResetForTests();
        WithNetwork("EEA");
        // Replaces the scripted answer with a real dialog. It has to follow WithNetwork, which
        // rebuilds the network, and come before RunUMPProc, which brings the form up.
        Net().SetConsentPresenter(std::make_shared<sdk::UiConsentPresenter>());
        int done = 0;
        UMPHelper::RunUMPProc([&] { ++done; });
        Run(5);  // no timer answers for the player (the scripted one would after 2 s)
        EXPECT_EQ(done, 0);
        ASSERT_TRUE(sdk::UiConsentPresenter::IsShowing());
        engine::Object* button = engine::Object::Find(c.button);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        // One frame is enough for the press to close the dialog, destroy its object and deliver
        // the callback.
        Step();
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(sdk::UiConsentPresenter::IsShowing());
        EXPECT_EQ(engine::Object::Find("LocalConsent"), nullptr);
        EXPECT_EQ(Orbisk::Ads::ConsentAllowsPersonalisedAds(), c.personalised);
        // The ad service is told what the player chose.
        Orbisk::Ads::AdManager::Init();
        Run(1);
        EXPECT_TRUE(Net().WasCalled(std::string("AdMediation.SetHasUserConsent ") +
                                    (c.personalised ? "true" : "false")));
    }
}

TEST_F(ConsentTest, RequiredFormAnswersOnlyAfterDismissalAndInitTwiceIsAtOnce) {
    WithNetwork("EEA");
    int done = 0;
    UMPHelper::RunUMPProc([&] { ++done; });
    Run(0.5);  // update and form load done, form on screen
    EXPECT_EQ(done, 0);
    // In total 3 s have passed by now, enough for the scripted answer, which comes about 2 s after
    // the form appears.
    Run(2.5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Orbisk::Ads::ConsentAllowsPersonalisedAds());
    bool second = false;
    // No frame runs between this call and the check, so a repeated Init must call back with true
    // before it returns.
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

// Follows one app-open ad from load to reload on the fixture's timing: a load takes 1 s, so 1.2 s
// is enough, and a show takes 5 s, so 5.2 s sees it closed.
TEST_F(AdsTest, AppOpenShowRulesAndRevenue) {
    auto& m = Orbisk::Ads::AppOpenAdManager::Instance();
    m.LoadAd();
    EXPECT_FALSE(m.IsAdAvailable());
    Run(1.2);
    ASSERT_TRUE(m.IsAdAvailable());
    m.ShowAdIfAvailable();
    Step();
    // The first ad is still on screen, so this second request must be refused with a log line and
    // must not start another show.
    m.ShowAdIfAvailable();
    EXPECT_TRUE(log->Contains("[Orbisk.AppOpenAdapter.AdmobAdapter.ShowAdIfAvailable] STOP | Is showing ad"));
    Run(5.2);  // closed: dropped, reload started
    EXPECT_FALSE(m.IsAdAvailable());
    Run(1.2);
    EXPECT_TRUE(m.IsAdAvailable());
    bool revenue = false;
    // Looks for a single trace line that has both the source at its start and the currency,
    // network and format further on; the amount between them is left open.
    for (auto& t : Trace())
        if (t.rfind("AttributionAdRevenue admob_sdk ", 0) == 0 &&
            t.find("USD ADMOB APP_OPEN") != std::string::npos)
            revenue = true;
    EXPECT_TRUE(revenue);
}
