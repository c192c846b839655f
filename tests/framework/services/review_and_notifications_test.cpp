// The store review sequence, the notification permission asked once, the scheduling pass and
// the two-week message schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/date_time.h"
#include "engine/core/prefs.h"
#include "framework/services/inapp_review.h"
#include "framework/services/local_push_msg.h"
#include "framework/services/mobile_notification_register.h"
#include "framework/statics/build_setting.h"
#include "sdk/analytics_backend.h"
#include "sdk/services_notifications.h"
#include "sdk/services_store_review.h"
#include "support/headless_world.h"

namespace {

using Orbisk::BuildTools::BuildSetting;
using Orbisk::Core::InappReview;
using Orbisk::Core::MobileNotificationRegister;
using sdk::ReviewErrorCode;

class ServicesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        SetDev(false);
        // The plain pointer is taken before the move because the SDK then owns the object. It is
        // valid only until the next SetInstance, so a test that installs another one must update
        // review or notes.
        auto r = std::make_unique<sdk::LocalStoreReview>();
        review = r.get();
        sdk::StoreReview::SetInstance(std::move(r));
        auto n = std::make_unique<sdk::LocalNotificationCenter>();
        notes = n.get();
        sdk::LocalNotifications::SetInstance(std::move(n));
        // Shared ownership, unlike the two fakes above: the fixture and the SDK both hold the
        // recorder.
        backend = std::make_shared<sdk::RecordingBackendAnalytics>();
        sdk::BackendAnalytics::SetInstance(backend);
        now = engine::DateTime::FromCivil(2026, 3, 5, 9, 30, 0);
        engine::DateTime::SetNowSource([this] { return now; });
    }
    // Installs a whole new settings object, so the other settings go back to their defaults as
    // well.
    void SetDev(bool dev) {
        auto s = std::make_unique<BuildSetting>();
        s->_dev = dev;
        BuildSetting::SetInstance(std::move(s));
    }
    // Log messages that start with the prefix, in the order they were logged; a message with the
    // prefix further in does not count.
    std::vector<std::string> Lines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& m : log->Messages())
            if (m.rfind(prefix, 0) == 0) out.push_back(m);
        return out;
    }

    sdk::LocalStoreReview* review = nullptr;
    sdk::LocalNotificationCenter* notes = nullptr;
    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    engine::DateTime now;
};

TEST_F(ServicesTest, ReviewSequenceByErrorCode) {
    struct Case {
        ReviewErrorCode request, launch;
        std::vector<std::string> lines;
        int prompts;
    };
    // A failed request ends the sequence before the launch, so the launch code plays no part in
    // those two rows. A failed launch still logs its completion first and the error after it, and
    // no prompt is shown. The dollar sign is part of the logged text.
    const std::vector<Case> cases = {
        {ReviewErrorCode::NoError,
         ReviewErrorCode::NoError,
         {"Review - Request", "Review - Wait", "Review - Complete", "Review - LaunchReviewFlow",
          "Review - LaunchReviewFlow - complete"},
         1},
        {ReviewErrorCode::ErrorRequestingFlow,
         ReviewErrorCode::NoError,
         {"Review - Request", "Review - Wait", "Review - Complete",
          "Review - ErrorCode : $ErrorRequestingFlow"},
         0},
        {ReviewErrorCode::PlayStoreNotFound,
         ReviewErrorCode::NoError,
         {"Review - Request", "Review - Wait", "Review - Complete",
          "Review - ErrorCode : $PlayStoreNotFound"},
         0},
        {ReviewErrorCode::NoError,
         ReviewErrorCode::ErrorLaunchingFlow,
         {"Review - Request", "Review - Wait", "Review - Complete", "Review - LaunchReviewFlow",
          "Review - LaunchReviewFlow - complete", "Review - LaunchReviewFlow - ErrorLaunchingFlow"},
         0},
    };
    for (const Case& c : cases) {
        // A new fake for each row starts with no calls and no prompts, so the counts below belong
        // to this row alone.
        auto r = std::make_unique<sdk::LocalStoreReview>();
        review = r.get();
        review->SetErrors(c.request, c.launch);
        // The delay keeps the answer from arriving inside Show(), so the state right after the
        // call can be checked: just the first two lines are logged.
        review->SetLatency(0.1);
        sdk::StoreReview::SetInstance(std::move(r));
        log->Clear();
        backend->Clear();

        InappReview::Show();
        EXPECT_EQ(Lines("Review - "),
                  (std::vector<std::string>{"Review - Request", "Review - Wait"}));  // returns at once
        // Enough frames for the request and the launch, which each take time, to finish.
        Step(30);
        EXPECT_EQ(Lines("Review - "), c.lines)
            << static_cast<int>(c.request) << "/" << static_cast<int>(c.launch);
        EXPECT_EQ(review->promptsShown(), c.prompts);
        // Exactly one launch counts as launched. It depends on the request alone: the last row
        // launches too, although the launch then fails.
        bool launched = std::count(review->calls().begin(), review->calls().end(), "LaunchReviewFlow") == 1;
        EXPECT_EQ(launched, c.request == ReviewErrorCode::NoError);
        // The event is reported once in each row, whether or not a prompt appeared.
        EXPECT_EQ(backend->EventNames(), std::vector<std::string>{"prompt_ratings"});
    }
}

