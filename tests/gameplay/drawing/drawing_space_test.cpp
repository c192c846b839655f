// The drawing space: stamp placement, baking, the final texture, caches, undo and the outline layer.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "engine/core/screen.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_module.h"

namespace drawing_test {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Script::DrawingSpace;

class DrawingSpaceTest : public DrawingFixture<DrawingSpace> {
  protected:
    // Initialize comes first because the outline layer is made when an outlined pen arrives at a
    // space that is already measured. With level factor 1, pen scale 1 and a 1 x 1 stamp shape,
    // each stamp covers exactly one pixel.
    void Ready(engine::Color brush = Color::red(), const engine::Color* outline = nullptr) {
        space->Initialize(map, 1);
        pen = MakePen(brush, 1, outline);
        space->UpdatePenResource(pen);
    }
    // Picture prints '?' for a colour it has no key for, so a blended or wrongly coloured pixel
    // fails the comparison as surely as a misplaced one.
    std::string Final() { return Picture(space->brushFinalTexture.get(), red); }
    std::string Base() { return Picture(space->brushBaseTexture.get(), red); }

    TestPen* pen = nullptr;
    const engine::Color32 red{255, 0, 0, 255};
};

TEST_F(DrawingSpaceTest, InitializeMeasuresTheSpaceAndMakesClearTextures) {
    Ready();
    // The area of 8.9 x 4.2 is cut down to whole pixels, while the world size follows from the
    // corner point at (-2, 1): twice its distance from the centre, 4 x 2.
    EXPECT_EQ(space->drawingSpaceWidth, 8);
    EXPECT_EQ(space->drawingSpaceHeight, 4);
    EXPECT_FLOAT_EQ(space->WorldWidth(), 4);
    EXPECT_FLOAT_EQ(space->WorldHeight(), 2);
    // Two caches for undo, the base that holds baked stamps, and the final layer that the image
    // shows. They share one size because they are copied into each other whole.
    for (auto* t : {space->brushCachedOriginBaseTexture.get(), space->brushCachedBaseTexture.get(),
                    space->brushBaseTexture.get(), space->brushFinalTexture.get()}) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 8);
        EXPECT_EQ(t->height(), 4);
        EXPECT_EQ(Picture(t, red), "........\n........\n........\n........\n");
    }
    EXPECT_EQ(space->brushImage->texture(), space->brushFinalTexture.get());
    EXPECT_TRUE(space->brushImage->enabled());
    // No outlined pen and no decoration: those layers stay hidden and unmade.
    EXPECT_FALSE(space->outlineImage->enabled());
    EXPECT_FALSE(space->decoImage->enabled());
    EXPECT_EQ(space->outlineBaseTexture, nullptr);
    EXPECT_EQ(space->decoTexture, nullptr);
    // The textures are cleared by drawing into them; no target may stay bound afterwards, or later
    // drawing would land in it.
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

// Until a successful Initialize there is nothing to measure against, so stamps are dropped instead
// of queued. An Initialize without a map counts as not done: the width stays 0 and no texture is
// made.
TEST_F(DrawingSpaceTest, MissingMapOrPenAndEarlyStampsChangeNothing) {
    space->AddBrushDrawn({0, 0, 0}, 0, 0, {1, 0, 0}, 0);
    EXPECT_TRUE(space->drawnList.empty());
    space->Undo();  // no queue yet: harmless
    space->Initialize(nullptr, 2);
    EXPECT_EQ(space->brushBaseTexture, nullptr);
    EXPECT_EQ(space->drawingSpaceWidth, 0);
    space->AddBrushDrawn({0, 0, 0}, 0, 0, {1, 0, 0}, 0);
    EXPECT_TRUE(space->drawnList.empty());

    Ready();
    // A null pen is ignored and the earlier pen stays in use together with its material.
    space->UpdatePenResource(nullptr);
    EXPECT_EQ(space->pen.get(), pen);
    EXPECT_EQ(space->brushMat, pen->brushMat);
}

