#pragma once
// What every fuzz target shares: the libFuzzer entry point it defines, and a one-time set-up
// that keeps log lines cheap (no sinks; error lines would otherwise capture a call stack each).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline void QuietLogs() {
    static const bool once = [] {
        engine::Log::Reset();
        engine::Log::SetFilter(engine::LogLevel::Exception);
        return true;
    }();
    (void)once;
}

inline std::string Bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
