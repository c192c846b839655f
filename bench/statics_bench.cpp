// Static table load and profile saves. The table load (the shipped tables, parsed into typed rows)
// is measured against parsing the same texts as plain JSON (baseline); a profile save against an
// atomic write of the same bytes (baseline); a text lookup against a plain map lookup (peer).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/profile/extension_method.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/helper.h"
#include "framework/statics/locale_key.h"
#include "framework/statics/parser.h"

namespace {

using namespace Orbisk::Statics;

// A private folder of its own for the run.
struct Folder {
    // The folder is created before the engine is pointed at it; create_directories accepts one
    // left from an earlier run. Raising the log filter to Error keeps lesser messages out of the
    // timed loops.
    Folder() {
        path = (std::filesystem::temp_directory_path() / "drawgame-statics-bench").string();
        std::filesystem::create_directories(path);
        engine::PrivateFolder::SetPath(path);
        engine::Log::SetFilter(engine::LogLevel::Error);
    }
    // Runs at program exit, since the one instance is a function-local static, and deletes
    // everything the saves wrote.
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};
// Built on the first call only. Benchmarks call it ahead of their timed loop, so the folder is in
// place and its setup is not timed.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// Each name becomes a resource path, as "Pen" gives "text/statics/Pen_1". Keep the list in step
// with the tables the typed load reads, or the two sides parse different amounts of text.
const char* kTables[] = {"Locale", "Pen", "RemoteConfig", "Skin", "Theme"};

void BM_TableLoad(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) {
        // Reset and the creation of the parser sit inside the timed loop, so their cost counts as
        // part of each load.
        DataBase::Reset();
        Helper::Init(IParser::Create("Orbisk.Statics.Parser"));
        bool ok = false;
        // The callback writes to a local of this iteration, so it must not be called after the
        // iteration ends.
        Helper::Load([&](bool r) { ok = r; });
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMicrosecond);

// The texts are copied out before the loop, so only the JSON parsing is timed. A name whose asset
// does not load is left out.
void BM_TableTextsAsPlainJson(benchmark::State& state) {
    TheFolder();
    std::vector<std::string> texts;
    for (const char* name : kTables)
        if (auto t = engine::Resources::Load<engine::TextAsset>(std::string("text/statics/") + name + "_1"))
            texts.push_back(t->text);
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_TableTextsAsPlainJson)->Unit(benchmark::kMicrosecond);

void BM_LocaleLookup(benchmark::State& state) {
    TheFolder();
    DataBase::Reset();
    Helper::Init(IParser::Create("Orbisk.Statics.Parser"));
    // Loaded once, outside the loop, to time the lookup alone.
    Helper::Load({});
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtensionMethod::Locale(LocaleKey::UI_TOAST_UNAVAILABLE_ADS));
}
BENCHMARK(BM_LocaleLookup);

void BM_PlainMapLookup(benchmark::State& state) {
    std::map<std::string, std::string> texts;
    // 85 fillers and the key looked up make a map of 86 entries.
    for (int i = 0; i < 85; ++i) texts["KEY_" + std::to_string(i)] = "text " + std::to_string(i);
    texts["UI_TOAST_UNAVAILABLE_ADS"] = "No video available right now.\nPlease try again later.";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::string(texts.find("UI_TOAST_UNAVAILABLE_ADS")->second));
}
BENCHMARK(BM_PlainMapLookup);

void BM_ProfileSave(benchmark::State& state) {
    TheFolder();
    Orbisk::Core::User::Reset();
    Orbisk::Core::User::Init();
    for (auto _ : state) {
        Orbisk::Core::User::SetCoin(Orbisk::Core::User::Coin() + 1);
        Orbisk::Core::User::Save();
    }
}
// Wall-clock time, because waiting for the disk would not show up in CPU time.
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AtomicWriteOfProfileBytes(benchmark::State& state) {
    TheFolder();
    Orbisk::Core::User::Reset();
    Orbisk::Core::User::Init();
    // Serialized and encoded once, so the baseline times the file write alone, while the save
    // above also pays for what Save does before writing.
    const std::string bytes =
        Orbisk::Core::ExtensionMethod::EncodeToBase64(Orbisk::Core::User::Data()->ToJson());
    const std::string path = engine::PrivateFolder::File("baseline");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, bytes));
}
BENCHMARK(BM_AtomicWriteOfProfileBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
