#pragma once
// A headless world with an 8 x 4 pixel drawing space spanning 4 x 2 world units (two pixels a
// world unit), its three images, an empty map and pens whose stamps are solid squares.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/level/map.h"
#include "support/headless_world.h"

namespace drawing_test {

// A plain pen of a fixed scale; the subclasses in the tests add pen looks.
class TestPen : public Script::DefaultPen {
  public:
    Script::DrawingPenType PenType() const override { return Script::DrawingPenType::Neon; }
};

// A w x h opaque white stamp shape, sampled by point.
inline std::shared_ptr<engine::Texture> StampTexture(int w = 1, int h = 1) {
    auto t = std::make_shared<engine::Texture>(w, h);
    t->filterMode = engine::FilterMode::Point;
    t->Fill(engine::Color32(255, 255, 255, 255));
    t->Apply();
    return t;
}

inline std::shared_ptr<engine::Material> StampMaterial(
    engine::Color color, std::shared_ptr<engine::Texture> tex = StampTexture()) {
    auto m = std::make_shared<engine::Material>();
    m->SetMainTexture(std::move(tex));
    m->SetColor(color);
    return m;
}

inline engine::Color32 C32(engine::Color c) {
    return engine::Color32::FromColor(c);
}
inline const engine::Color32 kClear{0, 0, 0, 0};

template <class Space>
class DrawingFixture : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        root = engine::Object::CreateWith<engine::RectTransform>("Space");
        space = root->AddComponent<Space>();
        auto* area = static_cast<engine::RectTransform*>(
            engine::Object::CreateWith<engine::RectTransform>("Area", root->transform())->transform());
        area->SetSizeDelta({8.9f, 4.2f});  // truncated to 8 x 4
        space->drawingSpace = area;
        engine::Object* corner = engine::Object::Create("Point", root->transform());
        corner->transform()->SetPosition({-2, 1, 0});
        space->point = corner->transform();
        space->brushImage = Image("Brush");
        space->decoImage = Image("Deco");
        space->outlineImage = Image("Outline");
        map = engine::Object::Create("Map")->AddComponent<Script::Map>();
    }

    engine::RawImage* Image(const std::string& name) {
        return engine::Object::CreateWith<engine::RectTransform>(name, root->transform())
            ->AddComponent<engine::RawImage>();
    }

    // A pen of scale `scale` whose brush stamps `brush` (and outline stamps `outline` when set).
    template <class Pen = TestPen>
    Pen* MakePen(engine::Color brush, float scale = 1, const engine::Color* outline = nullptr) {
        Pen* p = engine::Object::Create("Pen")->AddComponent<Pen>();
        p->brushMat = StampMaterial(brush);
        if (outline) p->outlineMat = StampMaterial(*outline);
        p->brushOriginScale = p->outlineOriginScale = scale;
        return p;
    }

    // World position of pixel centre (px, py).
    static engine::Vector3 AtPixel(float px, float py) {
        return {(px + 0.5f) / 2 - 2, 1 - (py + 0.5f) / 2, 0};
    }

    void Stamp(float px, float py, int edge = 0, float offset = 0) {
        space->AddBrushDrawn(AtPixel(px, py), edge, 0, {1, 0, 0}, offset);
    }

    // The pixels of `t` as rows of characters: '.' clear, else the key of the matching colour.
    static std::string Picture(const engine::Texture* t, engine::Color32 a,
                               engine::Color32 b = {1, 2, 3, 4}) {
        std::string out;
        for (int y = 0; y < t->height(); ++y) {
            for (int x = 0; x < t->width(); ++x) {
                engine::Color32 c = t->GetPixel32(x, y);
                out += c == kClear ? '.' : c == a ? 'a' : c == b ? 'b' : '?';
            }
            out += '\n';
        }
        return out;
    }

    engine::Object* root = nullptr;
    Space* space = nullptr;
    Script::Map* map = nullptr;
};

}  // namespace drawing_test
