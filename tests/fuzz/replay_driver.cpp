// Runs one fuzz target without libFuzzer, as a test: every file of its corpus folder, then a
// short seeded run of mutated corpus inputs. A crash leaves the input that caused it in
// "fuzz-crash-NAME" in the working folder.
//
//   fuzz_NAME CORPUS_FOLDER [--runs N] [--seed S] [--max-len BYTES]
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz_target.h"

// Drives a fuzz target's LLVMFuzzerTestOneInput from a plain main. After main has checked the
// options and installed the crash handlers, it runs the corpus files in sorted order, keeps their
// bytes, and then runs the inputs that Mutate derives from them. Run stores each input and its
// description in file-level strings before the call, because DumpCurrent is reached from a signal
// or a sanitizer callback and can only find them there. The handlers must therefore be in place
// before the first Run. A completed run returns 0; bad arguments or a folder without files return
// 2.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

std::string gName = "fuzz";
std::string gCurrent;  // the input being run
std::string gWhere;    // what it is: a corpus file or a random run's seed and number

// Takes no arguments so that it fits the sanitizer callback as it stands. The input is written as
// raw bytes, so the saved file can serve as a corpus file.
void DumpCurrent() {
    const std::string path = "fuzz-crash-" + gName;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(gCurrent.data(), 1, gCurrent.size(), f);
        std::fclose(f);
    }
    std::fprintf(stderr, "%s: crashed on %s (%zu bytes), saved as %s\n", gName.c_str(), gWhere.c_str(),
                 gCurrent.size(), path.c_str());
}

// The default action is restored before the signal is raised again, so the process dies of the
// original signal and its parent sees a crash, not a normal exit.
void OnSignal(int sig) {
    DumpCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const std::string& input, const std::string& where) {
    gCurrent = input;
    gWhere = where;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(gCurrent.data()), gCurrent.size());
}

// Byte-level mutations in the manner of libFuzzer's, on a copy of a corpus input.
std::string Mutate(std::mt19937& rng, const std::vector<std::string>& corpus, size_t maxLen) {
    // Gives an index from 0 to n - 1, or 0 when n is 0, so callers test for an empty string before
    // they index with it.
    auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::string s = corpus.empty() ? std::string() : corpus[pick(corpus.size())];
    static const char* kInteresting[] = {"\x00",
                                         "\xff",
                                         "\x7f",
                                         "\x80",
                                         "\x00\x00\x00\x80",
                                         "\xff\xff\xff\x7f",
                                         "\xff\xff\xff\xff",
                                         "0",
                                         "-",
                                         ".",
                                         "<",
                                         ">",
                                         "/",
                                         "=",
                                         "\"",
                                         "{",
                                         "[",
                                         "9999999999",
                                         "e308",
                                         "\\u0000"};
    // One to four mutations, each working on the result of the one before.
    const int steps = 1 + static_cast<int>(pick(4));
    for (int k = 0; k < steps; ++k) {
        switch (pick(8)) {
            case 0:  // flip a bit
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
                break;
            case 1:  // a random byte
                if (!s.empty()) s[pick(s.size())] = static_cast<char>(pick(256));
                break;
            case 2: {  // insert random bytes
                std::string add(1 + pick(8), '\0');
                for (char& c : add) c = static_cast<char>(pick(256));
                // The position may equal s.size(), so bytes can also be appended and an empty
                // input can grow.
                s.insert(pick(s.size() + 1), add);
                break;
            }
            case 3:  // erase a range
                if (!s.empty()) {
                    size_t at = pick(s.size());
                    // The length stays within the string: with 10 bytes and at = 7, min(16, 3)
                    // allows 1 to 3 bytes.
                    s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
                }
                break;
            case 4:  // repeat a range
                if (!s.empty()) {
                    size_t at = pick(s.size());
                    size_t len = 1 + pick(std::min<size_t>(32, s.size() - at));
                    std::string part = s.substr(at, len);
                    // Adds one to four copies in front of the range: "abc" with at = 1, len = 1
                    // and r = 2 becomes "abbbc".
                    for (size_t r = 1 + pick(4); r > 0; --r) s.insert(at, part);
                }
                break;
            case 5:  // cut the end
                // The new length runs from 0 to the present size, so the result may be empty or
                // unchanged.
                s.resize(pick(s.size() + 1));
                break;
            case 6: {  // an interesting token
                const char* t = kInteresting[pick(std::size(kInteresting))];
                size_t len = t[0] ? std::strlen(t) : 1;
                s.insert(pick(s.size() + 1), std::string(t, len));
                break;
            }
            default:  // splice in part of another input
                if (!corpus.empty()) {
                    const std::string& other = corpus[pick(corpus.size())];
                    if (!other.empty()) {
                        size_t at = pick(other.size());
                        s.insert(pick(s.size() + 1), other.substr(at, 1 + pick(other.size() - at)));
                    }
                }
        }
    }
    // The limit is applied once, after the last step, so the string may grow past it in between.
    // Corpus files run at their full length.
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    gName = std::filesystem::path(argv[0]).filename().string();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [--runs N] [--seed S] [--max-len BYTES]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    long runs = 2000;
    unsigned long seed = 1;
    long maxLen = 4096;
    for (int i = 2; i < argc; ++i) {
        const std::string flag = argv[i];
        // Options come in pairs, so a flag in last place is refused before its name is looked at.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s: %s needs a value\n", gName.c_str(), flag.c_str());
            return 2;
        }
        char* end = nullptr;
        const long value = std::strtol(argv[++i], &end, 10);
        // strtol stops at the first character it can't use, so "12x" leaves end at the "x" and is
        // refused.
        if (!end || *end != '\0' || value < 0) {
            std::fprintf(stderr, "%s: %s takes a number that is not negative, not '%s'\n", gName.c_str(),
                         flag.c_str(), argv[i]);
            return 2;
        }
        if (flag == "--runs")
            runs = value;
        else if (flag == "--seed")
            seed = static_cast<unsigned long>(value);
        else if (flag == "--max-len" && value > 0)
            maxLen = value;
        else {
            std::fprintf(stderr, "%s: unknown option %s\n", gName.c_str(), flag.c_str());
            return 2;
        }
    }
    // With an error code, a missing folder gives false here instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "%s: no corpus folder %s\n", gName.c_str(), folder.string().c_str());
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting fixes the index of each input, which Mutate's random
    // picks depend on.
    std::sort(files.begin(), files.end());
    // Without this check an empty folder would pass the test with no corpus input tried.
    if (files.empty()) {
        std::fprintf(stderr, "%s: the corpus folder %s is empty\n", gName.c_str(), folder.string().c_str());
        return 2;
    }

    // The symbol is weak, so its address is null when no sanitizer runtime is linked in, and
    // calling it then would crash.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(DumpCurrent);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnSignal);

    std::vector<std::string> corpus;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Each file runs as soon as it is read, so a crash is reported before later files are
        // opened.
        Run(corpus.back(), "corpus file " + path.filename().string());
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    for (long i = 0; i < runs; ++i) {
        std::string input = Mutate(rng, corpus, static_cast<size_t>(maxLen));
        // The generator's state carries over between inputs, so to repeat input 41 of a seed the
        // run needs that seed, the same corpus and length limit, and at least 42 runs.
        Run(input, "random input " + std::to_string(i) + " of seed " + std::to_string(seed));
    }
    std::printf("%s: %zu corpus inputs and %ld random inputs of seed %lu ran clean\n", gName.c_str(),
                corpus.size(), runs, seed);
    return 0;
}
