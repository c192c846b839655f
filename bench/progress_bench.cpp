// Save-group writes and loads: the clear-record group with 300 cleared levels, against a plain
// text-JSON save of the same records (peer) and an atomic write of the same bytes (baseline).
#include <benchmark/benchmark.h>

#include "ratio_reporter.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "gameplay/progress/binary_json.h"
#include "gameplay/progress/clear_level_data_group.h"

namespace {

using Script::Cache::ClearLevelData;
using Script::Cache::ClearLevelDataGroup;

// Times a group of level records being saved and loaded, with two other writers for comparison.
// MakeGroup and the text JSON loop derive their records from the index by the same formulas, so
// both savers handle equal values. Each benchmark calls TheFolder first, because that sets the
// private folder in which the files are placed. At the end main looks the times up by benchmark
// name and prints two ratios.
constexpr int kRecords = 300;

// A private folder of its own for the run.
struct Folder {
    Folder() {
        path = (std::filesystem::temp_directory_path() / "drawgame-progress-bench").string();
        std::filesystem::create_directories(path);
        engine::PrivateFolder::SetPath(path);
        engine::Log::SetFilter(engine::LogLevel::Error);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

ClearLevelDataGroup MakeGroup() {
    ClearLevelDataGroup group;
    for (int i = 0; i < kRecords; ++i) {
        ClearLevelData r;
        // Nine levels to a chapter, both counted from 1: i = 10 gives chapter 2, level 2, key 1010
        // and 1.5 stars, while the last, i = 299, gives chapter 34, level 3.
        r.Chapter = i / 9 + 1;
        r.Level = i % 9 + 1;
        r.LevelKey = 1000 + i;
        r.StarCount = (i % 7) * 0.5;
        group.Add(&r);
    }
    return group;
}

void BM_ClearGroupSave(benchmark::State& state) {
    TheFolder();
    ClearLevelDataGroup group = MakeGroup();
    for (auto _ : state) benchmark::DoNotOptimize(group.SaveToFile());
}
BENCHMARK(BM_ClearGroupSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ClearGroupLoad(benchmark::State& state) {
    TheFolder();
    // Puts a file in place for the timed loads, so this benchmark doesn't depend on the save
    // benchmark having run.
    MakeGroup().SaveToFile();
    ClearLevelDataGroup group;
    for (auto _ : state) {
        group.LoadFromFile();
        benchmark::DoNotOptimize(group.GetClearCount());
    }
}
BENCHMARK(BM_ClearGroupLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TextJsonSave(benchmark::State& state) {
    TheFolder();
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (int i = 0; i < kRecords; ++i)
        arr.push_back({{"c", i / 9 + 1}, {"l", i % 9 + 1}, {"lk", 1000 + i}, {"s", (i % 7) * 0.5}});
    const std::string path = engine::PrivateFolder::File("text_json");
    // The array is built once, but dump runs on every pass, so turning it into text is timed along
    // with the write.
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, arr.dump()));
}
BENCHMARK(BM_TextJsonSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWriteSameBytes(benchmark::State& state) {
    TheFolder();
    ClearLevelDataGroup group = MakeGroup();
    // Encoding happens once, outside the loop, leaving only the write to be timed.
    const std::string text =
        Script::Cache::BinaryJson::EncodeBase64(Script::Cache::BinaryJson::Write(*group.SaveToNode()));
    const std::string path = engine::PrivateFolder::File("raw");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, text));
}
BENCHMARK(BM_AtomicWriteSameBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    auto s = bench::RunAll(argc, argv);
    auto ratio = [&](const char* what, const char* ours, const char* other) {
        // Divides the other time by ours, so 200 against 100 prints 2.00 and a value above 1 means
        // the group save is faster. If a filter leaves out either benchmark, the line is skipped.
        if (s.count(ours) && s.count(other)) std::printf("%s: %.2f\n", what, s[other] / s[ours]);
    };
    // The names must match the registered ones, including the /real_time suffix that UseRealTime
    // adds.
    ratio("group save vs text JSON save", "BM_ClearGroupSave/real_time", "BM_TextJsonSave/real_time");
    ratio("group save vs atomic write of its bytes", "BM_ClearGroupSave/real_time",
          "BM_AtomicWriteSameBytes/real_time");
    return 0;
}
