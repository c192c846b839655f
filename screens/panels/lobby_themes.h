#pragma once
// `Script::ILobbyThemes`: what the lobby panel asks of the room-theme controller. The controller
// implements it; the lobby finds it through its `_themeManager` reference (none: no theme badge).
namespace Script {

class ILobbyThemes {
  public:
    virtual ~ILobbyThemes() = default;
    // Some room-theme step can be bought with the coins held.
    virtual bool CheckPurchaseTheme() = 0;
};

}  // namespace Script
