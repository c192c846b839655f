// Resources by path, preferences and atomic files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "support/headless_world.h"

using namespace engine;

namespace {
// Checks resources, preferences, files, dates and log size limits against real files in the
// fixture's data folder. Resource tests write below content/resources and then point the content
// root at content. Preference tests use Reload to drop what is in memory, so that later reads show
// what reached the disk. Several tests count Error lines in the captured log, which also proves
// that the other calls in the same test logged none.
class StorageTest : public testing_support::HeadlessWorld {
  protected:
    void WriteResource(const std::string& rel, const std::string& text) {
        std::string path = dataDir + "/content/resources/" + rel;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load looks for it.
        std::ofstream(path) << text;
    }
    void UseContentInDataDir() { Resources::SetContentRoot(dataDir + "/content"); }
};
}  // namespace

TEST_F(StorageTest, UnsafeResourcePathsAreRefused) {
    struct Case {
        std::string path;
        bool safe;
    };
    // Dots are refused only as a whole path segment, so "a..b" passes. The string with a NUL needs
    // its explicit length 3, or it would end after "a".
    const Case cases[] = {
        {"Orbisk/BuildSetting", true}, {"text/statics/versions", true}, {"a..b/c", true},
        {"../secret", false},          {"skins/../../etc", false},      {"/etc/passwd", false},
        {"skins\\x", false},           {std::string("a\0b", 3), false}, {"", false},
        {"skins/..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    EXPECT_EQ(Resources::Load<TextAsset>("../x"), nullptr);
    // The one error comes from the refused Load; the path checks above log nothing.
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(StorageTest, TypedLoadsFromFilesAndRegistrations) {
    UseContentInDataDir();
    WriteResource("Orbisk/BuildSetting.json", R"({"IS_DEV": true})");
    // A .json file can be loaded as plain text too, in which case its content comes back unparsed.
    WriteResource("text/statics/versions.json", "[1]");
    WriteResource("Broken.json", "{not json");
    auto settings = Resources::Load<JsonAsset>("Orbisk/BuildSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->value["IS_DEV"].get<bool>());
    // Compares the pointers, so the second load must return the same asset and not an equal copy.
    EXPECT_EQ(Resources::Load<JsonAsset>("Orbisk/BuildSetting"), settings);  // cached
    auto text = Resources::Load<TextAsset>("text/statics/versions");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "[1]");
    EXPECT_EQ(Resources::Load<TextAsset>("Nope"), nullptr);
    EXPECT_EQ(Resources::Load<JsonAsset>("Broken"), nullptr);

    Resources::RegisterText("mem/hello", "hi");
    EXPECT_EQ(Resources::Load<TextAsset>("mem/hello")->text, "hi");
    bool built = false;
    Resources::RegisterPrefab("Views/Popup", [&]() -> Object* {
        built = true;
        return nullptr;
    });
    auto prefab = Resources::Load<Prefab>("Views/Popup");
    ASSERT_NE(prefab, nullptr);
    prefab->builder()();
    EXPECT_TRUE(built);
    // Only the versions file lies under this folder; "mem/hello" must not be counted.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("text/statics").size(), 1u);
}

TEST_F(StorageTest, PrefsPersistAcrossReloadAndSurviveACorruptFile) {
    Prefs::SetInt("ky_l", 3);
    Prefs::SetFloat("vol", 0.5f);
    Prefs::SetString("name", "그림");
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);  // wrong kind reads as the fallback
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("ky_l"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("vol"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "그림");
    Prefs::DeleteKey("ky_l");
    EXPECT_FALSE(Prefs::HasKey("ky_l"));

    // Overwrites the saved file behind the store's back. The reload must then end up empty and log
    // one error, not keep the old values.
    std::ofstream(PrivateFolder::File("prefs.json")) << "garbage{";
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("vol"));
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(StorageTest, AtomicWritesNeverLeaveAHalfFile) {
    // A child rewrites the file in a loop and is killed mid-way; the file always reads whole.
    std::string path = PrivateFolder::File("save.txt");
    std::string big(256 * 1024, 'x');
    // Puts a whole file in place first, so the check holds even if the child is killed before it
    // finishes a write.
    ASSERT_TRUE(Files::WriteAtomic(path, "0" + big));
    for (int round = 0; round < 5; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this loop, so only the parent goes on to the checks and the test
        // report.
        if (pid == 0) {
            for (int i = 0;; ++i) {
                // The leading digit differs from write to write while the length stays at 262145
                // bytes. The checks below therefore test the size and the characters after the
                // digit.
                std::string body = std::to_string(i % 10) + big;
                Files::WriteAtomic(path, body);
            }
        }
        // The delay grows from 20 to 48 ms over the rounds, so the kill lands at different points
        // of the write loop.
        usleep(20000 + round * 7000);
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can still be writing when the file is
        // read.
        waitpid(pid, &status, 0);
        auto text = Files::ReadAll(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->size(), big.size() + 1);
        EXPECT_EQ(text->substr(1, 16), big.substr(0, 16));
    }
}

TEST_F(StorageTest, DateTimeCalendarAndFormat) {
    DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.ToString(), "2024/02/29 23:59:58");
    EXPECT_EQ(t.AddSeconds(2).ToString(), "2024/03/01 00:00:00");
    // 2025 has no 29 February, so the day is pulled back to 28 instead of running into March.
    EXPECT_EQ(t.AddYears(1).Day(), 28);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime::FromCivil(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ToUnixSeconds(), 0.0);
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExact("2023/01/05 07:08:09", "yyyy/MM/dd HH:mm:ss", parsed));
    EXPECT_EQ(parsed, DateTime::FromCivil(2023, 1, 5, 7, 8, 9));
    EXPECT_FALSE(DateTime::TryParseExact("2023/13/05 07:08:09", "yyyy/MM/dd HH:mm:ss", parsed));
    EXPECT_FALSE(DateTime::TryParseExact("2023/01/05", "yyyy/MM/dd HH:mm:ss", parsed));
    DateTime::SetNowSource([] { return DateTime::FromCivil(2030, 6, 1); });
    EXPECT_EQ(DateTime::Now().Year(), 2030);
}

TEST_F(StorageTest, DateArithmeticSaturatesInsteadOfOverflowing) {
    const double inf = std::numeric_limits<double>::infinity();
    DateTime t = DateTime::FromCivil(2026, 3, 5);
    // One second is 10,000,000 ticks, so 1e12 seconds would be 1e19 ticks, more than an int64_t
    // can hold. The limit has to be applied before the conversion to an integer. NaN leaves the
    // date as it was.
    struct Case {
        double seconds;
        int64_t ticks;
    } cases[] = {{inf, DateTime::MaxValue().ticks},
                 {-inf, 0},
                 {1e12, DateTime::MaxValue().ticks},
                 {-1e30, 0},
                 {NAN, t.ticks}};
    for (const Case& c : cases) EXPECT_EQ(t.AddSeconds(c.seconds).ticks, c.ticks) << c.seconds;
    EXPECT_EQ(t.AddDays(-1e9), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999/12/31 23:59:59");
    // INT64_MIN has no positive counterpart, so subtracting it cannot be done by negating it and
    // adding.
    EXPECT_EQ((t - TimeSpan{INT64_MIN}), DateTime::MaxValue());
    EXPECT_EQ((TimeSpan{INT64_MIN} - TimeSpan{1}).ticks, INT64_MIN);
    EXPECT_EQ(TimeSpan::FromSeconds(-inf).ticks, INT64_MIN);
    EXPECT_EQ(t.AddSeconds(1.5).ticks, t.ticks + 15'000'000);  // ordinary sums are exact
}

TEST_F(StorageTest, PrefsAreWrittenWhenTheyChange) {
    Prefs::SetInt("Firstopen", 1);
    Prefs::SetString("C_V", "1.2");
    Prefs::Reload();  // as a killed run: no Save()
    EXPECT_EQ(Prefs::GetInt("Firstopen"), 1);
    EXPECT_EQ(Prefs::GetString("C_V"), "1.2");
    Prefs::DeleteKey("C_V");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("C_V"));
    // Setting the value it already has writes nothing.
    std::filesystem::remove(PrivateFolder::File("prefs.json"));
    // The store still holds 1 in memory, so this is no change even though the file is gone; a
    // write would have created the file again.
    Prefs::SetInt("Firstopen", 1);
    EXPECT_FALSE(Files::Exists(PrivateFolder::File("prefs.json")));
}

TEST_F(StorageTest, AnUnreadablePrefsFileIsKeptAside) {
    const std::string path = PrivateFolder::File("prefs.json");
    // Text that is not JSON, valid JSON that is not an object, and brackets nested 100000 deep.
    // From the second round on, the missing key "x" also shows that the value set in the round
    // before is dropped.
    for (const std::string& bad : {std::string("garbage{"), std::string("[1]"), std::string(100000, '[')}) {
        // Without this, a copy left by the previous round could be taken for the one this round
        // must make.
        std::filesystem::remove(path + ".corrupt");
        std::ofstream(path) << bad;
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("x"));
        EXPECT_EQ(Files::ReadAll(path + ".corrupt"), bad);
        EXPECT_FALSE(Files::Exists(path));
        Prefs::SetInt("x", 1);
        EXPECT_EQ(Files::ReadAll(path + ".corrupt"), bad);  // the fresh store does not touch it
    }
}

