/*
 * Fills the notification list with fifteen messages drawn from nine text pairs. One shuffle fixes
 * the order for the whole call; the entries are only appended, and scheduling them is left to
 * MobileNotificationRegister.
 */
#include "framework/services/local_push_msg.h"

#include <vector>

#include "foundation/util/collection_extensions.h"
#include "framework/services/mobile_notification_register.h"

namespace {
const char* const kTitles[] = {LocalPushMsg::TITLE_1, LocalPushMsg::TITLE_2, LocalPushMsg::TITLE_3,
                               LocalPushMsg::TITLE_4, LocalPushMsg::TITLE_5, LocalPushMsg::TITLE_6,
                               LocalPushMsg::TITLE_7, LocalPushMsg::TITLE_8, LocalPushMsg::TITLE_9};
const char* const kContents[] = {
    LocalPushMsg::CONTENTS_1, LocalPushMsg::CONTENTS_2, LocalPushMsg::CONTENTS_3,
    LocalPushMsg::CONTENTS_4, LocalPushMsg::CONTENTS_5, LocalPushMsg::CONTENTS_6,
    LocalPushMsg::CONTENTS_7, LocalPushMsg::CONTENTS_8, LocalPushMsg::CONTENTS_9};
}  // namespace

const char* LocalPushMsg::Title(int n) {
    return n >= 1 && n <= 9 ? kTitles[n - 1] : "";
}
const char* LocalPushMsg::Contents(int n) {
    return n >= 1 && n <= 9 ? kContents[n - 1] : "";
}

void LocalPushMsg::RegistMobileNotifications(engine::DateTime now) {
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    Orbisk::Util::CollectionExtensions::ShuffleIntArray(order);
    auto& list = Orbisk::Core::MobileNotificationRegister::notificationMessageList();
    auto add = [&](int k, engine::DateTime at) {
        // The order holds 0..8 while pairs count from 1, hence the added 1.
        int pair = order[static_cast<size_t>(k)] + 1;
        list.push_back({Title(pair), Contents(pair), at});
    };
    add(0, now.AddHours(3));
    add(1, now.AddHours(12));
    // With now at 1 March 15:00, t is 2 March 12:00 and the loop covers noon on 2 to 8 March.
    engine::DateTime t = now.Date().AddDays(1).AddHours(12);
    for (int k = 2; k <= 8; ++k) add(k, t.AddDays(k - 2));
    engine::DateTime t2 = t.AddHours(6);
    // Reuses the first six shuffled pairs at 18:00, here on 4, 6, 8, 10, 12 and 14 March.
    for (int k = 0; k <= 5; ++k) add(k, t2.AddDays(2 * (k + 1)));
}
