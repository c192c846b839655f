// The session timer's once-a-second tick (advance the record, rewrite "session_data.json")
// against an atomic write of the same bytes (baseline), and a backend event built by the
// analytics facade into a recording service against building the same parameters by hand (peer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/session_file_manager.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_social.h"

namespace {

using namespace Orbisk::Analytics::Session;

// Runs two loops that write a file and two that send an event to a recording backend. TheFolder
// points the private folder at a scratch directory under the system temp path and limits logging
// to errors, so a benchmark that needs either calls it before its timed loop. The file loops both
// start from Record, and the event loops clear their recorder at the same interval, which keeps
// each pair comparable.
struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / "drawgame-analytics-bench").string();
        std::filesystem::create_directories(path);
        engine::PrivateFolder::SetPath(path);
        engine::Log::SetFilter(engine::LogLevel::Error);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};
Folder& TheFolder() {
    // Built on the first call and destroyed at normal program exit, so the directory outlasts all
    // the benchmarks that share it.
    static Folder folder;
    return folder;
}

SessionData Record() {
    SessionData d;
    auto now = engine::DateTime::Now();
    d.SetSessionStartTimeDateTime(now);
    d.SetElapsedTimeSpan({});
    d.sessionCount = 1;
    d.sessionId = SessionData::NewGuid();
    d.SetTodayPlayTimeSpan({});
    d.SetTotalPlayTimeSpan({});
    d.SetUserTotalPlayTimeSpan({});
    d.currentDate = now.ToString("yyyy-MM-dd");
    d.SetLastSessionEndTimeDateTime(now);
    return d;
}

void BM_SessionTick(benchmark::State& state) {
    TheFolder();
    SessionData d = Record();
    const engine::TimeSpan second{engine::TimeSpan::TicksPerSecond};
    for (auto _ : state) {
        // Both play times move on before the save, so the record passed in already holds the new
        // second; the elapsed time goes in as its own argument.
        d.SetTodayPlayTimeSpan(d.TodayPlayTimeSpan() + second);
        d.SetTotalPlayTimeSpan(d.TotalPlayTimeSpan() + second);
        SessionFileManager::SaveSessionData(d, d.ElapsedTimeSpan() + second);
    }
}
// Wall-clock time is used because a file write can wait on the disk, which CPU time would leave
// out.
BENCHMARK(BM_SessionTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWriteOfSessionBytes(benchmark::State& state) {
    TheFolder();
    // Serialised once ahead of the loop, so the baseline times the write alone.
    const std::string bytes = Record().ToJson();
    const std::string path = engine::PrivateFolder::File("baseline");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, bytes));
}
BENCHMARK(BM_AtomicWriteOfSessionBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FacadeCoinEvent(benchmark::State& state) {
    TheFolder();
    auto backend = std::make_shared<sdk::RecordingBackendAnalytics>();
    auto social = std::make_shared<sdk::RecordingSocialSdk>();
    social->SetInitialized(true);
    sdk::BackendAnalytics::SetInstance(backend);
    sdk::SocialSdk::SetInstance(social);
    // Supplies the level_name value through a callback, as the timed call passes only the item;
    // BM_HandBuiltEvent writes both by hand.
    Orbisk::Core::Analytics::RegistParamAction("level_name", [] { return std::string("012"); });
    int n = 0;
    for (auto _ : state) {
        Orbisk::Core::Analytics::LogFirebase("popup_newpen_unlock", Orbisk::Core::FB_PARAM::item_name, 7);
        // Clearing at n = 1000, 2000 and so on keeps the recorded events from piling up with the
        // iteration count.
        if (++n % 1000 == 0) backend->Clear();
    }
}
BENCHMARK(BM_FacadeCoinEvent);

void BM_HandBuiltEvent(benchmark::State& state) {
    sdk::RecordingBackendAnalytics backend;
    int n = 0;
    for (auto _ : state) {
        backend.LogEvent("popup_newpen_unlock", {{"item_name", 7}, {"level_name", std::string("012")}});
        if (++n % 1000 == 0) backend.Clear();
    }
}
BENCHMARK(BM_HandBuiltEvent);

}  // namespace

BENCHMARK_MAIN();
