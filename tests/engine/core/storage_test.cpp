// Resources by path, preferences and atomic files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "support/headless_world.h"

using namespace engine;

namespace {
class StorageTest : public testing_support::HeadlessWorld {
  protected:
    void WriteResource(const std::string& rel, const std::string& text) {
        std::string path = dataDir + "/content/resources/" + rel;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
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
    const Case cases[] = {
        {"Orbisk/BuildSetting", true}, {"text/statics/versions", true}, {"a..b/c", true},
        {"../secret", false},          {"skins/../../etc", false},      {"/etc/passwd", false},
        {"skins\\x", false},           {std::string("a\0b", 3), false}, {"", false},
        {"skins/..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << c.path;
    EXPECT_EQ(Resources::Load<TextAsset>("../x"), nullptr);
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(StorageTest, TypedLoadsFromFilesAndRegistrations) {
    UseContentInDataDir();
    WriteResource("Orbisk/BuildSetting.json", R"({"IS_DEV": true})");
    WriteResource("text/statics/versions.json", "[1]");
    WriteResource("Broken.json", "{not json");
    auto settings = Resources::Load<JsonAsset>("Orbisk/BuildSetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->value["IS_DEV"].get<bool>());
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

    std::ofstream(PrivateFolder::File("prefs.json")) << "garbage{";
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("vol"));
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

TEST_F(StorageTest, AtomicWritesNeverLeaveAHalfFile) {
    // A child rewrites the file in a loop and is killed mid-way; the file always reads whole.
    std::string path = PrivateFolder::File("save.txt");
    std::string big(256 * 1024, 'x');
    ASSERT_TRUE(Files::WriteAtomic(path, "0" + big));
    for (int round = 0; round < 5; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                std::string body = std::to_string(i % 10) + big;
                Files::WriteAtomic(path, body);
            }
        }
        usleep(20000 + round * 7000);
        kill(pid, SIGKILL);
        int status = 0;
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