// With two pixels a world unit and the corner at (-2, 1), a pixel is ((x + 2) * 2, (1 - y) * 2),
// with y turned round: (-1, 0.5) gives (2, 1). The result is neither rounded nor clamped, so (2,
// -1) is kept as (8, 4), one past the last pixel (7, 3).
TEST_F(DrawingSpaceTest, StampsMapWorldPositionsToPixelsAndKeepTheirValues) {
    Ready();
    struct Case {
        Vector3 world;
        Vector2 pixel;
    } cases[] = {
        {{-2, 1, 5}, {0, 0}},  // top-left corner; z ignored
        {{2, -1, 0}, {8, 4}},
        {{0, 0, 0}, {4, 2}},
        {{-1, 0.5f, 0}, {2, 1}},
    };
    for (const auto& c : cases) {
        space->AddBrushDrawn(c.world, 3, 0.25f, {0.5f, -2, 7}, -10);
        const auto& d = space->drawnList.back();
        EXPECT_EQ(d.DrawnPoint, c.pixel) << c.world.x << "," << c.world.y;
    }
    const auto& d = space->drawnList.back();
    EXPECT_EQ(d.EdgeIndex, 3);
    EXPECT_FLOAT_EQ(d.NormalizedTotalRate, 0.25f);
    // The direction loses its z but keeps its length; it is not normalised.
    EXPECT_EQ(d.Direction, Vector2(0.5f, -2));
    // The last argument is added to the current time, so -10 makes a stamp that is already ten
    // seconds old. The tests of delayed baking rely on this.
    EXPECT_FLOAT_EQ(d.DrawnAt, static_cast<float>(engine::Time::time()) - 10);
}

// Only points strictly inside count as in the space: |x| < 2 and |y| < 1. A point exactly on the
// border is already out.
TEST_F(DrawingSpaceTest, CheckOutOfSpaceAtAndBeyondTheBorder) {
    Ready();
    struct Case {
        float x, y;
        bool out;
    } cases[] = {{0, 0, false}, {1.99f, 0.99f, false}, {2, 0, true},         {-2, 0, true},
                 {0, 1, true},  {0, -1.5f, true},      {-1.9f, -0.9f, false}};
    for (const auto& c : cases) EXPECT_EQ(space->CheckOutOfSpace(c.x, c.y), c.out) << c.x << "," << c.y;
}

// This renderer has no animated look, so one update moves the whole queue into the base. The
// stamps at (0, 0) and (7, 3) sit in opposite corners, where an offset of one pixel would lose
// them.
TEST_F(DrawingSpaceTest, OnUpdateBakesQueuedStampsIntoBaseAndFinal) {
    Ready();
    Stamp(0, 0);
    Stamp(3, 1);
    Stamp(7, 3);
    space->OnUpdate();
    const std::string expected = "a.......\n...a....\n........\n.......a\n";
    EXPECT_EQ(Base(), expected);
    EXPECT_EQ(Final(), expected);
    EXPECT_TRUE(space->drawnList.empty());
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
}

TEST_F(DrawingSpaceTest, FinalLayerCatchesUpWithRowsChangedInEitherLayer) {
    // The final layer takes only rows that changed since it last matched the base; rows drawn
    // into either layer behind its back (or a whole-layer change) still come out as the base.
    Ready();
    Stamp(1, 0);
    space->OnUpdate();
    // Draws straight into a layer through the active target, past the stamp queue. Replace mode
    // leaves exactly red, and the target is released again so that the next draw does not end up
    // in this layer.
    auto drawInto = [&](engine::RenderTexture* t, int x, int y) {
        engine::RenderTexture::SetActive(t);
        engine::Graphics::DrawTexture(engine::Rect(x, y, 1, 1), nullptr, Color::red(),
                                      engine::BlendMode::Replace);
        engine::RenderTexture::SetActive(nullptr);
    };
    drawInto(space->brushBaseTexture.get(), 6, 2);   // base rows only
    drawInto(space->brushFinalTexture.get(), 4, 3);  // a stray mark on the final layer
    Stamp(2, 1);
    space->OnUpdate();
    // Row 2 comes from the mark made in the base, row 3 has lost the stray mark of the final
    // layer, and row 1 is the new stamp.
    EXPECT_EQ(Final(), ".a......\n..a.....\n......a.\n........\n");
    EXPECT_EQ(Final(), Base());
    space->brushFinalTexture->Fill({255, 0, 0, 255});  // the whole layer
    space->Draw(true);
    EXPECT_EQ(Final(), Base());
    // Nothing was stored in the origin cache in this test, so it is still clear and restoring it
    // wipes the base.
    space->RestoreOriginBaseTexture();  // a whole copy into the base
    space->Draw(true);
    EXPECT_EQ(Final(), "........\n........\n........\n........\n");
}

