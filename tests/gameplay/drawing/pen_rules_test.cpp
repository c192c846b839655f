// The level check's pen rules: a group's pens must suit the renderer of the offered pen, stamps
// need a positive interval, masking pens their picture, and arcs a pen that can sweep them.
#include "gameplay/drawing/pen_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gameplay/drawing/brush_pen.h"
#include "gameplay/drawing/color_changing_pen.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/drawing_space_brush.h"
#include "gameplay/drawing/drawing_space_color_changing.h"
#include "gameplay/drawing/drawing_space_glitter.h"
#include "gameplay/drawing/drawing_space_masking.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/drawing_space_star.h"
#include "gameplay/drawing/glitter_pen.h"
#include "gameplay/drawing/jewel_pen.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/scratch_pen.h"
#include "gameplay/drawing/star_pen.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_check.h"
#include "gameplay/level/map.h"
#include "support/headless_world.h"

namespace {
using namespace Script;

template <class P>
void RegisterPen(const std::string& path, std::function<void(P&)> shape = nullptr) {
    engine::Resources::RegisterPrefab(path, [path, shape] {
        auto* o = engine::Object::Create(path.substr(path.rfind('/') + 1));
        P* pen = o->AddComponent<P>();
        if constexpr (std::is_base_of_v<MaskingPen, P>)
            pen->maskedTexture = engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4));
        if (shape) shape(*pen);
        return o;
    });
}

template <class S>
ObjectTemplate Space(const std::string& path, DrawingPenType type) {
    engine::Resources::RegisterPrefab(path, [path, type] {
        auto* o = engine::Object::Create(path);
        o->AddComponent<S>()->penType = type;
        return o;
    });
    return ObjectTemplate(path);
}

// A map object with two curves: a straight line (0,0)-(1,0) and the centre (0,1) of arcs.
Map* LineAndCentreMap() {
    auto* root = engine::Object::Create("Map");
    auto* map = root->AddComponent<Map>();
    auto* line = engine::Object::Create("Line", root->transform())->AddComponent<SplineCurve>();
    line->points = {{0, 0, 0}, {1, 0, 0}};
    auto* centre = engine::Object::Create("Centre", root->transform())->AddComponent<SplineCurve>();
    centre->points = {{0, 1, 0}};
    map->curveList = {line, centre};
    return map;
}

// A map of a straight edge, an arc (or, without arcs, a straight edge) and another straight edge,
// the first `pre` pre-drawn.
void RegisterMap(const std::string& path, int pre, bool withArc = true) {
    engine::Resources::RegisterPrefab(path, [pre, withArc] {
        Map* map = LineAndCentreMap();
        Map::Edge straight, arc;
        straight.StartPointNumber = 1;
        straight.EndPointNumber = 2;
        arc.CurveIndex = 1;
        arc.UseRotate = true;
        map->edgeList = {straight, withArc ? arc : straight, straight};
        map->preDrawingCount = pre;
        return map->gameObject();
    });
}

// A map of `before` straight edges, then half a circle (clock 90 to 270).
void RegisterHalfArcMap(const std::string& path, int before) {
    engine::Resources::RegisterPrefab(path, [before] {
        Map* map = LineAndCentreMap();
        Map::Edge straight, arc;
        straight.EndPointNumber = 2;
        arc.CurveIndex = 1;
        arc.UseRotate = true;
        arc.StartAngle = 90;
        arc.EndAngle = 270;
        map->edgeList.assign(before, straight);
        map->edgeList.push_back(arc);
        return map->gameObject();
    });
}

class PenRulesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        LevelCheck::ResetForTests();
        PenRules::Register();
        RegisterPen<NeonPen>("Pens/Neon");
        RegisterPen<StarPen>("Pens/Star");
        RegisterPen<JewelPen>("Pens/Jewel");
        RegisterPen<RakePen>("Pens/Rake");
        RegisterPen<ScratchPen>("Pens/Scratch");
        RegisterPen<BrushPen>("Pens/Brush");
        RegisterPen<GlitterPen>("Pens/Glitter");
        RegisterPen<ColorChangingPen>("Pens/Colour");
        RegisterPen<NeonPen>("Pens/Flat", [](NeonPen& p) { p.brushDrawInterval = 0; });
        RegisterPen<ScratchPen>("Pens/Bare", [](ScratchPen& p) { p.maskedTexture = nullptr; });
        RegisterMap("Maps/Arc", 0);
        RegisterMap("Maps/PreDrawnArc", 2);
        RegisterMap("Maps/Lines", 0, false);
        engine::Resources::RegisterPrefab("Pens/Unmade", []() -> engine::Object* { return nullptr; });
        engine::Resources::RegisterPrefab("Pens/Plain", [] { return engine::Object::Create("Plain"); });
        RegisterHalfArcMap("Maps/EarlyHalf", 2);
        RegisterHalfArcMap("Maps/LateHalf", 3);
        RegisterPen<RakePen>("Pens/LeftRake", [](RakePen& p) { p.type = RakePen::DrawingType::Left; });
        engine::Resources::RegisterPrefab("Envs/Note", [] { return engine::Object::Create("Note"); });
        // No template draws jewel pens.
        game.drawingSpaceList = {
            Space<DrawingSpace>("DrawingSpaces/Neon", DrawingPenType::Neon),
            Space<DrawingSpace_Star>("DrawingSpaces/Star", DrawingPenType::Star),
            Space<DrawingSpace_Rake>("DrawingSpaces/Rake", DrawingPenType::Rake),
            Space<DrawingSpace_Masking>("DrawingSpaces/Scratch", DrawingPenType::Scratch),
            Space<DrawingSpace_Brush>("DrawingSpaces/Brush", DrawingPenType::Brush),
            Space<DrawingSpace_Glitter>("DrawingSpaces/Glitter", DrawingPenType::Glitter),
            Space<DrawingSpace_ColorChanging>("DrawingSpaces/Colour", DrawingPenType::ColorChanging),
        };
    }
    void TearDown() override {
        LevelCheck::ResetForTests();
        HeadlessWorld::TearDown();
    }

    // A level of the arc map (or another) with one group of pens used from the given edges.
    std::vector<std::string> Reasons(std::vector<std::pair<int, std::string>> pens,
                                     const std::string& map = "Maps/Arc", bool zeroFactor = false) {
        LevelSettings level;
        level.key = 1;
        level.originMap = ObjectTemplate(map);
        level.originEnv = ObjectTemplate("Envs/Note");
        if (zeroFactor) {
            level.overrideGlobalFactor = true;
            level.brushDrawInterval = 0;
        }
        UsedPenSettingGroup group;
        for (auto& [edge, pen] : pens) group.list.push_back({edge, ObjectTemplate("Pens/" + pen)});
        level.usedPenSettingGroupList = std::vector<UsedPenSettingGroup>{group};
        return LevelCheck::Check(level, game);
    }
    GameSettings game;
};

