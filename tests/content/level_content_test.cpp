// The shipped levels: every chapter list is authored, every level of every list passes the level
// check with every template and picture it names made for real, and together the levels use every
// pen of the pen table and every kind of edge.
#include "content/level_content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/content.h"
#include "content/picture_files.h"
#include "engine/audio/audio_module.h"
#include "engine/core/resources.h"
#include "engine/render/render_module.h"
#include "framework/statics/data_base.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_check.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/level/map.h"
#include "gameplay/progress/level_helper.h"
#include "support/headless_world.h"

namespace {
using namespace Script;

std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::RenderModule::Install();
        engine::AudioModule::Install();
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(ReadTable("RemoteConfig_1.json"));
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Pen>(ReadTable("Pen_1.json"));
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(ReadTable("Skin_1.json"));
        content::RegisterAll();
        game = engine::Resources::Load<GameSettings>("Settings/GameSettings");
        ASSERT_NE(game, nullptr);
    }
    // Every chapter of the three lists and the bonus chapter, each once.
    std::vector<std::shared_ptr<ChapterSettings>> Chapters() const {
        std::vector<std::shared_ptr<ChapterSettings>> out;
        for (const auto* list : {&game->chapterList, &game->chapterList_B, &game->chapterList_C})
            for (const auto& c : *list)
                if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        out.push_back(game->bonusLevel);
        return out;
    }
    std::vector<std::shared_ptr<LevelSettings>> Levels() const {
        std::vector<std::shared_ptr<LevelSettings>> out;
        for (const auto& c : Chapters()) {
            for (int l = 1; l <= c->LevelCount(); ++l) out.push_back(c->GetLevelSettings(l));
            if (c->GetSpecialLevelSettings()) out.push_back(c->GetSpecialLevelSettings());
        }
        return out;
    }
    static std::set<std::string> FilesIn(const std::string& folder) {
        std::set<std::string> out;
        for (const auto& e :
             std::filesystem::directory_iterator(engine::Resources::ResourceRoot() + "/" + folder))
            out.insert(folder + "/" + e.path().stem().string());
        return out;
    }
    std::shared_ptr<GameSettings> game;
};

// The settings loaded without a single refusal: the check ran over every level at load.
TEST_F(LevelContentTest, EveryLevelPassesTheCheckAtLoad) {
    EXPECT_TRUE(LevelCheck::IsEnabled());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
    for (const auto& level : Levels())
        EXPECT_EQ(LevelCheck::Check(*level, *game), std::vector<std::string>{}) << level->path;
}

// Three chapters of eight levels and a special level in every flow's list (an empty or unknown
// flow plays list A), a bonus chapter of several levels, distinct keys, and no chapter, level or
// map file that the lists do not reach.
TEST_F(LevelContentTest, EveryFlowHasFullChaptersAndNothingIsLeftOver) {
    for (int flow : {1, 2, 3, 0, 7}) {
        SCOPED_TRACE("flow " + std::to_string(flow));
        game->flow = flow;
        ASSERT_GE(game->ChapterCount(), 3);
        for (int c = 1; c <= game->ChapterCount(); ++c) {
            auto chapter = game->GetChapterSettings(c);
            EXPECT_EQ(chapter->LevelCount(), 8);
            EXPECT_TRUE(chapter->IsSpecialMap());
        }
    }
    game->flow = 2;
    ASSERT_TRUE(LevelDatas::BuildDataFrom(game.get()));
    EXPECT_EQ(LevelDatas::GetLevelCount(1), 9);
    auto bonus = game->GetChapterSettings(GameSettings::BONUS_CHAPTER_CONDITION + 1);
    ASSERT_NE(bonus, nullptr);
    EXPECT_GE(bonus->LevelCount(), 3);
    EXPECT_EQ(bonus->GetSpecialLevelSettings(), nullptr);

    std::set<int> keys;
    std::set<std::string> levelFiles, mapFiles;
    for (const auto& level : Levels()) {
        EXPECT_TRUE(keys.insert(level->key).second) << level->key;
        levelFiles.insert(level->path);
        mapFiles.insert(level->GetMap().Path());
    }
    std::set<std::string> chapterFiles;
    for (const auto& c : Chapters()) chapterFiles.insert(c->path);
    EXPECT_EQ(chapterFiles, FilesIn("Settings/Chapters"));
    EXPECT_EQ(levelFiles, FilesIn("Settings/Levels"));
    EXPECT_EQ(mapFiles, FilesIn("Maps"));
}