// Three pixels centred on (3, 1) reach one pixel to each side: columns 2 to 4 and rows 0 to 2.
TEST_F(DrawingSpaceTest, StampScaleFollowsThePenAndTheLevelFactor) {
    space->Initialize(map, 2);
    pen = MakePen(Color::red(), 1.5f);  // 1 px x 1.5 x 2 = 3 px wide
    space->UpdatePenResource(pen);
    Stamp(3, 1);
    space->OnUpdate();
    EXPECT_EQ(Base(), "..aaa...\n..aaa...\n..aaa...\n........\n");
}

// With an empty queue an unforced draw returns without touching the final layer, so code that
// changes the base directly has to force the draw.
TEST_F(DrawingSpaceTest, DrawWithoutForceNeedsQueuedStamps) {
    Ready();
    Stamp(1, 1);
    space->CacheTexture();  // bakes into base; Draw(true) follows because the queue emptied
    EXPECT_EQ(Final(), "........\n.a......\n........\n........\n");
    // A base that changes behind the final texture shows only on a forced draw.
    space->brushBaseTexture->SetPixel32(5, 2, red);
    space->Draw(false);
    EXPECT_EQ(Final(), "........\n.a......\n........\n........\n");
    space->Draw(true);
    EXPECT_EQ(Final(), "........\n.a......\n.....a..\n........\n");
}

// Drawing alone does not bake: the final layer becomes the base plus the queued stamps, while the
// stamp stays in the queue for a later update.
TEST_F(DrawingSpaceTest, QueuedStampsShowInFinalWithoutReachingBase) {
    Ready();
    Stamp(2, 2);
    space->Draw(false);
    EXPECT_EQ(Final(), "........\n........\n..a.....\n........\n");
    EXPECT_EQ(Base(), "........\n........\n........\n........\n");
    EXPECT_EQ(space->drawnList.size(), 1u);
}

// The outline image is required even though the pen has no outline; without it a forced draw does
// nothing either.
TEST_F(DrawingSpaceTest, DrawNeedsBothImages) {
    Ready();
    space->outlineImage = nullptr;
    Stamp(2, 2);
    space->Draw(true);
    EXPECT_EQ(Final(), "........\n........\n........\n........\n");
}

// Undo copies the edge cache, last filled by ApplyBaseTexture, back into the base and redraws.
// Edge index -1 marks the pre-drawn stamps, which belong to no edge the player draws.
TEST_F(DrawingSpaceTest, UndoReturnsToTheLastAcceptedEdge) {
    Ready();
    Stamp(0, 0, -1);  // pre-drawn
    space->OnUpdate();
    space->ApplyBaseTexture();
    space->ApplyOriginBaseTexture();
    space->SetTargetEdgeIndex(0);
    Stamp(1, 0, 0);
    space->OnUpdate();
    space->ApplyBaseTexture();  // edge 0 accepted
    const std::string accepted = "aa......\n........\n........\n........\n";
    space->Undo();
    EXPECT_EQ(Final(), accepted);  // undo right after accepting changes nothing

    space->SetTargetEdgeIndex(1);
    // Edge 1 leaves one stamp baked and one queued, so undo must both restore the base and drop
    // from the queue.
    Stamp(2, 0, 1);
    space->OnUpdate();
    Stamp(3, 0, 1);  // still queued
    space->Undo();
    EXPECT_EQ(Final(), accepted);
    EXPECT_EQ(Base(), accepted);
    EXPECT_TRUE(space->drawnList.empty());
}

// Undo drops queued stamps whose edge index is at or above the target. With target 2, the stamps
// of edges 2 and 5 go and that of edge 1 stays, and it still shows in the final layer.
TEST_F(DrawingSpaceTest, UndoKeepsQueuedStampsOfEarlierEdges) {
    Ready();
    space->SetTargetEdgeIndex(2);
    Stamp(0, 3, 1);
    Stamp(1, 3, 2);
    Stamp(2, 3, 5);
    space->Undo();
    ASSERT_EQ(space->drawnList.size(), 1u);
    EXPECT_EQ(space->drawnList.front().EdgeIndex, 1);
    EXPECT_EQ(Final(), "........\n........\n........\na.......\n");
}

