/*
 * Checks the level settings data on hand-built objects first and on JSON files last. Small helpers
 * make levels whose keys encode list, chapter and position, so a lookup that lands in the wrong
 * place shows up as a wrong number. Prefab factories registered under paths stand in for pens and
 * maps, and settings reach them through templates. The tests follow a level from chapter list to
 * level to key, then into the flat key table that the progress helper reads, and also cover the
 * remote flow switch, pen selection and template peeking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/level/map.h"
#include "gameplay/level/pen_typed.h"
#include "gameplay/level/settings_loader.h"
#include "gameplay/progress/level_helper.h"
#include "json_content.h"
#include "support/headless_world.h"

namespace {
using namespace Script;
using Helper::LevelHelper;

// A pen-typed component standing in for a pen or drawing-space template.
class FakePen : public engine::Behaviour, public IPenTyped {
  public:
    ENGINE_CLONEABLE(FakePen)
    DrawingPenType type = DrawingPenType::Unknown;
    // Lets a test tell an instance that was only peeked at (0) from one that was really started
    // (1).
    int awakes = 0;
    void Awake() override { ++awakes; }
    DrawingPenType PenType() const override { return type; }
};

std::shared_ptr<LevelSettings> Level(int key) {
    auto l = std::make_shared<LevelSettings>();
    l->key = key;
    return l;
}

// Chapter c of a list tagged `tag` holds levels tag*1000 + c*10 + 1 .. + n.
std::shared_ptr<ChapterSettings> Chapter(int tag, int c, int n, bool special = false) {
    auto ch = std::make_shared<ChapterSettings>();
    // The list is optional, and the lookups treat an empty list and a missing one differently, so
    // even n = 0 must leave a present, empty list here.
    ch->levelList.emplace();
    // Chapter(2, 4, 4) yields keys 2041 to 2044. Keep n at 8 or less when a special level is
    // wanted, because the special key takes the digit 9, and below 10 in any case, or the keys run
    // into the next chapter's.
    for (int i = 1; i <= n; ++i) ch->levelList->push_back(Level(tag * 1000 + c * 10 + i));
    if (special) {
        ch->specialLevel = Level(tag * 1000 + c * 10 + 9);
        ch->specialLevel->isSpecial = true;
    }
    return ch;
}

ObjectTemplate PenTemplate(const std::string& path, DrawingPenType type) {
    // The factory outlives this call, so it captures path and type by value; a reference capture
    // would dangle by the time a template builds its object.
    engine::Resources::RegisterPrefab(path, [type, path] {
        auto* o = engine::Object::Create(path);
        o->AddComponent<FakePen>()->type = type;
        return o;
    });
    return ObjectTemplate(path);
}

ObjectTemplate MapTemplate(const std::string& path, int preDrawingCount) {
    // The count set here is the number of edges drawn before the player's turn, which makes it the
    // index of the first player edge in the pen selection test.
    engine::Resources::RegisterPrefab(path, [preDrawingCount] {
        auto* o = engine::Object::Create("Map");
        o->AddComponent<Map>()->preDrawingCount = preDrawingCount;
        return o;
    });
    return ObjectTemplate(path);
}

class LevelSettingsTest : public testing_support::HeadlessWorld {
  protected:
    void TearDown() override { HeadlessWorld::TearDown(); }
    static void Remote(const std::string& rows) {
        // The array opens with a row of column types and the given text is appended as it stands,
        // so each row passed in must start with its own comma.
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(R"([{"id":"int","key":"string"})" +
                                                                        rows + "]");
    }
};

TEST_F(LevelSettingsTest, ChapterLookupFollowsTheFlowAndWraps) {
    GameSettings g;
    for (int c = 1; c <= 3; ++c) g.chapterList.push_back(Chapter(1, c, 8));
    for (int c = 1; c <= 6; ++c) g.chapterList_B.push_back(Chapter(2, c, 8));
    g.chapterList_C.push_back(Chapter(3, 1, 8));
    // Its first key is 9 * 1000 + 0 * 10 + 1 = 9001. Chapter numbers 10000 and 10001 both reach
    // this chapter in the table below, whatever the flow.
    g.bonusLevel = Chapter(9, 0, 4);
    struct Case {
        int flow, chapter, wantFirstKey;  // -1: none
    } cases[] = {
        {2, 1, 2011},     {2, 6, 2061}, {2, 7, 2011}, {2, 0, -1},   {2, -4, -1},  {2, -5, 2011},
        {2, 10000, 9001}, {3, 5, 3011}, {3, 0, 3011}, {1, 4, 1011}, {0, 2, 1021}, {7, 10001, 9001},
    };
    // The expected keys follow (chapter - 1) % count with C++'s remainder, which keeps the sign.
    // With six chapters, 7 gives index 0 and wraps to 2011; 0 gives -1 and -4 gives -5, so there
    // is no chapter; -5 gives -6 % 6 = 0 and finds the first one again. With the single chapter of
    // list C every remainder is 0, so even chapter 0 is found.
    for (const auto& k : cases) {
        SCOPED_TRACE("flow " + std::to_string(k.flow) + " chapter " + std::to_string(k.chapter));
        g.flow = k.flow;
        auto ch = g.GetChapterSettings(k.chapter);
        EXPECT_EQ(ch ? ch->GetLevelSettings(1)->key : -1, k.wantFirstKey);
    }
    g.flow = 2;
    EXPECT_EQ(g.ChapterCount(), 6);
    g.flow = 3;
    EXPECT_EQ(g.ChapterCount(), 1);
    // An empty list falls back to list A; only without list A there is none.
    g.chapterList_C.clear();
    // The flow is still 3 here, so both the count and the lookup must switch to list A together.
    EXPECT_EQ(g.ChapterCount(), 3);
    EXPECT_EQ(g.GetChapterSettings(2)->GetLevelSettings(1)->key, 1021);
    g.chapterList.clear();
    EXPECT_EQ(g.ChapterCount(), 0);
    EXPECT_EQ(g.GetChapterSettings(1), nullptr);
}

TEST_F(LevelSettingsTest, LevelLookupReachesTheSpecialLevelAndWraps) {
    auto withSpecial = Chapter(1, 1, 8, true);
    auto plain = Chapter(1, 1, 8);
    struct Case {
        int level, withSpecial, plain;  // keys, -1 for none
    } cases[] = {
        {1, 1011, 1011},  {8, 1018, 1018}, {9, 1019, -1}, {10, 1012, 1012},
        {17, 1011, 1011}, {0, -1, -1},     {-3, -1, -1},
    };
    // With eight normal levels, number 9 is the special slot: it gives the special level or
    // nothing, and never wraps. Past it the list repeats by (level - 1) % 8, so 10 gives index 1
    // (key 1012) and 17 gives index 0 (key 1011).
    for (const auto& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        auto a = withSpecial->GetLevelSettings(k.level);
        auto b = plain->GetLevelSettings(k.level);
        EXPECT_EQ(a ? a->key : -1, k.withSpecial);
        EXPECT_EQ(b ? b->key : -1, k.plain);
    }
    EXPECT_TRUE(withSpecial->IsSpecialMap());
    EXPECT_FALSE(plain->IsSpecialMap());

    ChapterSettings onlySpecial;  // an empty list: level 1 is the special level
    onlySpecial.levelList.emplace();
    onlySpecial.specialLevel = Level(77);
    EXPECT_EQ(onlySpecial.GetLevelSettings(1)->key, 77);
    // There is no normal level to wrap onto, so a number past the special slot yields null.
    EXPECT_EQ(onlySpecial.GetLevelSettings(2), nullptr);
    EXPECT_EQ(onlySpecial.GetLevelSettings(0), nullptr);
    onlySpecial.levelList.reset();  // a missing list gives nothing at all
    EXPECT_EQ(onlySpecial.GetLevelSettings(1), nullptr);
    EXPECT_EQ(onlySpecial.LevelCount(), 0);
}

TEST_F(LevelSettingsTest, CatalogueRowsHoldKeysSpecialLastAndMissingAsMinusOne) {
    GameSettings g;
    g.flow = 2;
    g.chapterList_B = {Chapter(2, 1, 8, true), Chapter(2, 2, 8), nullptr, Chapter(2, 4, 4)};
    (*g.chapterList_B[3]->levelList)[2] = nullptr;  // level 3 of chapter 4 is missing
    ASSERT_TRUE(LevelDatas::BuildDataFrom(&g));

    // The null third chapter still takes up a row, which keeps the numbers of later chapters
    // unchanged.
    EXPECT_EQ(LevelDatas::ChapterCount(), 4);
    EXPECT_EQ(LevelDatas::GetLevelCount(1), 9);
    EXPECT_EQ(LevelDatas::GetLevelKeyFromChapterLevel(1, 9), 2019);
    EXPECT_EQ(LevelDatas::GetLevelCount(2), 8);
    EXPECT_EQ(LevelDatas::GetLevelCount(3), -1);
    EXPECT_EQ(LevelDatas::GetLevelKeyListFromChapter(3), nullptr);
    EXPECT_EQ(LevelDatas::GetLevelKeyFromChapterLevel(3, 1), -1);
    // A missing level keeps its position as -1 instead of being dropped; otherwise level 4 would
    // move to number 3.
    EXPECT_EQ(*LevelDatas::GetLevelKeyListFromChapter(4), (std::vector<int>{2041, 2042, -1, 2044}));
    EXPECT_EQ(g.GetLevelKey(4, 3), -1);
    // Unlike the chapter's own lookup, the table does not wrap: level 10 is outside the nine keys
    // and gives -1, where the chapter itself would return its second level.
    for (int level : {0, 10, -1}) EXPECT_EQ(LevelDatas::GetLevelKeyFromChapterLevel(1, level), -1) << level;
    EXPECT_EQ(LevelDatas::GetLevelCount(5), -1);

    // Registered with the progress facade.
    EXPECT_EQ(LevelHelper::ChapterCount(), 4);
    EXPECT_EQ(LevelHelper::GetLevelKeyFromChapterLevel(2, 3), 2023);

    // A missing settings leaves the table as it was.
    EXPECT_FALSE(LevelDatas::BuildDataFrom(nullptr));
    EXPECT_EQ(LevelDatas::ChapterCount(), 4);
    // A rebuild replaces it.
    g.chapterList_B.resize(1);
    ASSERT_TRUE(LevelDatas::BuildDataFrom(&g));
    EXPECT_EQ(LevelDatas::ChapterCount(), 1);
    EXPECT_EQ(LevelDatas::GetLevelCount(2), -1);
}

TEST_F(LevelSettingsTest, UpdateFlowReadsTheRemoteSwitch) {
    struct Case {
        const char* rows;
        int want;
    } cases[] = {
        {R"(,{"id":1,"key":"GAME_FLOW","value":"3"})", 3},
        {R"(,{"id":1,"key":"GAME_FLOW","value":""})", 0},
        {R"(,{"id":1,"key":"GAME_FLOW","value":"x"})", 0},
        {R"(,{"id":1,"key":"OTHER","value":"3"})", 2},
    };
    // A GAME_FLOW row that is empty or not a number gives 0, which selects list A, while having no
    // such row gives 2, which selects list B.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rows);
        // Empties the tables so that each case is decided by its own row, above all the last one,
        // which must see no GAME_FLOW.
        Orbisk::Statics::DataBase::Reset();
        Remote(k.rows);
        GameSettings g;
        g.chapterList.push_back(Chapter(1, 1, 1));
        g.chapterList_B.push_back(Chapter(2, 1, 1));
        g.chapterList_C.push_back(Chapter(3, 1, 1));
        g.UpdateFlow();
        EXPECT_EQ(g.flow, k.want);
    }
    // The log is gathered over the whole loop; this line comes from the first case.
    EXPECT_TRUE(log->Contains("[GameSetting - UpdateFlow] GAME FLOW TEST Game_Flow_Value = 3"));
}

TEST_F(LevelSettingsTest, LevelFactorsComeFromTheGlobalSettingsUnlessOverridden) {
    auto g = std::make_shared<GameSettings>();
    g->brushDrawIntervalFactor = 0.5f;
    g->dotColor = engine::Color(1, 0, 0, 1);
    LevelSettings l;
    l.globalSettings = g;
    // The speed was not set on the global settings, so 1.5 is their default. Once the override is
    // on, the level's own defaults of 3 and 0.075 apply.
    EXPECT_FLOAT_EQ(l.DrawingSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(l.BrushDrawIntervalFactor(), 0.5f);
    EXPECT_FLOAT_EQ(l.DotColor().r, 1);
    l.overrideGlobalFactor = true;
    EXPECT_FLOAT_EQ(l.DrawingSpeed(), 3);
    EXPECT_FLOAT_EQ(l.BrushDrawIntervalFactor(), 0.075f);
    EXPECT_FLOAT_EQ(l.DotColor().r, 0);
}

TEST_F(LevelSettingsTest, GroupItemsClampAndTellThePenType) {
    UsedPenSettingGroup g;
    // An empty group answers with a blank item, edge 0 and no pen, so callers need not check the
    // count first.
    EXPECT_EQ(g.Item(0).EdgeIndex, 0);
    EXPECT_FALSE(g.Item(0).Pen);
    EXPECT_EQ(g.PenType(), DrawingPenType::Unknown);
    g.list = {{0, ObjectTemplate{}}, {3, PenTemplate("Pens/Neon", DrawingPenType::Neon)}};
    // Indexes out of range clamp to the nearest end: 5 gives the last item and -1 the first.
    EXPECT_EQ(g.Item(5).EdgeIndex, 3);
    EXPECT_EQ(g.Item(-1).EdgeIndex, 0);
    EXPECT_EQ(g.Count(), 2);
    EXPECT_EQ(g.PenType(), DrawingPenType::Neon);  // the first entry with a pen
}

TEST_F(LevelSettingsTest, PeekingATemplateStartsNothing) {
    ObjectTemplate t = PenTemplate("Pens/Star", DrawingPenType::Star);
    FakePen* peeked = t.Peek<FakePen>();
    ASSERT_NE(peeked, nullptr);
    // The peeked object exists only to be read, so its Awake must not have run.
    EXPECT_EQ(peeked->awakes, 0);
    EXPECT_EQ(t.Peek<FakePen>(), peeked);  // built once
    engine::Object* live = t.Instantiate();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetComponent<FakePen>()->awakes, 1);
    // The search has to return the live pen although the peeked one was built earlier; template
    // instances stay out of scene lookups.
    EXPECT_EQ(engine::Object::FindObjectOfType<FakePen>(), live->GetComponent<FakePen>());
    EXPECT_FALSE(ObjectTemplate("Pens/None"));
    EXPECT_EQ(ObjectTemplate("Pens/None").Instantiate(), nullptr);
}

TEST_F(LevelSettingsTest, FirstManualPensAreTheLatestInUseAtTheFirstPlayerEdge) {
    ObjectTemplate glitter = PenTemplate("Pens/Glitter", DrawingPenType::Glitter);
    ObjectTemplate neon = PenTemplate("Pens/Neon", DrawingPenType::Neon);
    ObjectTemplate marker = PenTemplate("Pens/Marker", DrawingPenType::Marker);
    LevelSettings l;
    EXPECT_FALSE(l.GetFirstMenualUsedPenList().has_value());  // no groups
    l.usedPenSettingGroupList.emplace();
    EXPECT_FALSE(l.GetFirstMenualUsedPenList().has_value());  // no map
    l.originMap = MapTemplate("Maps/Two", 2);
    // With both the groups and the map present the result holds a value, even if the list in it is
    // empty; no value means that one of them is missing.
    EXPECT_TRUE(l.GetFirstMenualUsedPenList()->empty());

    UsedPenSettingGroup a;  // glitter from the start, neon from edge 2 (still before the player)
    a.list = {{0, glitter}, {2, neon}};
    UsedPenSettingGroup b;  // neon again (already taken), then glitter: glitter is also taken
    b.list = {{0, glitter}, {1, neon}};
    UsedPenSettingGroup c;  // marker only from edge 5: too late, falls back to nothing
    c.list = {{0, ObjectTemplate{}}, {5, marker}};
    UsedPenSettingGroup d;  // the late entry is skipped, the earlier marker taken
    d.list = {{1, marker}, {4, glitter}};
    // The map pre-draws two edges, so the player starts at edge 2 and entries up to and including
    // 2 count. Each group is searched from its latest such entry back to a pen not taken yet: a
    // gives neon, b skips neon and gives glitter, c has only an empty slot in range and adds
    // nothing, d gives marker. Four groups thus yield three pens, in group order.
    l.usedPenSettingGroupList = std::vector<UsedPenSettingGroup>{a, b, c, d};
    auto pens = l.GetFirstMenualUsedPenList();
    ASSERT_TRUE(pens.has_value());
    ASSERT_EQ(pens->size(), 3u);
    EXPECT_EQ((*pens)[0], neon);
    EXPECT_EQ((*pens)[1], glitter);
    EXPECT_EQ((*pens)[2], marker);
    // The caller's copy of the groups does not touch the asset.
    auto groups = l.GetUsedPenSettingGroupList();
    groups.clear();
    EXPECT_EQ(l.usedPenSettingGroupList->size(), 4u);
}

TEST_F(LevelSettingsTest, DrawingSpaceByPenType) {
    GameSettings g;
    EXPECT_FALSE(g.GetDrawingSpace(DrawingPenType::Neon));
    g.drawingSpaceList = {ObjectTemplate{}, PenTemplate("DS/Glitter", DrawingPenType::Glitter),
                          PenTemplate("DS/Neon", DrawingPenType::Neon),
                          PenTemplate("DS/Neon2", DrawingPenType::Neon)};
    // Empty slots are passed over, and of the two neon spaces the first in the list wins.
    EXPECT_EQ(g.GetDrawingSpace(DrawingPenType::Neon).Path(), "DS/Neon");
    EXPECT_EQ(g.GetDrawingSpace(DrawingPenType::Glitter).Path(), "DS/Glitter");
    EXPECT_FALSE(g.GetDrawingSpace(DrawingPenType::Star));
}

TEST_F(LevelSettingsTest, SettingsLoadFromJsonByPath) {
    SettingsLoader::Register();
    const level_testing::JsonContent content(dataDir);
    auto write = [&](const std::string& path, const std::string& text) { content.Write(path, text); };
    // The three files form a loop: the game names the chapter, the chapter the level, and the
    // level names the game again as its global settings.
    write("T/Game", R"({"drawingSpeed": 2, "flow": 3,
        "judgeInfoList": [{"Distance": 0.1, "Ratio": 0.05, "Word": "", "AnimIndex": 0}, {"Distance": 9}],
        "chapterList_C": ["T/Chapter", null], "bonusLevel": "T/Chapter", "dotColor": [0, 1, 0]})");
    write("T/Chapter", R"({"levelList": ["T/Level", null], "specialLevel": null})");
    write("T/Level", R"({"globalSettings": "T/Game", "key": 42,
        "isAutoPenSelect": false, "originMap": "Maps/Two",
        "usedPenSettingGroupList": [{"isRecommended": true, "list": [{"EdgeIndex": 1, "Pen": "Pens/Neon"}]}]})");
    auto g = engine::Resources::Load<GameSettings>("T/Game");
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->drawingSpeed, 2);
    EXPECT_FLOAT_EQ(g->brushScaleFactor, 1);  // absent: the default
    ASSERT_EQ(g->judgeInfoList.size(), 2u);
    EXPECT_FLOAT_EQ(g->judgeInfoList[0].Ratio, 0.05f);
    EXPECT_FLOAT_EQ(g->judgeInfoList[1].Distance, 9);
    EXPECT_FLOAT_EQ(g->dotColor.g, 1);
    // Flow 3 selects list C, and its null entry counts as a chapter even though looking it up
    // gives null.
    EXPECT_EQ(g->ChapterCount(), 2);
    EXPECT_EQ(g->GetChapterSettings(2), nullptr);
    EXPECT_EQ(g->GetLevelKey(1, 1), 42);
    EXPECT_EQ(g->GetLevelKey(1, 2), -1);
    // The bonus chapter and the first chapter name the same path, so both must be the same loaded
    // object, not two copies.
    EXPECT_EQ(g->GetChapterSettings(10001), g->GetChapterSettings(1));

    auto level = g->GetChapterSettings(1)->GetLevelSettings(1);
    EXPECT_FALSE(level->IsAutoPenSelect());
    // The loop must close on the very object being loaded; a second copy, or endless loading,
    // would fail here.
    EXPECT_EQ(level->GlobalSettings(), g);
    // The level's JSON does not turn on the override, so the speed comes from the game file.
    EXPECT_FLOAT_EQ(level->DrawingSpeed(), 2);
    ASSERT_TRUE(level->usedPenSettingGroupList.has_value());
    EXPECT_TRUE((*level->usedPenSettingGroupList)[0].IsRecommended());
    EXPECT_EQ((*level->usedPenSettingGroupList)[0].Item(0).Pen.Path(), "Pens/Neon");

    write("T/Broken", "{not json");
    // Text that cannot be parsed gives null, not a settings object filled with defaults.
    EXPECT_EQ(engine::Resources::Load<GameSettings>("T/Broken"), nullptr);
}

}  // namespace
