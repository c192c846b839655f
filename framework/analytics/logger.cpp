/*
 * Sends log records to a server, one background thread per record. Log wraps the record, stores it
 * and hands SendLoop to the shared Threads object; the loop posts until Delivered accepts the
 * answer, three attempts have failed or shutdown begins. All Logger objects share that one Threads
 * object, whose mutex guards the thread list, the stop flag and the test sleep. At exit, ExitWait
 * gives running loops a limited time to end.
 */
#include "framework/analytics/logger.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/net/http.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/analytics_settings.h"

namespace Orbisk::Analytics::Server {

// Held by shared_ptr so that a send loop can outlive the Logger that started it.
struct Logger::Data {
    // Empty once a record is delivered, which is what ends the send loop.
    std::optional<std::string> _log;
    int _counter = 0;
    std::string _url;
};

namespace {

// The send loops. Finished threads are joined when the next record starts; at exit the wait is
// bounded: the loops are told to stop, their transfers are cancelled and any loop still running
// after kExitWaitSeconds is left to end with the process.
constexpr double kExitWaitSeconds = 2.0;

struct Threads {
    struct Entry {
        std::thread thread;
        // Set as a thread's last step, so joining a thread marked done takes hardly any time.
        std::shared_ptr<bool> done;  // guarded by mutex
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Entry> threads;
    bool stopping = false;
    std::function<void(int)> sleep;  // tests: replaces the real sleep

    void Add(std::function<void()> loop) {
        std::vector<Entry> finished;
        auto done = std::make_shared<bool>(false);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Moves finished entries to the back and keeps the others in order: running A,
            // finished B, running C becomes A, C, B, and B is taken out.
            auto it = std::stable_partition(threads.begin(), threads.end(),
                                            [](const Entry& e) { return !*e.done; });
            std::move(it, threads.end(), std::back_inserter(finished));
            threads.erase(it, threads.end());
            // Started while the mutex is held. The thread needs the same mutex to mark itself
            // done, so its entry is in the list before that can happen.
            threads.push_back({std::thread([this, loop = std::move(loop), done] {
                                   loop();
                                   std::lock_guard<std::mutex> l(mutex);
                                   *done = true;
                                   changed.notify_all();
                               }),
                               done});
        }
        for (auto& e : finished) e.thread.join();
    }
    // Includes threads that have finished but are not joined yet; RunningCount leaves those out.
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex);
        return threads.size();
    }
    size_t RunningCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<size_t>(
            std::count_if(threads.begin(), threads.end(), [](const Entry& e) { return !*e.done; }));
    }
    void JoinAll() {
        // Repeats because new threads may be added while the current batch is joined. The list is
        // swapped out first, since a loop needs the mutex to finish and joining with it held would
        // deadlock.
        for (;;) {
            std::vector<Entry> all;
            {
                std::lock_guard<std::mutex> lock(mutex);
                all.swap(threads);
            }
            if (all.empty()) return;
            for (auto& e : all) e.thread.join();
        }
    }
    // Stops further attempts and waits at most `seconds` (real time) for the loops.
    void Shutdown(double seconds) {
        std::vector<Entry> all;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // Set before the notification, so a loop woken from its pause sees the flag and makes
            // no further attempt.
            stopping = true;
            changed.notify_all();
            engine::Http::CancelAll();
            // The wait releases the mutex, which lets the loops mark themselves done. It ends
            // early once all of them have.
            changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
                return std::all_of(threads.begin(), threads.end(), [](const Entry& e) { return *e.done; });
            });
            all.swap(threads);
        }
        for (auto& e : all) {
            bool finished;
            {
                // Read again because a loop may have finished after the wait timed out.
                std::lock_guard<std::mutex> lock(mutex);
                finished = *e.done;
            }
            // Each thread must be joined or detached, as destroying a joinable std::thread
            // terminates the process.
            if (finished)
                e.thread.join();
            else
                e.thread.detach();
        }
    }
    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex);
        return stopping;
    }
};

Threads& Running() {
    static Threads* t = new Threads();  // never destroyed: a detached loop may still use it at exit
    return *t;
}

