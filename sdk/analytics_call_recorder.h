#pragma once
// The memory of a recording analytics stand-in (tests): every call with its arguments, in order.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {

struct RecordedCall {
    std::string call;
    nlohmann::ordered_json args;
};

class CallRecorder {
  public:
    void Record(const std::string& call, nlohmann::ordered_json args);
    std::vector<RecordedCall> All() const;
    // Arguments of every call of that name, in order.
    std::vector<nlohmann::ordered_json> Calls(const std::string& call) const;
    int Count(const std::string& call) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};

}  // namespace sdk