TEST_F(DrawingSpaceTest, MagicUndoShowsThePreDrawnPicture) {
    Ready();
    Stamp(0, 0, -1);
    Stamp(7, 0, -1);
    space->OnUpdate();
    space->CacheTexture();
    space->ApplyBaseTexture();
    // Stores the picture with only the two pre-drawn stamps; the edges accepted below refresh the
    // edge cache but not this one.
    space->ApplyOriginBaseTexture();
    for (int edge = 0; edge < 3; ++edge) {
        space->SetTargetEdgeIndex(edge);
        // The three accepted edges leave a mark each in columns 2, 3 and 4 of row 2.
        Stamp(2 + edge, 2, edge);
        space->OnUpdate();
        space->ApplyBaseTexture();
    }
    space->SetTargetEdgeIndex(3);
    Stamp(5, 3, 3);
    // The stamp of edge 3 is still queued here and must be gone after the magic undo, or it would
    // show on top of the pre-drawn picture.
    space->SetTargetEdgeIndex(0);
    space->MagicUndo();
    EXPECT_EQ(Final(), "a......a\n........\n........\n........\n");
    EXPECT_TRUE(space->drawnList.empty());
    // The edge cache still holds the last accepted edge: undo goes back there.
    space->Undo();
    EXPECT_EQ(Final(), "a......a\n........\n..aaa...\n........\n");
}

// Takes one space through three pens: outlined, plain, outlined again. The outline layer has to
// survive the plain pen and then be used again, not made anew.
TEST_F(DrawingSpaceTest, OutlineLayerFollowsOutlinedPens) {
    const Color blue = Color::blue();
    Ready(Color::red(), &blue);
    const engine::Color32 b32{0, 0, 255, 255};
    ASSERT_NE(space->outlineFinalTexture, nullptr);
    EXPECT_TRUE(space->UseOutline());
    EXPECT_TRUE(space->outlineImage->enabled());
    EXPECT_EQ(space->outlineImage->texture(), space->outlineFinalTexture.get());
    Stamp(1, 1);
    space->OnUpdate();
    EXPECT_EQ(Picture(space->outlineBaseTexture.get(), b32), "........\n.a......\n........\n........\n");
    EXPECT_EQ(Picture(space->outlineFinalTexture.get(), b32), "........\n.a......\n........\n........\n");
    auto* firstOutlineTexture = space->brushOutlineTexture.get();

    // A pen without outline: outline drawing stops, the outline image keeps its last picture.
    space->UpdatePenResource(MakePen(Color::red()));
    EXPECT_FALSE(space->UseOutline());
    // The stamp at (4, 1) reaches the brush layer only; it must not appear in the outline layer,
    // now or after the next outlined pen.
    Stamp(4, 1);
    space->OnUpdate();
    EXPECT_EQ(Final(), "........\n.a..a...\n........\n........\n");
    EXPECT_EQ(Picture(space->outlineFinalTexture.get(), b32), "........\n.a......\n........\n........\n");
    EXPECT_EQ(space->outlineImage->texture(), space->outlineFinalTexture.get());

    // A second outlined pen: its own material, the first pen's outline stamp shape.
    const Color green = Color::green();
    auto* second = MakePen(Color::red(), 1, &green);
    // The bigger shape shows whether the stamp texture was replaced: a 3 x 3 outline would cover
    // columns 5 to 7, but the kept 1 x 1 shape marks only (6, 2).
    second->outlineMat->SetMainTexture(StampTexture(3, 3));
    auto* keptLayer = space->outlineFinalTexture.get();
    space->UpdatePenResource(second);
    EXPECT_EQ(space->brushOutlineMat, second->outlineMat);
    EXPECT_EQ(space->brushOutlineTexture.get(), firstOutlineTexture);
    EXPECT_EQ(space->outlineFinalTexture.get(), keptLayer);
    Stamp(6, 2);
    space->OnUpdate();
    // Green comes from the second pen's material, while the first pen's blue mark stays.
    EXPECT_EQ(Picture(space->outlineFinalTexture.get(), b32, {0, 255, 0, 255}),
              "........\n.a......\n......b.\n........\n");
}