TEST_F(ServicesTest, PermissionIsAskedAtMostOncePerInstallation) {
    struct Case {
        bool granted;
        int storedRequest;  // -1: absent
        const char* line;
        int requests;
        int requestAfter;  // -1: still absent
    };
    // A granted permission wins over the stored value, and request_noti is then left as it was,
    // even absent. Without permission, 0 or a missing key leads to a request and is set to 1,
    // while 1 and 5 both mean already asked and stay unchanged.
    for (const Case& c :
         {Case{true, -1, "Has Permission True", 0, -1}, Case{true, 1, "Has Permission True", 0, 1},
          Case{false, -1, "Request", 1, 1}, Case{false, 0, "Request", 1, 1},
          Case{false, 1, "Already Requested", 0, 1}, Case{false, 5, "Already Requested", 0, 5}}) {
        // The previous row may have left request_noti behind, which would change the outcome of a
        // row that needs it absent.
        engine::Prefs::DeleteAll();
        if (c.storedRequest >= 0) engine::Prefs::SetInt("request_noti", c.storedRequest);
        // A new centre starts with no requests, so the count can be compared with the row
        // directly.
        auto n = std::make_unique<sdk::LocalNotificationCenter>();
        n->SetPermission(c.granted);
        notes = n.get();
        sdk::LocalNotifications::SetInstance(std::move(n));
        // The comparison below covers the whole log, so it must hold the lines of this call and
        // nothing else.
        log->Clear();

        MobileNotificationRegister::Initilize();
        std::vector<std::string> expected = {"[Orbisk.MobileNotiRegister.Initilize] Begin",
                                             std::string("[Orbisk.MobileNotiRegister.Initilize] ") + c.line,
                                             "[Orbisk.MobileNotiRegister.Initilize] End"};
        EXPECT_EQ(log->Messages(), expected) << c.granted << " " << c.storedRequest;
        EXPECT_EQ(notes->permissionRequests(), c.requests);
        // A negative requestAfter means that the key must not exist at all, which is different
        // from holding 0.
        EXPECT_EQ(engine::Prefs::HasKey("request_noti"), c.requestAfter >= 0);
        if (c.requestAfter >= 0) {
            EXPECT_EQ(engine::Prefs::GetInt("request_noti"), c.requestAfter);
        }
        EXPECT_TRUE(MobileNotificationRegister::isInitialized());
    }

    // A refusal on the first start: the next start does not ask again.
    engine::Prefs::DeleteAll();
    notes->SetPermission(false);
    // The player's answer is no, so permission is still missing at the second start. What prevents
    // another request is the stored mark and not the permission.
    notes->SetAnswer(false);
    MobileNotificationRegister::Initilize();
    log->Clear();
    MobileNotificationRegister::Initilize();
    EXPECT_TRUE(log->Contains("[Orbisk.MobileNotiRegister.Initilize] Already Requested"));
    // The last row of the table made no request on this centre, so the 1 comes from the first of
    // these two starts.
    EXPECT_EQ(notes->permissionRequests(), 1);
}

TEST_F(ServicesTest, StartUpWithAnEmptyListCancelsEverything) {
    SetDev(true);
    sdk::NotificationChannel channel;
    channel.id = "game_channel0";
    notes->RegisterNotificationChannel(channel);
    // A leftover from an earlier run. With no messages in the list, the pass must still remove it.
    notes->SendNotification({"old", "left over", now}, "game_channel0");
    MobileNotificationRegister::RegistMobileNotification();
    EXPECT_TRUE(notes->scheduled().empty());
    // The calls made by the test itself come first in the record, so only the last three are
    // compared. Their order is part of the check.
    std::vector<std::string> tail(notes->calls().end() - 3, notes->calls().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"CancelAllDisplayedNotifications",
                                              "CancelAllScheduledNotifications", "CancelAllNotifications"}));
    // A development pass marks PUSH_TEST, which the next pass uses to choose the real times.
    EXPECT_EQ(engine::Prefs::GetInt("PUSH_TEST"), 1);
    EXPECT_TRUE(log->Contains("[Orbisk.MobileNotiRegister.CancelAllNotifications] Begin"));

    SetDev(false);
    // The development pass above stored the key, so it has to be deleted before its absence can
    // prove anything about this pass.
    engine::Prefs::DeleteAll();
    MobileNotificationRegister::RegistMobileNotification();
    EXPECT_FALSE(engine::Prefs::HasKey("PUSH_TEST"));
}

