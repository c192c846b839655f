#pragma once
// Local notifications and their runtime permission: channels, notifications scheduled at a
// local time, cancelling. The local one keeps the schedule in memory, takes the permission
// state and the player's answer from "sdk/ServicesSettings", and records every call.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace sdk {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // the platform's default importance
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    std::vector<long long> vibrationPattern;
    int lockScreenVisibility = 0;
};

struct Notification {
    std::string title, text;
    engine::DateTime fireTime;
};

class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    static LocalNotifications& Instance();
    static void SetInstance(std::unique_ptr<LocalNotifications> n);

    virtual bool HasPermission(const std::string& permission) = 0;
    // Shows the system's permission dialog; the answer is not reported back.
    virtual void RequestPermission(const std::string& permission) = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Schedules; the notification's id, or -1 when the channel is not registered.
    virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllNotifications() = 0;
};

class LocalNotificationCenter : public LocalNotifications {
  public:
    struct Scheduled {
        int id;
        std::string channelId;
        Notification notification;
    };

    LocalNotificationCenter();
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string& permission) override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllDisplayedNotifications() override;
    void CancelAllScheduledNotifications() override;
    void CancelAllNotifications() override;

    // Calls in order, by name ("RequestPermission android.permission.POST_NOTIFICATIONS" ...).
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    int permissionRequests() const { return permissionRequests_; }
    void SetPermission(bool granted) { granted_ = granted; }
    void SetAnswer(bool grants) { answer_ = grants; }

  private:
    std::vector<std::string> calls_;
    std::vector<Scheduled> scheduled_;
    std::vector<NotificationChannel> channels_;
    int nextId_ = 1;
    int permissionRequests_ = 0;
    bool granted_;
    bool answer_;
};

}  // namespace sdk
