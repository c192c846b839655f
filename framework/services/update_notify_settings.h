#pragma once
// `UpdateNotifySettings`: the settings asset "Orbisk/UpdateNotifySettings" naming the object
// template of the update-notice popup.
#include <memory>
#include <string>

namespace Orbisk::Core {

class UpdateNotifySettings {
  public:
    static constexpr const char* SettingsPath = "Orbisk/UpdateNotifySettings";

    std::string _viewPrefabPath = "OB_UpdateNotifyPopup/UpdateNotifyPopupView";
    const std::string& ViewPrefabPath() const { return _viewPrefabPath; }

    // The asset, or nullptr when there is none.
    static std::shared_ptr<UpdateNotifySettings> Load();
};

}  // namespace Orbisk::Core
