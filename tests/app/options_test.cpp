// The command line: the option table parsed in-process, and the built game run as a child
// process for what only a whole run shows (exit status, messages, files).
#include "app/options.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/headless_world.h"

namespace {

// Runs the parser on the given arguments behind a made-up program name, since argv[0] is not an
// option. An empty result means the line was accepted. Each call parses into a new Options, so
// nothing carries over from an earlier call.
std::string ParseError(std::vector<const char*> args, app::Options* out = nullptr) {
    args.insert(args.begin(), "drawgame");
    app::Options o;
    std::string why = app::ParseOptions(static_cast<int>(args.size()), args.data(), o);
    // Copied out on failure too, and replaces everything the caller's object held before.
    if (out) *out = o;
    return why;
}

// Every "--name" in the text (a name is a lower-case letter, then letters and dashes).
std::set<std::string> OptionNames(const std::string& text) {
    std::set<std::string> names;
    // Checks the bound itself, so the scan may ask about a position past the end of the text.
    auto lower = [&](size_t i) { return i < text.size() && text[i] >= 'a' && text[i] <= 'z'; };
    // A name needs at least two dashes and a letter. Writing the bound as i + 2 < size, not i <
    // size - 2, keeps the unsigned arithmetic from wrapping on texts shorter than that.
    for (size_t i = 0; i + 2 < text.size();) {
        if (text[i] != '-' || text[i + 1] != '-' || !lower(i + 2)) {
            // Moves by one character only, so that "---a" fails at its first dash and still yields
            // "--a" from the second.
            ++i;
            continue;
        }
        // Starts behind the first letter, already checked. For "--size=540x960" the loop stops at
        // '=', and the name kept is "--size".
        size_t end = i + 3;
        while (lower(end) || (end < text.size() && text[end] == '-')) ++end;
        names.insert(text.substr(i, end - i));
        i = end;
    }
    return names;
}

// Each row must be refused with a message naming the option at fault. The numbers sit around the
// limits: 99999999999 is too big for 32 bits, the 24-digit one for 64 bits as well, and seed
// 4294967296 is one above the largest that the next test accepts. "--screenshot --headless" shows
// that an option is not taken as the value of the one before it.
TEST(Options, FaultsNameTheOption) {
    struct Case {
        std::vector<const char*> args;
        std::string option;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "-x"}, "-x"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--frames", "999999999999999999999999"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", ""}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", "--headless"}, "--screenshot"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--headless=yes"}, "--headless"},
        {{"--remote-config"}, "--remote-config"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x8193"}, "--size"},
        {{"--size", "x960"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--shots-every", "10"}, "--shots-every"},
        {{"--shots-every", "10", "--headless"}, "--shots-every"},
        {{"--shots-every", "0", "shots"}, "--shots-every"},
        {{"--shots-every", "dir", "10"}, "--shots-every"},
        {{"--seed", "0"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--autoplay=1"}, "--autoplay"},
        {{"--open-scene"}, "--open-scene"},
        {{"--open-scene", "Nope"}, "--open-scene"},
        {{"--open-scene", "Game"}, "--open-scene"},
        {{"--open-scene", "legacyscreens"}, "--open-scene"},
        {{"--open-scene", "Legacy/../Game"}, "--open-scene"},
        {{"--open-scene", "/tmp/Legacy/Result"}, "--open-scene"},
    };
    for (const Case& c : cases) {
        std::string why = ParseError(c.args);
        // Also catches a line that was wrongly accepted: its message is empty, so the option is
        // not found in it.
        EXPECT_NE(why.find(c.option), std::string::npos) << c.args[0] << " -> " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// Puts nearly all options on one line, so that a value landing in the wrong field shows up.
// "--content=c" uses the joined spelling, the others take their value from the next argument, and
// "--shots-every" takes two, a count and a folder.
TEST(Options, EveryOptionIsStored) {
    app::Options o;
    EXPECT_EQ(ParseError({"--headless",    "--frames",
                          "10000000",      "--screenshot",
                          "a.png",         "--screenshot-default",
                          "--data-dir",    "d",
                          "--content=c",   "--remote-config",
                          "r.json",        "--size",
                          "1080x1920",     "--autoplay",
                          "--seed",        "4294967295",
                          "--shots-every", "30",
                          "shots",         "--open-scene",
                          "Legacy/Result"},
                         &o),
              "");
    EXPECT_EQ(o.openScene, "Legacy/Result");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.shotsEvery, 30);
    EXPECT_EQ(o.shotsDir, "shots");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10000000);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.screenshotDefault);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.remoteConfig, "r.json");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_FALSE(o.help);
    // From here on each call overwrites o as a whole, so checks on the long command line have to
    // stand above this one.
    EXPECT_EQ(ParseError({"-h"}, &o), "");
    EXPECT_TRUE(o.help);
    EXPECT_EQ(ParseError({"--frames=1"}, &o), "");
    EXPECT_EQ(o.frames, 1);
    // Every name the program itself lists must be accepted, so a newly listed scene is covered
    // without touching the test.
    for (const std::string& name : app::DevelopmentScenes()) {
        EXPECT_EQ(ParseError({"--open-scene", name.c_str()}, &o), "") << name;
        EXPECT_EQ(o.openScene, name);
    }
}

// Every option the README names is in the usage, and every usage row is in the README.
TEST(Options, UsageAndReadmeNameTheSameOptions) {
    std::ifstream in(std::string(DRAWGAME_SOURCE_FOLDER) + "/README.md");
    // Ends the test here if the file cannot be opened; otherwise every option would be reported as
    // missing from it.
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string readme = ss.str();
    const std::string usage = app::Usage();
    const std::set<std::string> inReadme = OptionNames(readme), inUsage = OptionNames(usage);
    for (const app::OptionRow& r : app::OptionTable()) {
        EXPECT_TRUE(inUsage.count(r.name)) << r.name;
        EXPECT_TRUE(inReadme.count(r.name)) << r.name << " is missing from README.md";
    }
    // The other direction: any word in the README that looks like "--name" counts, even one
    // belonging to another tool's command, and has to be in the usage as well.
    for (const std::string& o : inReadme) EXPECT_TRUE(inUsage.count(o)) << o << " is named in README.md only";
}

/* The built game as a child process */

struct GameResult {
    // Stays -1 when the child could not be started or waited for.
    int status = -1;  // exit status, or 128 + signal
    std::string out, err;
};

// Starts the built game in a child process and waits for it to end. Output goes to files in a
// temporary folder rather than through pipes, so a child that writes a lot cannot block on a full
// pipe while the parent is still waiting.
GameResult RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    const std::string dir = testing_support::MakeTempDir("app-run");
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        FILE* o = std::freopen(outPath.c_str(), "w", stdout);
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        // _exit leaves at once, without running the exit handlers or flushing the buffers that the
        // child copied from the test program.
        if (!o || !e) _exit(127);
        // Fixes the surroundings of the run: the content folder is given, a data folder set in the
        // caller's shell is dropped, and sound needs no device. The caller's own entries come
        // after these, so they win.
        setenv("DRAWGAME_CONTENT_DIR", DRAWGAME_CONTENT_FOLDER, 1);
        unsetenv("DRAWGAME_DATA_DIR");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // putenv keeps the pointer it is given instead of copying the text, hence the strdup. The
        // copy must not be freed before execv.
        for (const std::string& kv : env) putenv(strdup(kv.c_str()));
        std::vector<char*> argv{const_cast<char*>(DRAWGAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(DRAWGAME_BINARY, argv.data());
        // Reached only if execv failed, since on success it does not return.
        _exit(127);
    }
    GameResult r;
    int st = 0;
    // A child killed by signal 11 gives 139, which a test can tell from an ordinary exit status
    // such as 2.
    if (pid > 0 && waitpid(pid, &st, 0) == pid)
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    // A file that is missing gives an empty string.
    auto slurp = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    // With an error code passed in, a failed clean-up does not throw and the result is still
    // returned.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

// Counts line ends, so a last line without one is left out: "a\nb" gives 1.
int LineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Gives each test a folder of its own, made before it and removed after it, for input files and
// the game's data.
class GameRun : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::MakeTempDir("app"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string p = dir + "/" + name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed to a child process.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string dir;
};

TEST_F(GameRun, BadOptionIsOneLineAndTheUsageWithStatusTwo) {
    GameResult r = RunGame({"--headless", "--frames", "99999999999"});
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the prefix.
    EXPECT_EQ(r.err.rfind("drawgame: --frames ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("usage: drawgame"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// Usage that was asked for goes to standard output with status 0; after a bad option it goes to
// standard error with status 2.
TEST_F(GameRun, HelpListsEveryOption) {
    GameResult r = RunGame({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const app::OptionRow& row : app::OptionTable())
        EXPECT_NE(r.out.find(row.name), std::string::npos) << row.name;
}

TEST_F(GameRun, UnusableRemoteConfigIsRefusedAtStart) {
    // A hundred thousand brackets that never close: the game has to report the depth, not the
    // missing end.
    std::string deep(100000, '[');
    // Each file is unusable in another way, and the reason must say which. /dev/zero never ends,
    // so reading it whole before checking its size would not finish.
    struct Case {
        std::string file;
        std::string reason;
    } cases[] = {
        {dir + "/missing.json", "No such file"},
        {Write("array.json", "[1, 2]"), "not a JSON object"},
        {Write("broken.json", "{\"IS_ON\": "), "parse error"},
        {Write("deep.json", "{\"IS_ON\": " + deep), "nested deeper"},
        {Write("object.json", R"({"IS_ON": "1", "IS_INTERVAL": {"a": 1}})"), "IS_INTERVAL"},
        {Write("null.json", R"({"IS_ON": null})"), "IS_ON"},
        {Write("long.json", "{\"IS_ON\": \"" + std::string(100000, '1') + "\"}"), "IS_ON"},
        {"/dev/zero", "larger than"},
        {dir, "folder"},
    };
    for (const Case& c : cases) {
        GameResult r =
            RunGame({"--headless", "--frames", "1", "--data-dir", dir + "/data", "--remote-config", c.file});
        EXPECT_EQ(r.status, 2) << c.file;
        // Only the first line counts. Without a line end, find gives npos and substr takes the
        // whole text.
        std::string first = r.err.substr(0, r.err.find('\n'));
        EXPECT_NE(first.find("--remote-config " + c.file), std::string::npos) << first;
        EXPECT_NE(first.find(c.reason), std::string::npos) << first;
    }
}

// A development scene opens once start-up has loaded the game (some 700 frames in); an unknown
// one stops the run.
TEST_F(GameRun, OpenSceneOpensADevelopmentSceneAfterStartUp) {
    GameResult bad = RunGame({"--headless", "--frames", "1", "--open-scene", "Legacy/Nope"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("drawgame: --open-scene ", 0), 0u) << bad.err;
    EXPECT_NE(bad.err.find("Legacy/Nope"), std::string::npos) << bad.err;

    // 1200 frames leave room beyond the start-up for the scene to open before the run ends.
    GameResult r = RunGame({"--headless", "--frames", "1200", "--data-dir", dir + "/data", "--open-scene",
                            "Legacy/TreasureBox"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Development scene Legacy/TreasureBox opened"), std::string::npos) << r.out;
}

TEST_F(GameRun, UnusableDataFolderIsOneMessageAndAFailure) {
    // No folder can be made below an ordinary file, whatever rights the user has, so this fails
    // for root too.
    std::string file = Write("plain-file", "x");
    GameResult r = RunGame({"--headless", "--frames", "1", "--data-dir", file + "/data"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(file + "/data"), std::string::npos) << r.err;
}

// One short run covers the paths of a whole run: stale temporaries cleared, a screenshot that
// cannot be written fails the run, and a driver that shows nothing counts as no display.
TEST_F(GameRun, WholeRuns) {
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    // Looks for a process id that nobody uses, going down from 4000000. Signal 0 sends nothing and
    // only tests whether the process exists. ESRCH means it does not, while a process of another
    // user gives EPERM and is passed over.
    pid_t gone = 0;
    for (pid_t p = 4000000; p > 1000 && !gone; p -= 7919)
        if (kill(p, 0) != 0 && errno == ESRCH) gone = p;
    ASSERT_NE(gone, 0);
    // The name carries the id of the process that wrote it, for example prefs.json.tmp4000000_3.
    // With that process gone, the file counts as left over.
    std::string stale = data + "/prefs.json.tmp" + std::to_string(gone) + "_3";
    std::ofstream(stale) << "{";

    GameResult shot = RunGame(
        {"--headless", "--frames", "1", "--data-dir", data, "--screenshot", dir + "/no/such/shot.png"});
    EXPECT_NE(shot.status, 0);
    EXPECT_NE(shot.err.find("shot.png"), std::string::npos) << shot.err;
    // The left-over file is cleared even though the run itself failed.
    EXPECT_FALSE(std::filesystem::exists(stale));

    for (const char* driver : {"dummy", "offscreen"}) {
        // No --headless here: the driver alone has to make the game run that way.
        GameResult r = RunGame({"--frames", "1", "--data-dir", data, "--screenshot", dir + "/shot.png"},
                               {std::string("SDL_VIDEODRIVER=") + driver});
        EXPECT_EQ(r.status, 0) << driver << "\n" << r.err;
        EXPECT_NE(r.err.find("running headless"), std::string::npos) << driver << "\n" << r.err;
        EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png")) << driver;
        // Otherwise the second driver's check would pass on the first one's picture.
        std::filesystem::remove(dir + "/shot.png");
    }
}

}  // namespace