struct ExitWait {
    ~ExitWait() { Running().Shutdown(kExitWaitSeconds); }
};

void Sleep(int ms) {
    Threads& r = Running();
    std::function<void(int)> s;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        // Copied so that the test's function runs without the mutex, which other loops need.
        s = r.sleep;
    }
    if (s) {
        s(ms);
        return;
    }
    // Wakes early when the process is ending.
    std::unique_lock<std::mutex> lock(r.mutex);
    // Finishing loops notify the same condition variable; the predicate keeps those wake-ups from
    // cutting the pause short.
    r.changed.wait_for(lock, std::chrono::milliseconds(ms), [&r] { return r.stopping; });
}

// An HTTP success is not enough: the body must be a JSON object whose integer code is 200.
// {"code":200} counts as delivered, {"code":"200"} does not, because its code is text.
bool Delivered(const engine::HttpResponse& r) {
    if (!r.ok()) return false;
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing on
    // the send thread.
    nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    Logger::LogRespose answer;
    if (j.contains("code") && j["code"].is_number_integer()) answer.code = j["code"].get<int>();
    if (j.contains("msg") && j["msg"].is_string()) answer.msg = j["msg"].get<std::string>();
    return answer.code == 200;
}

void SendLoop(std::shared_ptr<Logger::Data> d, std::string json) {
    double timeout = AnalyticsSettings::Get().requestTimeoutSeconds;
    int failed = 0;
    while (d->_log && failed < 3 && !Running().Stopping()) {
        engine::HttpRequest request;
        request.method = "POST";
        request.url = d->_url;
        request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
        request.body = json;
        request.timeoutSeconds = timeout;
        if (Delivered(engine::Http::Send(request))) d->_log.reset();
        // Checks for shutdown again so that an attempt cut off by it does not start another pause.
        // Otherwise a failure is followed by a one-second pause, the third one included.
        if (d->_log && !Running().Stopping()) {
            ++failed;
            Sleep(1000);
        }
    }
}

}  // namespace

Logger::Logger() : d_(std::make_shared<Data>()) {
    d_->_url = AnalyticsSettings::Get().serverLogUrl;
}

void Logger::SetUrl(const std::string& url) {
    d_->_url = url;
}

void Logger::Log(const Model::IaaData& data) {
    // ToJson already returns a whole object, so it is placed without quotes.
    Log("{\"t_id\":\"iaa\",\"data\":" + data.ToJson() + "}");
}

void Logger::Log(const std::string& json) {
    if (Orbisk::Util::DevelopmentBuild::IsDev())
        engine::Log::Info("[Orbisk.Analytics.Server.Logger] - " + json);
    d_->_log = json;
    // Created by the first call, so a process that logs nothing has no wait at exit.
    static ExitWait exitWait;  // destroyed at exit, before the HTTP client's own wait
    // The loop captures this copy rather than the Logger itself, which may be gone before sending
    // ends.
    auto d = d_;
    Running().Add([d, json] { SendLoop(d, json); });
}

void Logger::SetSleepForTests(std::function<void(int)> sleep) {
    std::lock_guard<std::mutex> lock(Running().mutex);
    Running().sleep = std::move(sleep);
}

void Logger::WaitAll() {
    Running().JoinAll();
}

void Logger::Shutdown(double maxSeconds) {
    Running().Shutdown(maxSeconds);
}

size_t Logger::ThreadCount() {
    return Running().Count();
}

size_t Logger::RunningCount() {
    return Running().RunningCount();
}

void Logger::ResetForTests() {
    // Joined before the flag is cleared, so that loops told to stop do not see it reset and carry
    // on. Without the reset, loops started after a Shutdown would send nothing.
    Running().JoinAll();
    std::lock_guard<std::mutex> lock(Running().mutex);
    Running().stopping = false;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::Server::Logger", [] {
                                         // Runs before the test sleep is removed, so loops still
                                         // retrying finish with the replaced sleep, not real
                                         // pauses.
                                         Logger::ResetForTests();
                                         Logger::SetSleepForTests({});
                                     }};
}  // namespace

}  // namespace Orbisk::Analytics::Server
