#include "sdk/analytics_delay.h"

#include <memory>

#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace sdk {

namespace {
void PostUntil(double deadline, std::shared_ptr<std::function<void()>> fn) {
    engine::MainThread::Post([deadline, fn] {
        if (engine::Time::realtimeSinceStartup() >= deadline)
            (*fn)();
        else
            PostUntil(deadline, fn);
    });
}
}  // namespace

void AnalyticsDelay::Run(double seconds, std::function<void()> fn) {
    // The deadline is read on the main thread, where the real-time source lives.
    auto shared = std::make_shared<std::function<void()>>(std::move(fn));
    engine::MainThread::Post(
        [seconds, shared] { PostUntil(engine::Time::realtimeSinceStartup() + seconds, shared); });
}

}  // namespace sdk
