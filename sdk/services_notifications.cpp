/*
 * Keeps notification channels, scheduled notifications and permission state in memory behind a
 * replaceable instance. A channel has to be registered before SendNotification accepts its id;
 * accepted notifications stay in the schedule until a cancel call clears it. Nothing here delivers
 * them when their time comes.
 */
#include "sdk/services_notifications.h"

#include <algorithm>

#include "engine/core/reset_registry.h"
#include "sdk/services_settings.h"

namespace sdk {

namespace {
std::unique_ptr<LocalNotifications>& Slot() {
    static std::unique_ptr<LocalNotifications> s;
    return s;
}
}  // namespace

LocalNotifications& LocalNotifications::Instance() {
    if (!Slot()) Slot() = std::make_unique<LocalNotificationCenter>();
    return *Slot();
}
void LocalNotifications::SetInstance(std::unique_ptr<LocalNotifications> n) {
    Slot() = std::move(n);
}

// Settings are read once per object. The two flags have no default in the class, so they must be
// set here.
LocalNotificationCenter::LocalNotificationCenter() {
    ServicesSettings s = ServicesSettings::Load();
    granted_ = s.notificationPermissionGranted;
    answer_ = s.notificationPermissionAnswer;
}

bool LocalNotificationCenter::HasPermission(const std::string& permission) {
    calls_.push_back("HasPermission " + permission);
    return granted_;
}

void LocalNotificationCenter::RequestPermission(const std::string& permission) {
    calls_.push_back("RequestPermission " + permission);
    ++permissionRequests_;
    // One flag serves every permission name; the name is only logged. A refusing answer also
    // overwrites an earlier grant.
    granted_ = answer_;
}

void LocalNotificationCenter::RegisterNotificationChannel(const NotificationChannel& channel) {
    calls_.push_back("RegisterNotificationChannel " + channel.id);
    auto it =
        std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    // Replacing in place keeps ids unique and the channel's position unchanged.
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
}

int LocalNotificationCenter::SendNotification(const Notification& notification,
                                              const std::string& channelId) {
    calls_.push_back("SendNotification " + channelId);
    bool known =
        std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    // The refused call is already logged but uses up no id: after a -1, the first accepted
    // notification still gets 1.
    if (!known) return -1;
    int id = nextId_++;
    scheduled_.push_back({id, channelId, notification});
    return id;
}

void LocalNotificationCenter::CancelAllDisplayedNotifications() {
    calls_.push_back("CancelAllDisplayedNotifications");
    // Delivered notifications are not kept here; nothing is on display.
}

void LocalNotificationCenter::CancelAllScheduledNotifications() {
    calls_.push_back("CancelAllScheduledNotifications");
    scheduled_.clear();
}

// With no displayed notifications kept, only the schedule needs clearing. Channels stay registered
// and nextId_ keeps counting, so ids are not reused.
void LocalNotificationCenter::CancelAllNotifications() {
    calls_.push_back("CancelAllNotifications");
    scheduled_.clear();
}

namespace {
// The next Instance() builds a new center, which loads the permission settings again.
const engine::RegisteredReset kReset{"sdk::LocalNotifications", [] { Slot().reset(); }};
}  // namespace

}  // namespace sdk
