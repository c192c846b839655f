/*
 * Implements the gate's wait step: every step shares the gate's flag, so one Signal releases only
 * the first step polled afterwards and the others keep waiting.
 */
#include "foundation/util/coroutine_waiter.h"

namespace Orbisk::Util {
namespace {

class GateWait final : public engine::WaitStep {
  public:
    explicit GateWait(std::shared_ptr<bool> isWait) : isWait_(std::move(isWait)) {}
    bool KeepWaiting() override {
        if (*isWait_) return true;
        *isWait_ = true;
        return false;
    }

  private:
    std::shared_ptr<bool> isWait_;
};

}  // namespace

std::unique_ptr<engine::WaitStep> CoroutineWaiter::Wait() const {
    return std::make_unique<GateWait>(_isWait);
}

}  // namespace Orbisk::Util