TEST_F(PenRulesTest, GroupsMustSuitTheRendererOfTheOfferedPen) {
    using V = std::vector<std::string>;
    auto suit = [](const std::string& pen, const std::string& renderer, const std::string& offered) {
        return "pen group 0: Pens/" + pen + " does not suit DrawingSpaces/" + renderer +
               ", the renderer of Pens/" + offered;
    };
    // Pens without a renderer class of their own share the plain one.
    EXPECT_EQ(Reasons({{0, "Neon"}, {2, "Star"}}, "Maps/Lines"), V{});
    EXPECT_EQ(Reasons({{0, "Rake"}, {2, "Rake"}}), V{});
    // Both masking renderers draw any masking pen but glitter, which needs its own.
    EXPECT_EQ(Reasons({{0, "Scratch"}, {2, "Brush"}}, "Maps/Lines"), V{});
    EXPECT_EQ(Reasons({{0, "Brush"}, {2, "Scratch"}}, "Maps/Lines"), V{});
    EXPECT_EQ(Reasons({{0, "Scratch"}, {2, "Glitter"}}, "Maps/Lines"),
              V{suit("Glitter", "Scratch", "Scratch")});
    EXPECT_EQ(Reasons({{0, "Rake"}, {2, "Neon"}}), V{suit("Neon", "Rake", "Rake")});
    EXPECT_EQ(Reasons({{0, "Colour"}, {2, "Rake"}}, "Maps/Lines"), V{suit("Rake", "Colour", "Colour")});
    // The renderer is the offered pen's: the last entry already in use at the first player edge.
    EXPECT_EQ(Reasons({{0, "Neon"}, {1, "Rake"}}), V{suit("Rake", "Neon", "Neon")});
    EXPECT_EQ(Reasons({{0, "Rake"}, {0, "Scratch"}}, "Maps/Lines"), V{suit("Rake", "Scratch", "Scratch")});
    // A pen type that no template draws.
    EXPECT_EQ(Reasons({{0, "Rake"}, {2, "Jewel"}}), V{suit("Jewel", "Rake", "Rake")});
    EXPECT_EQ(Reasons({{0, "Jewel"}}, "Maps/Lines"), V{"no drawing-space template draws Pens/Jewel"});
}

TEST_F(PenRulesTest, StampsPicturesAndArcsAreChecked) {
    using V = std::vector<std::string>;
    const std::string zero = " has a stamp interval that is not above 0";
    // The interval is the pen's times the level's factor.
    EXPECT_EQ(Reasons({{0, "Rake"}, {2, "Rake"}}, "Maps/Arc", true),
              (V{"Pens/Rake" + zero, "Pens/Rake" + zero}));
    EXPECT_EQ(Reasons({{0, "Flat"}}, "Maps/Lines"), V{"Pens/Flat" + zero});
    EXPECT_EQ(Reasons({{0, "Bare"}}, "Maps/Lines"), V{"Pens/Bare has no masked picture"});
    // A template whose pictures are missing cannot be made; an object without a pen is no pen.
    EXPECT_EQ(Reasons({{0, "Unmade"}}, "Maps/Lines"), V{"the pen template Pens/Unmade cannot be made"});
    EXPECT_EQ(Reasons({{0, "Plain"}}, "Maps/Lines"), V{"Pens/Plain is not a pen"});
    // Arcs: pre-drawing cannot sweep them, and the pen in use at the arc's edge must.
    EXPECT_EQ(Reasons({{0, "Rake"}}, "Maps/PreDrawnArc"), V{"edge 1 is an arc and cannot be pre-drawn"});
    EXPECT_EQ(Reasons({{0, "Neon"}}), V{"edge 1 is an arc, but Pens/Neon cannot sweep arcs"});
    EXPECT_EQ(Reasons({{0, "Rake"}, {1, "Rake"}, {2, "Rake"}}), V{});
    // Part of a circle lands on its guide only from a Left rake, from the fourth player edge on.
    EXPECT_EQ(Reasons({{0, "LeftRake"}}, "Maps/LateHalf"), V{});
    EXPECT_EQ(Reasons({{0, "LeftRake"}}, "Maps/EarlyHalf"),
              V{"edge 2 is part of a circle that Pens/LeftRake draws away from its guide"});
    EXPECT_EQ(Reasons({{0, "Rake"}}, "Maps/LateHalf"),
              V{"edge 3 is part of a circle that Pens/Rake draws away from its guide"});
}

}  // namespace
