// The level check: each kind of broken content is refused with its reason, refused levels leave
// their chapters (and empty chapters their lists), and loading the game settings runs it.
#include "gameplay/level/level_check.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "framework/statics/data_base.h"
#include "framework/statics/pen.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/map.h"
#include "gameplay/level/settings_loader.h"
#include "json_content.h"
#include "support/headless_world.h"

namespace {
using namespace Script;

// A map of one two-point curve and the given edges (curve, from, to).
void RegisterMap(const std::string& path, int preDrawn, std::vector<std::array<int, 3>> edges) {
    // The lambda runs later, when the template is made, so it holds copies of its arguments;
    // references to them would dangle once RegisterMap returns.
    engine::Resources::RegisterPrefab(path, [=] {
        auto* root = engine::Object::Create("Map");
        auto* map = root->AddComponent<Map>();
        auto* curve = engine::Object::Create("Curve", root->transform())->AddComponent<SplineCurve>();
        // Point numbers count from 1, so 1 and 2 are the valid ones and 3 is already off the end.
        curve->points = {{0, 0, 0}, {1, 0, 0}};
        map->curveList.push_back(curve);
        map->preDrawingCount = preDrawn;
        for (const auto& e : edges) {
            Map::Edge edge;
            edge.CurveIndex = e[0];
            edge.StartPointNumber = e[1];
            edge.EndPointNumber = e[2];
            map->edgeList.push_back(edge);
        }
        return root;
    });
}

// Gives each test a freshly reset check, a pen table with two pens, and templates for the map,
// pens and notebook that GoodLevel names, so the cases start from content that passes.
class LevelCheckTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // LevelCheck and DataBase are reached by static calls and keep their state outside the
        // fixture, so both are reset here and again in TearDown; otherwise added rules, the
        // enabled switch or pen rows could leak into the next test.
        LevelCheck::ResetForTests();
        Orbisk::Statics::DataBase::Reset();
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Pen>(
            R"([{"id":"int","key":"string","path":"string"},{"id":1,"key":"A","path":"Pens/A"},)"
            R"({"id":2,"key":"B","path":"Pens/B"}])");
        // Two edges, the first already drawn, which leaves one for the player.
        RegisterMap("Maps/Good", 1, {{0, 1, 2}, {0, 2, 1}});
        // Pens/Other has a template but no row in the pen table, so it exists and can still be
        // refused.
        for (const char* path : {"Pens/A", "Pens/B", "Pens/Other", "Envs/Note"})
            engine::Resources::RegisterPrefab(path, [path] { return engine::Object::Create(path); });
    }
    void TearDown() override {
        LevelCheck::ResetForTests();
        Orbisk::Statics::DataBase::Reset();
        HeadlessWorld::TearDown();
    }

    // A level that passes every check; the cases break one thing each.
    static std::shared_ptr<LevelSettings> GoodLevel(int key) {
        // Each call makes a new level, so a case can alter its own without touching another's.
        auto l = std::make_shared<LevelSettings>();
        l->key = key;
        l->path = "Levels/L" + std::to_string(key);
        l->originMap = ObjectTemplate("Maps/Good");
        l->originEnv = ObjectTemplate("Envs/Note");
        UsedPenSettingGroup group;
        group.list = {{0, ObjectTemplate("Pens/A")}, {1, ObjectTemplate("Pens/B")}};
        l->usedPenSettingGroupList = std::vector<UsedPenSettingGroup>{group};
        return l;
    }
    static std::shared_ptr<ChapterSettings> ChapterOf(const std::string& path,
                                                      std::vector<std::shared_ptr<LevelSettings>> levels) {
        auto c = std::make_shared<ChapterSettings>();
        c->path = path;
        c->levelList = levels;
        // A null level stands for one that did not load: its path still goes into levelPaths at
        // the same position, which is where the check can find a name for its message.
        for (auto& l : levels) c->levelPaths.push_back(l ? l->path : "Levels/Gone");
        return c;
    }
    GameSettings game;
};

