#pragma once
// `DrawingSpace`: the brush renderer of a level. Queued stamps are baked into render textures
// (a brush layer and, with outlined pens, an outline layer) that raw images show; copies of the
// layer at two moments let the last edge or all player edges be taken back.
#include <functional>
#include <list>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/drawing/brush_drawn_data.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/level/pen_typed.h"

namespace Script {

class Map;

class DrawingSpace : public Orbisk::Util::BehaviourBase, public IPenTyped {
  public:
    ENGINE_CLONEABLE(DrawingSpace)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    DrawingPenType penType = DrawingPenType::Unknown;
    engine::Ref<engine::RectTransform> drawingSpace;  // its size, truncated, is the pixel size
    engine::Ref<engine::Transform> point;             // a corner of the area; the area is centred on 0
    engine::Ref<engine::RawImage> brushImage;
    engine::Ref<engine::RawImage> decoImage;
    engine::Ref<engine::RawImage> outlineImage;

    /* RUN TIME (textures are shared with copies of this object) */
    int drawingSpaceWidth = 0, drawingSpaceHeight = 0;              // pixels
    float drawingSpaceWorldWidth = 0, drawingSpaceWorldHeight = 0;  // world units
    float brushScaleFactor = 1;
    std::shared_ptr<engine::Texture> clearTex;
    std::shared_ptr<engine::RenderTexture> brushCachedOriginBaseTexture, brushCachedBaseTexture,
        brushBaseTexture, brushFinalTexture;
    std::shared_ptr<engine::RenderTexture> outlineCachedOriginBaseTexture, outlineCachedBaseTexture,
        outlineBaseTexture, outlineFinalTexture;
    std::shared_ptr<engine::RenderTexture> decoTexture;
    engine::Ref<DefaultPen> pen;
    std::shared_ptr<engine::Material> brushMat, brushOutlineMat;
    engine::Ref<engine::Texture> brushTexture, brushOutlineTexture;
    int targetEdgeIndex = 0;
    std::list<BrushDrawnData> drawnList;
    bool hasDrawnList = false;  // the queue exists once Initialize ran

    /* QUERIES */
    bool UseOutline() const { return brushOutlineMat != nullptr; }
    float WorldWidth() const { return drawingSpaceWorldWidth; }
    float WorldHeight() const { return drawingSpaceWorldHeight; }
    DrawingPenType PenType() const override { return penType; }
    // True when the world point lies on or outside the space's border.
    bool CheckOutOfSpace(float x, float y) const;
    // World position to texture pixels (top-left origin, y down).
    engine::Vector2 WorldToPixel(float x, float y) const;

    /* SET-UP */
    // Measures the space and makes the queue and the textures; nothing for a null map.
    virtual void Initialize(Map* map, float brushScaleFactor);
    virtual void InitializeTexture(Map* map);
    // Takes the pen's materials and stamp textures; nothing for a null pen.
    virtual void UpdatePenResource(DefaultPen* pen);

    /* STAMPS */
    // Queues one stamp at a world position (z ignored); nothing before Initialize.
    void AddBrushDrawn(engine::Vector3 position, int edgeIndex, float normalizedTotalRate,
                       engine::Vector3 direction, float offsetTime);
    void SetTargetEdgeIndex(int index) { targetEdgeIndex = index; }
    // Once per frame: CacheTexture, then Draw(false).
    void OnUpdate();

    /* CACHES (brush layer, then the outline layer when outlined) */
    virtual void ApplyBaseTexture();          // base -> edge cache
    virtual void ApplyOriginBaseTexture();    // base -> origin cache
    virtual void RestoreBaseTexture();        // edge cache -> base
    virtual void RestoreOriginBaseTexture();  // origin cache -> base
    // Drop the stamps of the current edge on, then show the picture after the last accepted
    // edge (Undo) or the pre-drawn picture (MagicUndo).
    void Undo();
    void MagicUndo();

    /* DRAWING STEPS */
    // Bakes queued stamps into the base textures.
    virtual void CacheTexture();
    // Base plus the queued stamps into the final textures (forced: also with an empty queue).
    virtual void Draw(bool force);
    virtual void CopyBaseToFinalTexture();
    // Draw one stamp into the active render target.
    virtual void DrawBrush(const BrushDrawnData& data);
    virtual void DrawBrushOutline(const BrushDrawnData& data);

  protected:
    // Seconds since the stamp was queued (game clock).
    static float AgeOf(const BrushDrawnData& data);
    // Draws `texture` centred at `centre` with `scale` times its pixel size into the active target.
    static void DrawTexture(engine::Vector2 centre, engine::Vector2 scale, const engine::Texture* texture,
                            const engine::Material* material);
    // Bakes the first `count` queued stamps into the base textures and drops them.
    void BakeFront(size_t count);
    // Delayed baking of animated looks: bakes only head stamps at least `length` seconds old.
    void CacheTextureOlderThan(float length);
    // Base into the edge cache, then every queued stamp in its finished look on top.
    void ApplyBaseTextureFinished(const std::function<void(const BrushDrawnData&)>& brush,
                                  const std::function<void(const BrushDrawnData&)>& outline);
    // Draws stamps into a target through `draw`; leaves no target active.
    template <class Fn>
    void DrawInto(engine::RenderTexture* target, Fn&& draw);
    static void Copy(const std::shared_ptr<engine::RenderTexture>& from,
                     const std::shared_ptr<engine::RenderTexture>& to);
    std::shared_ptr<engine::RenderTexture> MakeLayerTexture() const;

  private:
    // What a final layer was copied from, and both layers' versions just after: later, only the
    // rows changed in either since then differ.
    struct LayerSync {
        std::weak_ptr<engine::RenderTexture> base, final;
        uint64_t baseVersion = 0, finalVersion = 0;
    };
    // The base layer into the final one, copying only the rows that can differ.
    static void SyncLayer(const std::shared_ptr<engine::RenderTexture>& base,
                          const std::shared_ptr<engine::RenderTexture>& final, LayerSync& sync);

    void InitializeDecoTexture(Map* map);
    void DropFromTargetEdge();

    LayerSync brushSync_, outlineSync_;
};

template <class Fn>
void DrawingSpace::DrawInto(engine::RenderTexture* target, Fn&& draw) {
    if (!target) return;
    engine::RenderTexture::SetActive(target);
    draw();
    engine::RenderTexture::SetActive(nullptr);
}

}  // namespace Script
