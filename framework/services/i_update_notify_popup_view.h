#pragma once
// `IUpdateNotifyPopupView`: what a popup template's component offers `UpdateNotifyHelper`.
#include <functional>

namespace Orbisk::Core {

enum class UpdateNotifyResult { Update = 1, NotNow = 2 };

class IUpdateNotifyPopupView {
  public:
    virtual ~IUpdateNotifyPopupView() = default;
    virtual void Show(std::function<void(UpdateNotifyResult)> callback) = 0;
    virtual void Hide() = 0;
};

}  // namespace Orbisk::Core
