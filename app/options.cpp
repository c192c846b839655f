/*
 * Turns the command line into an `Options` value, driven by one table of rows. `ParseOptions`
 * finds the row for each argument, gathers as many values as the row's `value` text has words, and
 * hands them to the row's `apply`, which checks and stores them. Faults travel back as text, an
 * empty string meaning success, and the first one ends the parsing. `Usage` prints the same table,
 * so help and parsing cannot disagree about which options exist.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {
// "" and `n` for a whole number in lo..hi; otherwise what is wrong with `v`.
std::string ReadWhole(const std::string& v, long long lo, long long hi, long long& n) {
    // `from_chars` skips no spaces, accepts no leading plus and reports where it stopped, so
    // `12abc` is caught because `end` is not the end of the text.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
    if (v.empty() || end != v.data() + v.size() || ec == std::errc::invalid_argument)
        return "expects a whole number in " + range + ", not \"" + v + "\"";
    // A number too big for `long long` still has all its digits consumed, so it passes the check
    // above and is refused here as out of range.
    if (ec == std::errc::result_out_of_range || n < lo || n > hi)
        return "expects a whole number in " + range + ", not " + v;
    return "";
}
}  // namespace

// Ignores the values, as `ParseOptions` passes none for a row without a `value`.
OptionApply Flag(bool Options::*field) {
    return [field](Options& o, const std::vector<std::string>&) {
        o.*field = true;
        return std::string();
    };
}

OptionApply Text(std::string Options::*field) {
    return [field](Options& o, const std::vector<std::string>& v) {
        // Refusing an empty value lets an empty field in `Options` stand for an option that was
        // not given.
        if (v.empty() || v[0].empty()) return std::string("needs a non-empty value");
        o.*field = v[0];
        return std::string();
    };
}

// The field changes only when the number is good. The bounds must themselves fit in an `int`, or
// the cast would alter the value.
OptionApply IntIn(int Options::*field, long long lo, long long hi) {
    return [field, lo, hi](Options& o, const std::vector<std::string>& v) {
        long long n = 0;
        std::string why = ReadWhole(v.empty() ? "" : v[0], lo, hi, n);
        if (why.empty()) o.*field = static_cast<int>(n);
        return why;
    };
}

// Reads through `long long` because the upper half of the unsigned range does not fit in an `int`;
// the range check comes before the cast, so a negative number is refused instead of wrapping
// round.
OptionApply UintIn(uint32_t Options::*field, long long lo, long long hi) {
    return [field, lo, hi](Options& o, const std::vector<std::string>& v) {
        long long n = 0;
        std::string why = ReadWhole(v.empty() ? "" : v[0], lo, hi, n);
        if (why.empty()) o.*field = static_cast<uint32_t>(n);
        return why;
    };
}

OptionApply Size(int Options::*w, int Options::*h, int lo, int hi) {
    return [w, h, lo, hi](Options& o, const std::vector<std::string>& values) {
        const std::string v = values.empty() ? "" : values[0];
        const std::string expected = "expects WxH in pixels, " + std::to_string(lo) + ".." +
                                     std::to_string(hi) + " each, not \"" + v + "\"";
        // Splits at the first lowercase `x`: `540x960` gives 540 and 960. `540x` leaves an empty
        // second side and `1x2x3` leaves `2x3`, and `ReadWhole` refuses both.
        size_t x = v.find('x');
        if (x == std::string::npos) return expected;
        long long a = 0, b = 0;
        // The messages for a single side are dropped in favour of the one that shows the whole WxH
        // form. Both sides are read before either is stored.
        if (!ReadWhole(v.substr(0, x), lo, hi, a).empty() || !ReadWhole(v.substr(x + 1), lo, hi, b).empty())
            return expected;
        o.*w = static_cast<int>(a);
        o.*h = static_cast<int>(b);
        return std::string();
    };
}

const std::vector<std::string>& DevelopmentScenes() {
    static const std::vector<std::string> names = {
        "LegacyScreens",     "Legacy/GameScene",   "Legacy/SkinShop", "Legacy/NewSkin",
        "Legacy/SkinUnlock", "Legacy/TreasureBox", "Legacy/Result",
    };
    return names;
}

// The row order is the order of the help lines. The table is built once and lives until exit, so
// references and pointers to its rows stay valid.
const std::vector<OptionRow>& OptionTable() {
    static const std::vector<OptionRow> table = {
        {"--help", nullptr, "print this help and exit", Flag(&Options::help)},
        {"--headless", nullptr, "run without a window (600 frames unless --frames says)",
         Flag(&Options::headless)},
        {"--frames", "N", "run N frames, 1..10000000, then quit", IntIn(&Options::frames, 1, 10'000'000)},
        {"--screenshot", "FILE", "write the last frame as PNG", Text(&Options::screenshot)},
        {"--screenshot-default", nullptr, "write the last frame to last_frame.png in the private folder",
         Flag(&Options::screenshotDefault)},
        {"--shots-every", "N DIR", "write every N-th frame (1..1000000) as DIR/frame_NNNNNN.png",
         [](Options& o, const std::vector<std::string>& v) {
             // Borrows the reader for the count, which looks only at the first value; the folder
             // is the second one, checked here.
             std::string why = IntIn(&Options::shotsEvery, 1, 1'000'000)(o, v);
             if (!why.empty()) return why;
             if (v.size() < 2 || v[1].empty()) return std::string("needs a folder after the count");
             o.shotsDir = v[1];
             return std::string();
         }},
        {"--data-dir", "DIR", "the private folder (also $DRAWGAME_DATA_DIR)", Text(&Options::dataDir)},
        {"--content", "DIR", "the content folder (also $DRAWGAME_CONTENT_DIR)", Text(&Options::contentDir)},
        {"--remote-config", "FILE", "remote switch values (a JSON object) the backend fetch delivers",
         Text(&Options::remoteConfig)},
        {"--size", "WxH", "render size in pixels, 1..8192 each (default 540x960)",
         Size(&Options::width, &Options::height, 1, 8192)},
        {"--autoplay", nullptr, "the game plays itself through the input layer", Flag(&Options::autoplay)},
        {"--seed", "N", "the autoplay player's seed, 1..4294967295 (default 1)",
         UintIn(&Options::seed, 1, 4'294'967'295LL)},
        {"--open-scene", "NAME",
         "after start-up, open a development scene (LegacyScreens, Legacy/Result, ...)",
         [](Options& o, const std::vector<std::string>& v) {
             const std::string name = v.empty() ? "" : v[0];
             const auto& known = DevelopmentScenes();
             if (std::find(known.begin(), known.end(), name) == known.end()) {
                 std::string list;
                 for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
                 return "expects one of " + list + ", not \"" + name + "\"";
             }
             o.openScene = name;
             return std::string();
         }},
    };
    return table;
}

std::string Usage() {
    std::string u = "usage: drawgame [options]\n";
    for (const OptionRow& r : OptionTable()) {
        std::string left = std::string("  ") + r.name + (r.value ? std::string(" ") + r.value : "");
        // Pads the left column to 26 characters: `  --frames N` has 12 and gets 14 spaces. A
        // longer one would be kept whole, pushing its help text to the right.
        if (left.size() < 26) left.resize(26, ' ');
        u += left + " " + r.help + "\n";
    }
    return u;
}

namespace {
// Tells `ParseOptions` whether the next argument is an option standing where a value should be.
// `--frames=3` counts as well as `--frames`, but an unknown word such as `--foo` does not and is
// taken as a value.
bool IsOptionName(const std::string& a) {
    for (const OptionRow& r : OptionTable())
        if (a == r.name || a.rfind(std::string(r.name) + "=", 0) == 0) return true;
    return a == "-h";
}

// How many values a row takes: the words of its `value`.
int Arity(const OptionRow& r) {
    if (!r.value) return 0;
    // One word plus one for each space, so `FILE` gives 1 and `N DIR` gives 2. Words in the table
    // must therefore be separated by exactly one space.
    int n = 1;
    for (const char* c = r.value; *c; ++c) n += *c == ' ';
    return n;
}
}  // namespace

std::string ParseOptions(int argc, const char* const* argv, Options& out) {
    const auto& table = OptionTable();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") arg = "--help";
        std::vector<std::string> values;
        bool inlineValue = false;
        // Only the first `=` splits, so `--data-dir=a=b` yields the value `a=b`. For an option
        // with two values the inline text is the first: `--shots-every=5 out` gives `5` and `out`.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            values.push_back(arg.substr(eq + 1));
            arg.resize(eq);
            inlineValue = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : table)
            if (arg == r.name) row = &r;
        // Bare words end up here too, since there are no positional arguments.
        if (!row) return "unknown option " + arg;
        const int arity = Arity(*row);
        if (arity == 0 && inlineValue) return arg + " takes no value";
        // The values after the option (after an inline first one); a missing one is the end of
        // the line, or the next option in its place.
        while (static_cast<int>(values.size()) < arity) {
            // An inline value skips this test, so `--screenshot=--headless` names a file, while
            // `--screenshot --headless` is a missing value.
            if (i + 1 >= argc || IsOptionName(argv[i + 1]))
                return arg + " needs " + (arity > 1 ? "values" : "a value") + " (" + row->value + ")";
            // Moves the outer index along, so the loop does not read the value again as an option.
            values.push_back(argv[++i]);
        }
        // The message follows the option's name, as in `--frames expects a whole number in
        // 1..10000000, not 0`. A repeated option is applied again, so its last value stands.
        if (std::string why = row->apply(out, values); !why.empty()) return arg + " " + why;
    }
    return "";
}

}  // namespace app
