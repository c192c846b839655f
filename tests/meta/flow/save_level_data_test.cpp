// The clear and its capture image: written only when the clear was stored, kept when a replay
// has fewer stars or the clear file cannot be written, named by the encoded level key.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files.h"
#include "flow_fixture.h"
#include "framework/profile/extension_method.h"
#include "gameplay/progress/level_helper.h"
#include "meta/gallery/config.h"

namespace flow_test {
namespace {

class SaveLevelDataTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        MakeSettings(1, 4);
        Build();
        Play(1, 2, 2);
    }
    void Play(int chapter, int level, double stars) {
        gm->_chapter = chapter;
        gm->_level = level;
        gm->starCount = stars;
        gm->levelSettings = settings->GetChapterSettings(chapter)->GetLevelSettings(level);
    }
    // A capture of one colour.
    static std::shared_ptr<engine::Texture> Capture(uint8_t shade) {
        auto t =
            std::make_shared<engine::Texture>(Script::Config::CAPTURE_WIDTH, Script::Config::CAPTURE_HEIGHT);
        t->Fill(engine::Color32(shade, shade, shade, 255));
        t->Apply();
        return t;
    }
    // The shade of the stored capture of a level key, -1 when there is none.
    static int StoredShade(int levelKey) {
        auto bytes = engine::Files::ReadAll(Script::Config::GetLevelCapturePath(levelKey));
        if (!bytes) return -1;
        engine::Texture t;
        if (!t.LoadImage(*bytes)) return -2;
        EXPECT_EQ(t.width(), 407);
        EXPECT_EQ(t.height(), 512);
        return t.GetPixel32(200, 300).r;
    }
    std::string ClearFile() const {
        return engine::Files::Join(dataDir,
                                   Orbisk::Core::ExtensionMethod::EncodeToBase64("ClearLevelDataGroup"));
    }
};

TEST_F(SaveLevelDataTest, ReplaysReplaceTheCaptureOnlyWithAsManyStarsOrMore) {
    struct Step {
        double stars;
        uint8_t shade;
        int stored;  // the shade on disk afterwards
        double record;
    };
    const Step steps[] = {{2, 10, 10, 2}, {1.5, 20, 10, 2}, {2, 30, 30, 2}, {3, 40, 40, 3}, {0, 50, 40, 3}};
    for (const Step& s : steps) {
        Play(1, 2, s.stars);
        director->SaveLevelData(Capture(s.shade));
        EXPECT_EQ(StoredShade(102), s.stored) << s.stars;
        ASSERT_NE(Script::Helper::LevelHelper::GetClearData(1, 2), nullptr);
        EXPECT_EQ(Script::Helper::LevelHelper::GetClearData(1, 2)->StarCount, s.record);
        EXPECT_NE(result->capture->texture(), nullptr);  // the result shows it either way
    }
    EXPECT_TRUE(log->Contains("[SaveLevelData] End. failed to add clear. levelKey: 102"));
}

TEST_F(SaveLevelDataTest, AFailedSaveOfTheClearWritesNoCapture) {
    std::filesystem::create_directory(ClearFile());  // the clear file cannot be replaced
    director->SaveLevelData(Capture(10));
    EXPECT_EQ(StoredShade(102), -1);
    EXPECT_TRUE(log->Contains("[SaveLevelData] End. failed to add clear. levelKey: 102"));

    std::filesystem::remove_all(ClearFile());
    director->SaveLevelData(Capture(20));
    EXPECT_EQ(StoredShade(102), 20);
    EXPECT_TRUE(log->Contains("[SaveLevelData] End."));
}

TEST_F(SaveLevelDataTest, MissingPiecesEndWithTheirLogLines) {
    director->SaveLevelData(nullptr);  // the clear is stored, there is nothing to write
    EXPECT_TRUE(log->Contains("[SaveLevelData] End. null == _tex"));
    EXPECT_TRUE(Script::Helper::LevelHelper::HasClearData(1, 2));
    gm->levelSettings = nullptr;
    director->SaveLevelData(Capture(1));
    EXPECT_TRUE(log->Contains("[SaveLevelData] End. null == levelSettings"));
    director->panelResult = nullptr;
    director->SaveLevelData(Capture(1));
    EXPECT_TRUE(log->Contains("[SaveLevelData] End.  null == panelResult"));
    EXPECT_TRUE(log->Contains("[SaveLevelData] Begin. chapter: 1,  level: 2,  starCount: 2,  AB: "));
}

TEST_F(SaveLevelDataTest, CaptureNamesAreTheEncodedLevelKeys) {
    EXPECT_EQ(Script::Config::GetLevelCaptureName(101), "MQAwADEA");
    EXPECT_EQ(Script::Config::GetLevelCaptureName(10001), "MQAwADAAMAAxAA==");
    EXPECT_EQ(Script::Config::GetLevelCapturePath(101), engine::Files::Join(dataDir, "MQAwADEA"));
}

}  // namespace
}  // namespace flow_test
