#include "gameplay/drawing/pen_rules.h"

#include <string>
#include <vector>

#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/drawing_space_brush.h"
#include "gameplay/drawing/drawing_space_color_changing.h"
#include "gameplay/drawing/drawing_space_glitter.h"
#include "gameplay/drawing/drawing_space_gradation.h"
#include "gameplay/drawing/drawing_space_masking.h"
#include "gameplay/drawing/drawing_space_multi_tone.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/drawing_space_two_tone.h"
#include "gameplay/drawing/pen_looks.h"
#include "gameplay/drawing/pen_rotatable.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/level_check.h"
#include "gameplay/level/map.h"

namespace Script {
namespace {

// What a renderer can draw. Pens whose renderer has no class of its own (neon, felt-tip, marker,
// jewel, star) share the plain one; the two masking renderers draw any masking pen alike.
enum class Kind { Missing, Plain, Masking, Glitter, ColorChanging, Gradation, MultiTone, Rake, TwoTone };

Kind KindOf(const DrawingSpace* space) {
    if (!space) return Kind::Missing;
    if (dynamic_cast<const DrawingSpace_Glitter*>(space)) return Kind::Glitter;
    if (dynamic_cast<const DrawingSpace_Masking*>(space) || dynamic_cast<const DrawingSpace_Brush*>(space))
        return Kind::Masking;
    if (dynamic_cast<const DrawingSpace_ColorChanging*>(space)) return Kind::ColorChanging;
    if (dynamic_cast<const DrawingSpace_Gradation*>(space)) return Kind::Gradation;
    if (dynamic_cast<const DrawingSpace_MultiTone*>(space)) return Kind::MultiTone;
    if (dynamic_cast<const DrawingSpace_Rake*>(space)) return Kind::Rake;
    if (dynamic_cast<const DrawingSpace_TwoTone*>(space)) return Kind::TwoTone;
    return Kind::Plain;
}

float IntervalFactor(const LevelSettings& level, const GameSettings& game) {
    return level.overrideGlobalFactor ? level.brushDrawInterval : game.brushDrawIntervalFactor;
}

void CheckPens(const LevelSettings& level, const GameSettings& game, std::vector<std::string>& reasons) {
    const auto groups = level.GetUsedPenSettingGroupList();
    const Map* map = level.originMap.Peek<Map>();
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::string group = "pen group " + std::to_string(g);
        const auto& list = groups[g].list;
        // The renderer is chosen by the pen offered: the last entry in use at the first player edge.
        const UsedPenSettings* offered = nullptr;
        for (auto it = list.rbegin(); it != list.rend() && !offered; ++it)
            if (it->Pen && (!map || it->EdgeIndex <= map->preDrawingCount)) offered = &*it;
        std::string rendererPath;
        Kind renderer = Kind::Missing;
        if (const DefaultPen* pen = offered ? offered->Pen.Peek<DefaultPen>() : nullptr) {
            ObjectTemplate space = game.GetDrawingSpace(pen->PenType());
            rendererPath = space.Path();
            renderer = KindOf(space.Peek<DrawingSpace>());
            if (renderer == Kind::Missing)
                reasons.push_back("no drawing-space template draws " + offered->Pen.Path());
        }
        for (const UsedPenSettings& entry : list) {
            if (!entry.Pen) continue;  // reported with the level's own checks
            const std::string& path = entry.Pen.Path();
            const engine::Object* made = entry.Pen.Peek();
            const DefaultPen* pen = made ? made->GetComponent<DefaultPen>() : nullptr;
            if (!pen) {
                reasons.push_back(made ? path + " is not a pen"
                                       : "the pen template " + path + " cannot be made");
                continue;
            }
            if (pen->brushDrawInterval * IntervalFactor(level, game) <= 0)
                reasons.push_back(path + " has a stamp interval that is not above 0");
            if (auto* masking = dynamic_cast<const IMaskingPen*>(pen); masking && !masking->MaksedTexture())
                reasons.push_back(path + " has no masked picture");
            if (renderer == Kind::Missing || &entry == offered) continue;
            const Kind own = KindOf(game.GetDrawingSpace(pen->PenType()).Peek<DrawingSpace>());
            if (own != renderer)
                reasons.push_back(group + ": " + path + " does not suit " + rendererPath +
                                  ", the renderer of " + offered->Pen.Path());
        }
    }
}

// Arcs are swept by the pen in use at their edge, which must be rotatable; pre-drawing only
// stamps along edges, so an arc cannot be pre-drawn.
void CheckArcs(const LevelSettings& level, const GameSettings&, std::vector<std::string>& reasons) {
    const Map* map = level.originMap.Peek<Map>();
    if (!map) return;
    const auto groups = level.GetUsedPenSettingGroupList();
    for (int i = 0; i < static_cast<int>(map->edgeList.size()); ++i) {
        if (!map->edgeList[i].UseRotate) continue;
        const std::string edge = "edge " + std::to_string(i);
        if (i < map->preDrawingCount) {
            reasons.push_back(edge + " is an arc and cannot be pre-drawn");
            continue;
        }
        for (const UsedPenSettingGroup& group : groups) {
            const UsedPenSettings* inUse = nullptr;  // the pen-change rule of the level play
            for (const UsedPenSettings& entry : group.list)
                if (!inUse || i >= entry.EdgeIndex) inUse = &entry;
            const DefaultPen* pen = inUse ? inUse->Pen.Peek<DefaultPen>() : nullptr;
            if (pen && !dynamic_cast<const IPenRotatable*>(pen)) {
                reasons.push_back(edge + " is an arc, but " + inUse->Pen.Path() + " cannot sweep arcs");
                break;
            }
            // A rake lays its tines against the stamp's direction (Right, and Left up to the third
            // player edge) or round it (Center): a part of a circle then lands away from its guide.
            const auto* rake = dynamic_cast<const IRakePen*>(pen);
            const Map::Edge& e = map->edgeList[i];
            if (!rake || e.StartAngle == e.EndAngle) continue;
            const int playerEdge = i - map->preDrawingCount;
            if (rake->Type() != RakeDrawingType::Left || playerEdge <= 2) {
                reasons.push_back(edge + " is part of a circle that " + inUse->Pen.Path() +
                                  " draws away from its guide");
                break;
            }
        }
    }
}

}  // namespace

void PenRules::Register() {
    LevelCheck::AddRule("pens", CheckPens);
    LevelCheck::AddRule("arcs", CheckArcs);
}

}  // namespace Script
