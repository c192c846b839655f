/*
 * Keeps a mutex-guarded list of named calls with their arguments; readers get copies made under
 * the lock, so later recording cannot change what they hold.
 */
#include "sdk/analytics_call_recorder.h"

namespace sdk {

void CallRecorder::Record(const std::string& call, nlohmann::ordered_json args) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back({call, std::move(args)});
}

std::vector<RecordedCall> CallRecorder::All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::vector<nlohmann::ordered_json> CallRecorder::Calls(const std::string& call) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<nlohmann::ordered_json> out;
    for (const auto& c : calls_)
        if (c.call == call) out.push_back(c.args);
    return out;
}

int CallRecorder::Count(const std::string& call) const {
    // Calls takes the lock itself; locking here too would deadlock, because the mutex is not
    // recursive.
    return static_cast<int>(Calls(call).size());
}

void CallRecorder::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace sdk