TEST_F(LevelCheckTest, EachBrokenPartIsRefusedWithItsReason) {
    EXPECT_TRUE(LevelCheck::Check(*GoodLevel(1), game).empty());

    RegisterMap("Maps/AllPreDrawn", 2, {{0, 1, 2}, {0, 2, 1}});
    // Edges count from 0, so the second one, on curve 5, is reported as edge 1.
    RegisterMap("Maps/LostCurve", 0, {{0, 1, 2}, {5, 1, 2}});
    RegisterMap("Maps/LostPoint", 0, {{0, 1, 3}});
    // The template is registered but gives null, so it passes as existing and fails when it is
    // made.
    engine::Resources::RegisterPrefab("Maps/Unmade", []() -> engine::Object* { return nullptr; });
    struct Case {
        const char* name;
        std::function<void(LevelSettings&)> breakIt;
        std::string reason;
    };
    // Wraps the pens in a single group, which is why the reasons below name pen group 0.
    auto pens = [](std::vector<UsedPenSettings> list) {
        UsedPenSettingGroup g;
        g.list = std::move(list);
        return std::vector<UsedPenSettingGroup>{g};
    };
    const Case cases[] = {
        {"no key", [](LevelSettings& l) { l.key = -1; }, "the level has no key"},
        {"no map file", [](LevelSettings& l) { l.originMap = ObjectTemplate("Maps/Missing"); },
         "the map template Maps/Missing does not exist"},
        {"map not made", [](LevelSettings& l) { l.originMap = ObjectTemplate("Maps/Unmade"); },
         "the map template Maps/Unmade cannot be made"},
        {"no player edges", [](LevelSettings& l) { l.originMap = ObjectTemplate("Maps/AllPreDrawn"); },
         "the map has no player edges"},
        {"missing curve", [](LevelSettings& l) { l.originMap = ObjectTemplate("Maps/LostCurve"); },
         "edge 1 is on curve 5, which does not exist"},
        {"missing point", [](LevelSettings& l) { l.originMap = ObjectTemplate("Maps/LostPoint"); },
         "edge 0 names point 3 of curve 0, which has 2"},
        {"no notebook", [](LevelSettings& l) { l.originEnv = ObjectTemplate("Envs/Missing"); },
         "the notebook template Envs/Missing does not exist"},
        {"no pens", [](LevelSettings& l) { l.usedPenSettingGroupList.reset(); }, "the level offers no pen"},
        {"missing pen",
         [&](LevelSettings& l) {
             l.usedPenSettingGroupList = pens({{0, ObjectTemplate("Pens/Gone")}});
         },
         "the pen template Pens/Gone does not exist"},
        {"pen outside the table",
         [&](LevelSettings& l) {
             l.usedPenSettingGroupList = pens({{0, ObjectTemplate("Pens/Other")}});
         },
         "Pens/Other is not in the pen table"},
        {"no pen for the first player edge",
         [&](LevelSettings& l) {
             // The only pen starts at edge index 2, past both edges of Maps/Good, so none is in
             // hand when the player begins.
             l.usedPenSettingGroupList = pens({{2, ObjectTemplate("Pens/A")}});
         },
         "pen group 0 has no pen for the first player edge"},
        {"pens out of order",
         [&](LevelSettings& l) {
             // Index 2 after 3 breaks the order; beginning at 0 keeps the first-edge rule quiet,
             // so just this reason appears.
             l.usedPenSettingGroupList = pens({{0, ObjectTemplate("Pens/A")},
                                               {3, ObjectTemplate("Pens/B")},
                                               {2, ObjectTemplate("Pens/A")}});
         },
         "pen group 0 changes pens out of edge order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = GoodLevel(1);
        c.breakIt(*level);
        // The whole list is compared, so a case also fails when its fault sets off a second
        // reason.
        EXPECT_EQ(LevelCheck::Check(*level, game), std::vector<std::string>{c.reason});
    }
}

TEST_F(LevelCheckTest, AddedRulesRunWithTheirOwnReasons) {
    // A rule appends to the list rather than returning a verdict: key 1 adds nothing and the level
    // still passes, while key 7 gives exactly one reason.
    LevelCheck::AddRule("speed",
                        [](const LevelSettings& l, const GameSettings&, std::vector<std::string>& r) {
                            if (l.key == 7) r.push_back("too fast");
                        });
    EXPECT_TRUE(LevelCheck::Check(*GoodLevel(1), game).empty());
    EXPECT_EQ(LevelCheck::Check(*GoodLevel(7), game), std::vector<std::string>{"too fast"});
}

// Refused levels leave their chapters; a chapter left empty leaves its lists; a key used twice
// keeps the first level that has it. Each reason is an error line naming the file.
TEST_F(LevelCheckTest, ApplyLeavesOutWhatCannotBePlayed) {
    RegisterMap("Maps/AllPreDrawn", 2, {{0, 1, 2}, {0, 2, 1}});
    auto bad = GoodLevel(3);
    bad->originMap = ObjectTemplate("Maps/AllPreDrawn");
    auto twin = GoodLevel(1);
    twin->path = "Levels/Twin";
    // Five entries: a good level, one with no player edges, a missing one, a second level with key
    // 1, and another good one. Only keys 1 and 2 should remain, in that order.
    auto first = ChapterOf("Chapters/One", {GoodLevel(1), bad, nullptr, twin, GoodLevel(2)});
    first->specialLevel = GoodLevel(9);
    // The same bad level is the only one here, so this chapter ends up empty and must leave both
    // lists that hold it.
    auto second = ChapterOf("Chapters/Two", {bad});
    auto bonus = ChapterOf("Chapters/Bonus", {GoodLevel(10001)});
    game.path = "Game";
    game.chapterList = {first, second};
    game.chapterList_C = {second};
    game.bonusLevel = bonus;

    // The missing level is not counted, and the shared bad level counts once though two chapters
    // list it.
    EXPECT_EQ(LevelCheck::Apply(game), 2);  // the one with no player edges and the twin
    ASSERT_EQ(game.chapterList.size(), 1u);
    ASSERT_EQ(first->LevelCount(), 2);
    EXPECT_EQ(first->GetLevelSettings(1)->key, 1);
    EXPECT_EQ(first->GetLevelSettings(2)->key, 2);
    EXPECT_EQ(first->GetLevelSettings(3)->key, 9);  // the special level follows the kept ones
    // levelPaths is trimmed in step with levelList, from five names to two, so the positions still
    // match.
    EXPECT_EQ(first->levelPaths, (std::vector<std::string>{"Levels/L1", "Levels/L2"}));
    EXPECT_TRUE(game.chapterList_C.empty());
    game.flow = 3;
    EXPECT_EQ(game.GetChapterSettings(1), first);  // list C fell back to list A
    EXPECT_EQ(game.bonusLevel, bonus);

    EXPECT_TRUE(log->Contains("[LevelCheck] Levels/L3.json: the map has no player edges"));
    EXPECT_TRUE(log->Contains("[LevelCheck] Chapters/One.json: level Levels/Gone does not exist"));
    EXPECT_TRUE(log->Contains("[LevelCheck] Levels/Twin.json: its key 1 is also the key of Levels/L1.json"));
    EXPECT_TRUE(
        log->Contains("[LevelCheck] Game.json: Chapters/Two.json has no level to play and is left out"));
}

// Loading the game settings runs the check once it is on; without it nothing is refused.
TEST_F(LevelCheckTest, LoadingTheGameSettingsRefusesBrokenLevels) {
    SettingsLoader::Register();
    // Must live until the last Load, since its destructor puts the old content root back.
    const level_testing::JsonContent content(dataDir);
    auto write = [&](const std::string& path, const std::string& text) { content.Write(path, text); };
    write("T/Game", R"({"chapterList": ["T/Chapter"]})");
    write("T/Chapter", R"({"levelList": ["T/Good", "T/NoMap"]})");
    const std::string level =
        R"({"key": KEY, "originMap": "MAP", "originEnv": "Envs/Note",
            "usedPenSettingGroupList": [{"list": [{"EdgeIndex": 0, "Pen": "Pens/A"}]}]})";
    // The search is case-sensitive, so it skips the lowercase key and the Map in originMap and
    // hits the capital placeholders.
    auto levelWith = [&](const std::string& key, const std::string& map) {
        std::string s = level;
        s.replace(s.find("KEY"), 3, key);
        s.replace(s.find("MAP"), 3, map);
        return s;
    };
    write("T/Good", levelWith("1", "Maps/Good"));
    write("T/NoMap", levelWith("2", "Maps/Nowhere"));

    // The check is not enabled yet, so the level with the missing map still counts.
    EXPECT_EQ(engine::Resources::Load<GameSettings>("T/Game")->GetChapterSettings(1)->LevelCount(), 2);
    engine::Resources::Reset();  // forget the loaded copies and templates
    SettingsLoader::Register();
    // The reset dropped the templates too, so what T/Good needs is registered again; Pens/B is
    // left out because no level here uses it.
    RegisterMap("Maps/Good", 1, {{0, 1, 2}, {0, 2, 1}});
    for (const char* path : {"Pens/A", "Envs/Note"})
        engine::Resources::RegisterPrefab(path, [path] { return engine::Object::Create(path); });
    // Has to come before Load, because the check runs as part of loading.
    LevelCheck::Enable();
    auto game = engine::Resources::Load<GameSettings>("T/Game");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetChapterSettings(1)->LevelCount(), 1);
    EXPECT_EQ(game->GetLevelKey(1, 1), 1);
    EXPECT_TRUE(log->Contains("[LevelCheck] T/NoMap.json: the map template Maps/Nowhere does not exist"));
}

}  // namespace
