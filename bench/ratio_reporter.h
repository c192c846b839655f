#pragma once
// Shared by the benchmark programs: console output plus the time per iteration of every run, so
// a program can print ratios against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                const double n = static_cast<double>(r.iterations);
                seconds[r.benchmark_name()] = r.real_accumulated_time / n;
                std::string key = r.run_name.function_name;
                if (!r.run_name.args.empty()) key += "/" + r.run_name.args;
                cpuRuns[key].push_back(r.cpu_accumulated_time / n);
            }
    }
    // Wall-clock seconds per iteration by full benchmark name (last repetition).
    std::map<std::string, double> seconds;
    // CPU seconds per iteration of every repetition, by function name and arguments ("BM_X/0").
    std::map<std::string, std::vector<double>> cpuRuns;

    // The median CPU seconds per iteration of a benchmark; 0 when it did not run. On a busy
    // machine the thread's CPU time and the median of repetitions are the steadier figures.
    double MedianCpu(const std::string& key) const {
        auto it = cpuRuns.find(key);
        if (it == cpuRuns.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

// Runs every registered benchmark; the seconds per iteration by benchmark name.
inline std::map<std::string, double> RunAll(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.seconds;
}

// Runs every registered benchmark into `reporter`.
inline void RunAll(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// As RunAll, with the repetitions of all benchmarks run in a shuffled order unless the command
// line says otherwise: a ratio then compares runs spread over the same stretch of time, so a
// machine that gets busier halfway weighs on both sides alike.
inline void RunAllInterleaved(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given) args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    RunAll(static_cast<int>(args.size()) - 1, args.data(), reporter);
}

}  // namespace bench