// Each cache step has to treat both layers alike. Edge 0 was baked but not accepted, so undo takes
// its outline away too and leaves the pre-drawn one at (0, 0).
TEST_F(DrawingSpaceTest, OutlineCachesCopyWithTheBrushLayer) {
    const Color blue = Color::blue();
    Ready(Color::red(), &blue);
    const engine::Color32 b32{0, 0, 255, 255};
    Stamp(0, 0, -1);
    space->OnUpdate();
    space->ApplyBaseTexture();
    space->ApplyOriginBaseTexture();
    space->SetTargetEdgeIndex(0);
    Stamp(1, 0, 0);
    space->OnUpdate();
    space->Undo();
    EXPECT_EQ(Picture(space->outlineFinalTexture.get(), b32), "a.......\n........\n........\n........\n");
}

TEST_F(DrawingSpaceTest, DecorationIsDrawnOnceFromTheMap) {
    // A 2 x 1 yellow picture at world (1, 0.5) shown 4 x 2 units wide and scaled by (0.5, 1).
    auto tex = std::make_shared<engine::Texture>(2, 1);
    tex->filterMode = engine::FilterMode::Point;
    tex->Fill({255, 255, 0, 255});
    engine::Object* deco = engine::Object::CreateWith<engine::RectTransform>("Deco");
    auto* rect = static_cast<engine::RectTransform*>(deco->transform());
    // The size is used in pixels as it stands: 4 * 0.5 by 2 * 1 is 2 x 2. Only the position goes
    // through the world mapping, (1, 0.5) to (6, 1), so the picture fills columns 5 and 6 of rows
    // 0 and 1.
    rect->SetSizeDelta({4, 2});
    rect->SetPosition({1, 0.5f, 0});
    rect->SetLocalScale({0.5f, 1, 1});
    auto* image = deco->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(tex);
    map->decoList.push_back(image);
    // An image without a sprite is skipped.
    map->decoList.push_back(
        engine::Object::CreateWith<engine::RectTransform>("Empty")->AddComponent<engine::Image>());
    // The list has to be filled before this call, because the decoration is drawn here.
    space->Initialize(map, 1);
    ASSERT_NE(space->decoTexture, nullptr);
    EXPECT_TRUE(space->decoImage->enabled());
    EXPECT_EQ(space->decoImage->texture(), space->decoTexture.get());
    // Centre pixel (6, 1), 2 x 2 pixels.
    EXPECT_EQ(Picture(space->decoTexture.get(), {255, 255, 0, 255}),
              ".....aa.\n.....aa.\n........\n........\n");
}

TEST_F(DrawingSpaceTest, TheBrushImageShowsStampsOnScreen) {
    // The screen is as large as the drawing space and the image is stretched over it, so one
    // screen pixel shows one pixel of the texture.
    engine::Screen::SetResolution(8, 4);
    engine::UIModule::Install();
    engine::Object* canvas = engine::Object::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root->transform()->SetParent(canvas->transform(), false);
    static_cast<engine::RectTransform*>(root->transform())->StretchToParent();
    space->brushImage->rectTransform()->StretchToParent();
    Ready();
    Stamp(6, 1);
    space->OnUpdate();
    Step();
    auto& fb = engine::Screen::frameBuffer();
    auto at = [&](int x, int y) {
        // Four bytes a pixel, rows from the top: (6, 1) starts at byte (1 * 8 + 6) * 4 = 56.
        size_t i = (static_cast<size_t>(y) * 8 + x) * 4;
        return engine::Color32(fb[i], fb[i + 1], fb[i + 2], fb[i + 3]);
    };
    EXPECT_EQ(at(6, 1), red);
    // The neighbours to the left and below must not be red, which rules out a shifted or enlarged
    // picture.
    EXPECT_NE(at(5, 1), red);
    EXPECT_NE(at(6, 2), red);
}

// A pen given before Initialize cannot get an outline layer, as the size is still unknown. It has
// to be given again afterwards, and the layer then takes the measured width of 8.
TEST_F(DrawingSpaceTest, AnOutlinedPenBeforeInitializeMakesTheLayerLater) {
    const Color blue = Color::blue();
    space->UpdatePenResource(MakePen(Color::red(), 1, &blue));
    EXPECT_EQ(space->outlineBaseTexture, nullptr);
    space->Initialize(map, 1);
    space->UpdatePenResource(MakePen(Color::red(), 1, &blue));
    ASSERT_NE(space->outlineBaseTexture, nullptr);
    EXPECT_EQ(space->outlineBaseTexture->width(), 8);
}

}  // namespace
}  // namespace drawing_test
