#pragma once
// `Logger`: posts one server-log record to the collection endpoint on a thread of its own, with
// up to three attempts one second apart; failures are silent. Process exit waits a bounded time.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "framework/analytics/iaa_data.h"

namespace Orbisk::Analytics::Server {

class Logger {
  public:
    // The endpoint's answer.
    struct LogRespose {
        int code = 0;
        std::string msg;
    };

    // The endpoint is the "serverLogUrl" setting (empty: every attempt fails at once).
    Logger();
    void SetUrl(const std::string& url);
    // Sends {"t_id":"iaa","data":<record>}.
    void Log(const Model::IaaData& data);
    // Starts the send loop for `json` and returns at once.
    void Log(const std::string& json);

    // Tests: replaces the one-second sleep between attempts; waits for every send loop.
    static void SetSleepForTests(std::function<void(int milliseconds)> sleep);
    static void WaitAll();
    // Process exit (also run at static destruction): no further attempts, running transfers are
    // cancelled, and the wait for the loops lasts at most `maxSeconds` of real time.
    static void Shutdown(double maxSeconds);
    // Send threads not yet joined (finished ones are joined when the next record starts).
    static size_t ThreadCount();
    // Send loops still running.
    static size_t RunningCount();
    // Joins every loop and clears the stop of Shutdown.
    static void ResetForTests();

    struct Data;  // shared with the send loop, which may outlive the Logger

  private:
    std::shared_ptr<Data> d_;
};

}  // namespace Orbisk::Analytics::Server