TEST_F(StorageTest, ReadsAreCapped) {
    std::string path = PrivateFolder::File("big.bin");
    ASSERT_TRUE(Files::WriteAtomic(path, std::string(1000, 'x')));
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
    EXPECT_EQ(Files::ReadAll(path, 1000)->size(), 1000u);
    std::string why;
    EXPECT_FALSE(Files::ReadAll(path, 999, &why));
    EXPECT_EQ(why, "larger than 999 bytes");
    // This device never ends and reports no useful size, so checking the file size alone would not
    // stop the read.
    EXPECT_FALSE(Files::ReadAll("/dev/zero", 1 << 20, &why));
    EXPECT_FALSE(Files::ReadAll(dataDir, 1 << 20, &why));
    EXPECT_EQ(why, "is a folder");
    EXPECT_FALSE(Files::ReadAll(dataDir + "/none", 10, &why));
    EXPECT_EQ(why, "No such file or directory");
}

TEST_F(StorageTest, StaleTemporariesOfDeadWritersAreRemoved) {
    pid_t gone = 0;
    // Signal 0 only asks whether the process exists, and ESRCH means that it does not. The search
    // walks down from a high number until it finds a free one.
    for (pid_t p = 4000000; p > 1000 && !gone; p -= 7919)
        if (kill(p, 0) != 0 && errno == ESRCH) gone = p;
    ASSERT_NE(gone, 0);
    std::filesystem::create_directories(dataDir + "/sub");
    const std::string dead = ".tmp" + std::to_string(gone) + "_0";
    // The parent process is running, so a temporary that carries its number may still be in use
    // and is kept.
    const std::string alive = ".tmp" + std::to_string(getppid()) + "_4";
    // The last name carries this process's own number and is removed all the same; the second lies
    // in a subfolder, so the search has to descend.
    const std::vector<std::string> removed = {"prefs.json" + dead, "sub/save" + dead,
                                              "x.png.tmp" + std::to_string(getpid()) + "_9"};
    const std::vector<std::string> kept = {
        "prefs.json" + alive, "notes.tmp", "a.tmp12", "b.tmp1_", "c.tmp_1", ".tmp1_2", "prefs.json"};
    for (const auto& n : removed) std::ofstream(dataDir + "/" + n) << "x";
    for (const auto& n : kept) std::ofstream(dataDir + "/" + n) << "x";
    EXPECT_EQ(Files::RemoveStaleTemporaries(dataDir), 3);
    for (const auto& n : removed) EXPECT_FALSE(Files::Exists(dataDir + "/" + n)) << n;
    for (const auto& n : kept) EXPECT_TRUE(Files::Exists(dataDir + "/" + n)) << n;
}

