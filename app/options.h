#pragma once
// The game's command line: one table of options (name, value, help, how the value is stored),
// parsed into `Options`. To add an option, add a field to `Options` and one row to the table in
// options.cpp; `--help` and the checks follow from the row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless runs default to 600)
    std::string screenshot;
    bool screenshotDefault = false;
    std::string dataDir;
    std::string contentDir;
    std::string remoteConfig;
    int width = 0, height = 0;  // --size; 0: the default resolution
    bool autoplay = false;
    uint32_t seed = 1;
    int shotsEvery = 0;  // --shots-every N DIR; 0: no frame series
    std::string shotsDir;
    std::string openScene;  // --open-scene: one of DevelopmentScenes()
};

// The scenes `--open-scene` may open: development screens, each by its registered name.
const std::vector<std::string>& DevelopmentScenes();

struct OptionRow {
    const char* name;   // "--frames"
    const char* value;  // "N", "N DIR" (one word per value), or nullptr for a flag
    const char* help;
    // Stores the values (none for a flag); returns "" or what is wrong with them.
    std::function<std::string(Options&, const std::vector<std::string>&)> apply;
};

const std::vector<OptionRow>& OptionTable();

// "usage: ..." followed by one line per option.
std::string Usage();

// Parses argv[1..argc). On a fault returns the one-line message (naming the option) and leaves
// `out` partly filled; "" when every argument was understood.
std::string ParseOptions(int argc, const char* const* argv, Options& out);

/* Value readers for table rows; each reads the row's first value */
using OptionApply = std::function<std::string(Options&, const std::vector<std::string>&)>;
OptionApply Flag(bool Options::*field);
OptionApply Text(std::string Options::*field);
OptionApply IntIn(int Options::*field, long long lo, long long hi);
// A whole number in lo..hi, stored in an unsigned 32-bit field.
OptionApply UintIn(uint32_t Options::*field, long long lo, long long hi);
// "WxH", each side in lo..hi.
OptionApply Size(int Options::*w, int Options::*h, int lo, int hi);

}  // namespace app
