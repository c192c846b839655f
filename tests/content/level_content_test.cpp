// The shipped level settings and maps load, agree with each other and with the static tables.
#include "content/level_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/resources.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/level/map.h"
#include "gameplay/progress/level_helper.h"
#include "support/headless_world.h"

namespace {
using namespace Script;

class LevelContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        content::RegisterLevelContent();
        game = engine::Resources::Load<GameSettings>("Settings/GameSettings");
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override {
        Helper::LevelHelper::SetCatalogue(nullptr);
        HeadlessWorld::TearDown();
    }
    // Every level of every flow's list and the bonus chapter.
    std::vector<std::shared_ptr<LevelSettings>> AllLevels() const {
        std::vector<std::shared_ptr<ChapterSettings>> chapters = game->chapterList;
        chapters.insert(chapters.end(), game->chapterList_B.begin(), game->chapterList_B.end());
        chapters.insert(chapters.end(), game->chapterList_C.begin(), game->chapterList_C.end());
        chapters.push_back(game->bonusLevel);
        std::vector<std::shared_ptr<LevelSettings>> out;
        for (auto& c : chapters) {
            if (!c) continue;
            for (int l = 1; l <= c->LevelCount(); ++l) out.push_back(c->GetLevelSettings(l));
            if (c->GetSpecialLevelSettings()) out.push_back(c->GetSpecialLevelSettings());
        }
        return out;
    }
    std::shared_ptr<GameSettings> game;
};

TEST_F(LevelContentTest, CatalogueOfTheDefaultFlow) {
    EXPECT_EQ(game->flow, 2);
    ASSERT_TRUE(LevelDatas::BuildDataFrom(game.get()));
    EXPECT_EQ(Helper::LevelHelper::ChapterCount(), 1);
    EXPECT_EQ(*LevelDatas::GetLevelKeyListFromChapter(1), (std::vector<int>{101, 102, 103, 104, 109}));
    EXPECT_TRUE(game->GetChapterSettings(1)->IsSpecialMap());
    EXPECT_EQ(game->GetLevelKey(10001, 1), 10001);
    ASSERT_EQ(game->judgeInfoList.size(), 4u);
    for (size_t i = 1; i < game->judgeInfoList.size(); ++i)
        EXPECT_GT(game->judgeInfoList[i].Distance, game->judgeInfoList[i - 1].Distance);
}

TEST_F(LevelContentTest, EveryLevelHasAKeyAWorkingMapAndKnownPens) {
    std::ifstream penFile(engine::Resources::ResourceRoot() + "/text/statics/Pen_1.json");
    ASSERT_TRUE(penFile.good());
    std::set<std::string> penPaths;
    for (const auto& row : nlohmann::json::parse(penFile))
        if (!row.value("path", std::string()).empty()) penPaths.insert(row["path"].get<std::string>());
    // Stand-ins for the pen templates, which the pens' own content registers.
    for (const auto& path : penPaths)
        engine::Resources::RegisterPrefab(path, [path] { return engine::Object::Create(path); });
    std::set<std::string> drawingSpaces;
    for (const auto& t : game->drawingSpaceList) drawingSpaces.insert(t.Path());

    std::set<int> keys;
    for (const auto& level : AllLevels()) {
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE("level " + std::to_string(level->Key()));
        EXPECT_NE(level->Key(), -1);
        keys.insert(level->Key());
        EXPECT_GT(level->DrawingSpeed(), 0);

        engine::Object* copy = level->GetMap().Instantiate();
        ASSERT_NE(copy, nullptr);
        Map* map = copy->GetComponent<Map>();
        ASSERT_NE(map, nullptr);
        map->Initialize();
        EXPECT_LT(map->PreDrawnCount(), static_cast<int>(map->EdgeList().size()));
        EXPECT_EQ(map->decoParticleList.size(), map->EdgeList().size() - map->PreDrawnCount());
        EXPECT_GT(map->TotalLength(), 0);
        for (const auto& e : map->EdgeList()) {
            EXPECT_TRUE(e.IsValid());
            EXPECT_LE(e.EndPointNumber, e.curve->PointCount());
            if (e.UseRotate)
                EXPECT_EQ(e.curve->PointCount(), 1);  // the arc's centre is the curve's first point
            else
                EXPECT_GT(e.Length(), 0);
        }
        auto pens = level->GetFirstMenualUsedPenList();
        ASSERT_TRUE(pens.has_value());
        EXPECT_FALSE(pens->empty());
        for (const auto& group : level->GetUsedPenSettingGroupList())
            for (const auto& entry : group.list) {
                EXPECT_TRUE(penPaths.count(entry.Pen.Path())) << entry.Pen.Path();
                const std::string type = entry.Pen.Path().substr(5, entry.Pen.Path().size() - 8);
                EXPECT_TRUE(drawingSpaces.count("DrawingSpaces/DrawingSpace_" + type)) << type;
            }
    }
    EXPECT_EQ(keys.size(), 6u);  // distinct
}

}  // namespace