TEST_F(StorageTest, PrivateFolderProblemsAreTold) {
    EXPECT_EQ(PrivateFolder::Problem(), "");
    std::ofstream(dataDir + "/file") << "x";
    // The parent of this path is a plain file, so the folder cannot be created; below, the path
    // itself is the file.
    PrivateFolder::SetPath(dataDir + "/file/data");
    EXPECT_NE(PrivateFolder::Problem().find("cannot create " + dataDir + "/file/data"), std::string::npos);
    PrivateFolder::SetPath(dataDir + "/file");
    EXPECT_EQ(PrivateFolder::Problem(), dataDir + "/file is not a folder");
    PrivateFolder::SetPath(dataDir);
}

TEST_F(StorageTest, TheCrashLogStaysBounded) {
    const std::string path = PrivateFolder::File("crash.log");
    ASSERT_TRUE(Files::WriteAtomic(path, std::string(900, 'o') + "\n"));  // an earlier run's lines
    {
        // The enclosing block destroys the sink before the files are read back.
        FileSink sink(path, LogLevel::Error, 1000);
        auto line = [](std::string m) {
            LogLine l;
            l.level = LogLevel::Error;
            l.message = std::move(m);
            return l;
        };
        // The earlier 901 bytes and these 1590 come to 2491, more than two files of 1000 can hold,
        // so the oldest lines have to go.
        for (int i = 0; i < 100; ++i) sink.Write(line("line " + std::to_string(i)));
        sink.Write(line(std::string(5000, 'x')));
        sink.Write(line("last"));
    }
    auto now = Files::ReadAll(path), older = Files::ReadAll(path + ".1");
    ASSERT_TRUE(now && older);
    EXPECT_LE(now->size(), 1000u);
    EXPECT_LE(older->size(), 1000u);
    EXPECT_EQ(older->find("ooo"), std::string::npos);  // the earlier run's lines are gone by now
    // 5009 is the length of the whole line before the cut: 8 for "[Error] ", 5000 for the message
    // and 1 for the line break.
    EXPECT_NE(now->find("x... (5009 bytes)\n[Error] last\n"), std::string::npos);  // the long line, cut
}

TEST_F(StorageTest, LongValuesAreCutForLogLines) {
    EXPECT_EQ(Log::Cut("short"), "short");
    EXPECT_EQ(Log::Cut(std::string(300, 'a'), 10), std::string(10, 'a') + "... (300 bytes)");
    // The Korean character takes bytes 3 to 5, so a cut at 3 would split it and moves back to 2.
    EXPECT_EQ(Log::Cut("ab한", 3), "ab... (5 bytes)");  // never inside a character
}
