#pragma once
// `Script::ILobbyDailyReward`: what the lobby panel asks of the attendance controller (the daily
// reward panel and its button). The controller implements it; the lobby finds it through its
// `_dailyRewardManager` reference and skips these calls while none is set.
namespace Script {

class ILobbyDailyReward {
  public:
    virtual ~ILobbyDailyReward() = default;
    // True on a day other than that of the last claim; then also marks the daily button ("HideAds").
    virtual bool CompareDailyDate() = 0;
    virtual void RefreshDailyButtonSprite() = 0;
    virtual void RefreshDailyButtonState() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Script