// Every template and picture a level names is made: map, notebook, pens (initialised), the
// renderer of each pen, the masked pictures and the pen cards.
TEST_F(LevelContentTest, EveryNamedTemplateAndPictureIsMade) {
    for (const auto& level : Levels()) {
        SCOPED_TRACE(level->path);
        engine::Object* mapCopy = level->GetMap().Instantiate();
        ASSERT_NE(mapCopy, nullptr);
        Map* map = mapCopy->GetComponent<Map>();
        ASSERT_NE(map, nullptr);
        map->Initialize();
        EXPECT_GT(map->TotalDrawinglLength(), 0);
        ASSERT_TRUE(map->resultAudioSource);
        EXPECT_NE(map->resultAudioSource->clip, nullptr);
        EXPECT_NE(level->GetEnvNote().Instantiate(), nullptr);
        for (const auto& group : level->GetUsedPenSettingGroupList())
            for (const auto& entry : group.list) {
                engine::Object* penCopy = entry.Pen.Instantiate();
                ASSERT_NE(penCopy, nullptr) << entry.Pen.Path();
                auto* pen = penCopy->GetComponent<DefaultPen>();
                ASSERT_NE(pen, nullptr);
                pen->Initialize();
                EXPECT_NE(pen->BrushMat()->mainTexture(), nullptr);
                EXPECT_NE(game->GetDrawingSpace(pen->PenType()).Instantiate(), nullptr);
                // The level play names its copies like their templates; the card is found by that name.
                const std::string name = entry.Pen.Path().substr(entry.Pen.Path().rfind('/') + 1);
                if (!level->IsAutoPenSelect()) {
                    EXPECT_NE(content::LoadPicture("Pen/Preview/" + name), nullptr) << name;
                }
            }
        engine::Object::Destroy(mapCopy);
        Step();
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

// A level offers no more pens than its notebook has slots (three in the shipped notebooks).
TEST_F(LevelContentTest, ALevelOffersNoMorePensThanItsNotebookHolds) {
    auto level = std::make_shared<LevelSettings>(*Levels().front());
    const std::vector<UsedPenSettingGroup> groups = level->GetUsedPenSettingGroupList();
    ASSERT_FALSE(groups.empty());
    const std::string tooMany =
        "the level offers 4 pens, but its notebook " + level->GetEnvNote().Path() + " holds 3";
    for (size_t n = 1; n <= 4; ++n) {
        level->usedPenSettingGroupList = std::vector<UsedPenSettingGroup>(n, groups.front());
        const auto reasons = LevelCheck::Check(*level, *game);
        const auto slots = std::count_if(reasons.begin(), reasons.end(), [](const std::string& r) {
            return r.find("pens, but its notebook") != std::string::npos;
        });
        EXPECT_EQ(slots, n == 4 ? 1 : 0) << n << " pens";
        if (n == 4) {
            EXPECT_NE(std::find(reasons.begin(), reasons.end(), tooMany), reasons.end());
        }
    }
}

// Together the levels use every pen of the pen table and every kind of edge: straight and curved
// sections, arcs, full circles, dots and pre-drawn edges.
TEST_F(LevelContentTest, EveryPenAndEveryEdgeKindIsUsed) {
    std::set<std::string> table, used;
    for (const auto* row :
         Orbisk::Statics::DataBase::GetValues<Orbisk::Statics::Pen>(Orbisk::Statics::DataBase::TYPE_BY::ID))
        if (!row->path.empty()) table.insert(row->path);
    std::map<std::string, int> kinds;
    for (const auto& level : Levels()) {
        for (const auto& group : level->GetUsedPenSettingGroupList())
            for (const auto& entry : group.list) used.insert(entry.Pen.Path());
        const Map* map = level->GetMap().Peek<Map>();
        ASSERT_NE(map, nullptr);
        if (map->preDrawingCount > 0) ++kinds["pre-drawn"];
        for (const auto& e : map->edgeList) {
            const SplineCurve* curve = map->curveList[e.CurveIndex].get();
            if (e.UseRotate)
                ++kinds[e.StartAngle == e.EndAngle ? "full circle" : "arc"];
            else if (e.StartPointNumber == e.EndPointNumber)
                ++kinds["dot"];
            else
                ++kinds[curve->type == SplineCurve::Type::Linear ? "straight" : "curve"];
        }
    }
    EXPECT_EQ(used, table);
    for (const char* kind : {"straight", "curve", "arc", "full circle", "dot", "pre-drawn"})
        EXPECT_GT(kinds[kind], 0) << kind;
}

// Within a chapter, a level has at least as many edges to draw as the one before it.
TEST_F(LevelContentTest, DifficultyRisesThroughEachChapter) {
    for (const auto& chapter : game->chapterList) {
        SCOPED_TRACE(chapter->path);
        int before = 0;
        for (int l = 1; l <= chapter->LevelCount(); ++l) {
            const Map* map = chapter->GetLevelSettings(l)->GetMap().Peek<Map>();
            const int toDraw = static_cast<int>(map->edgeList.size()) - map->preDrawingCount;
            EXPECT_GE(toDraw, before) << "level " << l;
            before = toDraw;
        }
    }
}

}  // namespace