TEST_F(ServicesTest, ScheduledTimesAndTheDevelopmentMinute) {
    engine::DateTime at = now.AddHours(5);
    // The list is shared by the whole program and handed out by reference, so this entry stays in
    // it for both passes below.
    MobileNotificationRegister::notificationMessageList().push_back({"T", "M", at});

    SetDev(true);  // first development pass: fires one minute from now
    MobileNotificationRegister::RegistMobileNotification();
    ASSERT_EQ(notes->scheduled().size(), 1u);
    // The entry's own time is 14:30, but the first development pass schedules it for 9:31. Only
    // the scheduled copy is changed: the log line checked next still shows 14:30.
    EXPECT_EQ(notes->scheduled()[0].notification.fireTime, now.AddMinutes(1));
    EXPECT_TRUE(log->Contains(
        "[Orbisk.MobileNotiRegister.RegistNotification_Device] Begin. title: T,  msg: M,  time: " +
        at.ToString("yyyy/MM/dd HH:mm:ss")));
    const auto& ch = notes->channels().at(0);
    EXPECT_EQ(ch.id, "game_channel0");
    EXPECT_EQ(ch.name, "Default Channel");
    EXPECT_EQ(ch.description, "Generic notifications");
    EXPECT_EQ(ch.importance, 3);
    EXPECT_FALSE(ch.canBypassDnd || ch.canShowBadge || ch.enableLights || ch.enableVibration);

    MobileNotificationRegister::RegistMobileNotification();  // PUSH_TEST is 1 now
    // Still one and not two, because each pass cancels what was scheduled before it adds the list
    // again.
    ASSERT_EQ(notes->scheduled().size(), 1u);
    // With PUSH_TEST set, even a development build uses the entry's own time. It is still 14:30,
    // so the first pass did not overwrite the list.
    EXPECT_EQ(notes->scheduled()[0].notification.fireTime, at);
    EXPECT_TRUE(log->Contains(
        "[Orbisk.MobileNotiRegister.RegistNotification_Android] Result. title: T, msg: M, time: " +
        at.ToString("yyyy/MM/dd HH:mm:ss") + ", result: 2"));
}

TEST_F(ServicesTest, PushMessagesFollowTheTwoWeekSchedule) {
    // Both texts are compared exactly: the backslash before the percent sign and the space at the
    // end of the next one belong to them.
    EXPECT_EQ(std::string(LocalPushMsg::TITLE_3), "Only 10\\% can finish this level with 3 stars!");
    EXPECT_EQ(std::string(LocalPushMsg::Contents(6)), "Outline Pen or Neon Pen? ");

    LocalPushMsg::RegistMobileNotifications(now);
    const auto& list = MobileNotificationRegister::notificationMessageList();
    // Fifteen messages: 2 counted from now, 7 at noon and 6 in the evening.
    ASSERT_EQ(list.size(), 15u);
    // Both fixed hours start from the day after now, 6 March.
    engine::DateTime noon = engine::DateTime::FromCivil(2026, 3, 6, 12, 0, 0);
    engine::DateTime evening = engine::DateTime::FromCivil(2026, 3, 6, 18, 0, 0);
    // With now at 9:30 on 5 March, these two fall at 12:30 and 21:30 of the same day.
    std::vector<engine::DateTime> times = {now.AddHours(3), now.AddHours(12)};
    // Noon on seven days in a row, 6 to 12 March.
    for (int d = 0; d <= 6; ++d) times.push_back(noon.AddDays(d));
    // Evenings of every second day: 8, 10, 12, 14, 16 and 18 March. They follow all the noons, so
    // the list is not in time order: noon on 12 March comes right before the evening of 8 March.
    for (int d = 2; d <= 12; d += 2) times.push_back(evening.AddDays(d));
    // Maps a title back to its number from 1 to 9, so that the matching contents can be looked up.
    // This needs nine different titles; with two equal ones the later number would replace the
    // earlier.
    std::map<std::string, int> pairOfTitle;
    for (int p = 1; p <= 9; ++p) pairOfTitle[LocalPushMsg::Title(p)] = p;
    std::vector<int> pairs;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].tm, times[i]) << i;
        // Stops at an unknown title, since the lookup on the next line would otherwise insert it
        // with number 0.
        ASSERT_EQ(pairOfTitle.count(list[i].title), 1u);
        int p = pairOfTitle[list[i].title];
        EXPECT_EQ(list[i].msg, LocalPushMsg::Contents(p));
        pairs.push_back(p);
    }
    // The order of the first nine is not fixed, so they are sorted before the comparison: each
    // pair must appear once before any repeats.
    std::vector<int> first(pairs.begin(), pairs.begin() + 9);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));  // a permutation
    // The last six repeat the opening order and are not drawn again: entry 9 has the pair of entry
    // 0, and entry 14 that of entry 5.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pairs[9 + static_cast<size_t>(k)], pairs[static_cast<size_t>(k)]);
}

}  // namespace
