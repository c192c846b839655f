/*
 * Paints queued stamps into layered render textures. AddBrushDrawn queues a stamp; OnUpdate bakes
 * stamps into the base layer, and Draw rebuilds the final layer, the one on screen, from the base
 * plus whatever is still queued. Two cached copies of the base, saved by the Apply calls, are what
 * Undo and MagicUndo restore. Initialize must come first, since it measures the area that sizes
 * each layer, and UpdatePenResource must supply a pen before stamps can show.
 */
#include "gameplay/drawing/drawing_space.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/ui/image.h"
#include "gameplay/level/map.h"

namespace Script {

using engine::RenderTexture;
using engine::Texture;
using engine::Vector2;

namespace {

// Points the image at the texture (only when it shows another).
void Assign(const engine::Ref<engine::RawImage>& image, Texture* texture) {
    if (image && image->texture() != texture) image->SetTexture(texture);
}

void Show(const engine::Ref<engine::RawImage>& image, Texture* texture) {
    Assign(image, texture);
    if (image) image->SetEnabled(true);
}

}  // namespace

void DrawingSpace::RemapReferences(const engine::CloneMap& map) {
    map.Remap(drawingSpace);
    map.Remap(point);
    map.Remap(brushImage);
    map.Remap(decoImage);
    map.Remap(outlineImage);
}

bool DrawingSpace::CheckOutOfSpace(float x, float y) const {
    // Before Initialize has measured the area both sizes are 0, so every point counts as outside.
    return std::fabs(x) >= drawingSpaceWorldWidth / 2 || std::fabs(y) >= drawingSpaceWorldHeight / 2;
}

// Shifts the centred world range to 0..1, then scales it to pixels, flipping y. With a 4 x 6 world
// area on 400 x 600 pixels, (1, 2) becomes x = 3/4 * 400 = 300 and y = (1 - 5/6) * 600 = 100. Both
// world sizes must be non-zero.
Vector2 DrawingSpace::WorldToPixel(float x, float y) const {
    float W = drawingSpaceWorldWidth, H = drawingSpaceWorldHeight;
    return {(x + W / 2) / W * drawingSpaceWidth, (1 - (y + H / 2) / H) * drawingSpaceHeight};
}

/* SET-UP */

void DrawingSpace::Initialize(Map* map, float scaleFactor) {
    if (!map) return;
    if (drawingSpace) {
        Vector2 size = drawingSpace->size();
        drawingSpaceWidth = static_cast<int>(size.x);
        drawingSpaceHeight = static_cast<int>(size.y);
    }
    if (point) {
        engine::Vector3 corner = point->position();
        // Any corner will do, because the sign is dropped: a corner at (-2, 3) gives an area 4
        // wide and 6 high.
        drawingSpaceWorldWidth = std::fabs(2 * corner.x);
        drawingSpaceWorldHeight = std::fabs(2 * corner.y);
    }
    brushScaleFactor = scaleFactor;
    drawnList.clear();
    hasDrawnList = true;
    // All three images start hidden. Each is enabled again only once its layer exists, so a map
    // without decoration or a pen without an outline shows no stray image.
    for (auto* image : {brushImage.get(), decoImage.get(), outlineImage.get()})
        if (image) image->SetEnabled(false);
    InitializeTexture(map);
}

// Returns null for an area smaller than one pixel. Copy, DrawInto and SyncLayer skip null layers,
// so such a space simply draws nothing.
std::shared_ptr<RenderTexture> DrawingSpace::MakeLayerTexture() const {
    if (drawingSpaceWidth < 1 || drawingSpaceHeight < 1) return nullptr;
    auto rt = std::make_shared<RenderTexture>(drawingSpaceWidth, drawingSpaceHeight, 0);
    rt->Create();
    if (clearTex) engine::Graphics::CopyTexture(*clearTex, *rt);
    return rt;
}

void DrawingSpace::InitializeTexture(Map* map) {
    if (drawingSpaceWidth < 1 || drawingSpaceHeight < 1) return;
    // The transparent source has to exist before the first MakeLayerTexture call, which copies it
    // to start each layer empty.
    clearTex =
        std::make_shared<Texture>(drawingSpaceWidth, drawingSpaceHeight, engine::TextureFormat::RGBA32, true);
    clearTex->Fill(engine::Color32(0, 0, 0, 0));
    clearTex->Apply();
    brushCachedOriginBaseTexture = MakeLayerTexture();
    brushCachedBaseTexture = MakeLayerTexture();
    brushBaseTexture = MakeLayerTexture();
    brushFinalTexture = MakeLayerTexture();
    Show(brushImage, brushFinalTexture.get());
    InitializeDecoTexture(map);
}

void DrawingSpace::InitializeDecoTexture(Map* map) {
    if (!map || !map->HasDeco()) return;
    decoTexture = MakeLayerTexture();
    DrawInto(decoTexture.get(), [&] {
        for (const auto& image : map->DecoList()) {
            if (!image) continue;
            auto* rect = image->rectTransform();
            const Texture* tex = image->mainTexture();
            if (!rect || !tex || dynamic_cast<const RenderTexture*>(tex)) continue;
            if (tex->width() < 1 || tex->height() < 1) continue;
            engine::Vector3 pos = image->transform()->position();
            engine::Vector3 local = image->transform()->localScale();
            // DrawTexture multiplies the scale by the texture size again, so the picture ends up
            // at its rectangle's size times its local scale. A 120 wide rectangle with a 60 wide
            // texture and local scale 0.5 gives 120 / 60 * 0.5 = 1, drawn 60 pixels wide.
            Vector2 size = rect->size();
            DrawTexture(WorldToPixel(pos.x, pos.y),
                        {size.x / tex->width() * local.x, size.y / tex->height() * local.y}, tex, nullptr);
        }
    });
    Show(decoImage, decoTexture.get());
}

void DrawingSpace::UpdatePenResource(DefaultPen* newPen) {
    if (!newPen) return;
    pen = newPen;
    brushMat = newPen->BrushMat();
    brushOutlineMat = newPen->OutlineMat();
    if (brushMat) {
        Texture* main = brushMat->mainTexture();
        // A render texture is not accepted as a stamp; the null left here makes DrawTexture skip
        // the brush.
        brushTexture = dynamic_cast<RenderTexture*>(main) ? nullptr : main;
    }
    if (brushOutlineMat && !brushOutlineTexture) {
        Texture* main = brushOutlineMat->mainTexture();
        brushOutlineTexture = dynamic_cast<RenderTexture*>(main) ? nullptr : main;
    }
    // The outline layer is made once, with the first outlined pen, and kept for the level.
    if (brushOutlineMat && !outlineBaseTexture) {
        outlineCachedOriginBaseTexture = MakeLayerTexture();
        outlineCachedBaseTexture = MakeLayerTexture();
        outlineBaseTexture = MakeLayerTexture();
        outlineFinalTexture = MakeLayerTexture();
        if (outlineFinalTexture) Show(outlineImage, outlineFinalTexture.get());
    }
}

/* STAMPS */

void DrawingSpace::AddBrushDrawn(engine::Vector3 position, int edgeIndex, float normalizedTotalRate,
                                 engine::Vector3 direction, float offsetTime) {
    if (!hasDrawnList) return;
    BrushDrawnData data;
    data.EdgeIndex = edgeIndex;
    // The offset moves the stamp in time: -0.5 makes it half a second old at once, while a
    // positive offset gives it a negative age until the clock catches up.
    data.DrawnAt = static_cast<float>(engine::Time::time()) + offsetTime;
    data.DrawnPoint = WorldToPixel(position.x, position.y);
    data.Direction = {direction.x, direction.y};
    data.NormalizedTotalRate = normalizedTotalRate;
    drawnList.push_back(data);
}

// With the CacheTexture of this class the queue is empty afterwards and the picture already
// redrawn, so Draw(false) returns at once. It matters when an override leaves stamps queued.
void DrawingSpace::OnUpdate() {
    CacheTexture();
    Draw(false);
}

/* CACHES */

void DrawingSpace::Copy(const std::shared_ptr<RenderTexture>& from,
                        const std::shared_ptr<RenderTexture>& to) {
    if (from && to) engine::Graphics::CopyTexture(*from, *to);
}

void DrawingSpace::ApplyBaseTexture() {
    Copy(brushBaseTexture, brushCachedBaseTexture);
    if (UseOutline()) Copy(outlineBaseTexture, outlineCachedBaseTexture);
    RenderTexture::SetActive(nullptr);
}

void DrawingSpace::ApplyOriginBaseTexture() {
    Copy(brushBaseTexture, brushCachedOriginBaseTexture);
    if (UseOutline()) Copy(outlineBaseTexture, outlineCachedOriginBaseTexture);
    RenderTexture::SetActive(nullptr);
}

void DrawingSpace::RestoreBaseTexture() {
    Copy(brushCachedBaseTexture, brushBaseTexture);
    if (UseOutline()) Copy(outlineCachedBaseTexture, outlineBaseTexture);
    RenderTexture::SetActive(nullptr);
}

void DrawingSpace::RestoreOriginBaseTexture() {
    Copy(brushCachedOriginBaseTexture, brushBaseTexture);
    if (UseOutline()) Copy(outlineCachedOriginBaseTexture, outlineBaseTexture);
    RenderTexture::SetActive(nullptr);
}

void DrawingSpace::DropFromTargetEdge() {
    // With target index 2, stamps of edges 2 and up go, while those of edges 0 and 1 and the
    // pre-drawn ones (-1) stay.
    drawnList.remove_if([&](const BrushDrawnData& d) { return d.EdgeIndex >= targetEdgeIndex; });
}

void DrawingSpace::Undo() {
    if (!hasDrawnList) return;
    DropFromTargetEdge();
    // Stamps of the edge that were already baked can't be removed singly, so the whole base is
    // overwritten from the cache. This must precede Draw, which copies the base; the draw is
    // forced because the queue may now be empty.
    RestoreBaseTexture();
    Draw(true);
}

void DrawingSpace::MagicUndo() {
    if (!hasDrawnList) return;
    // Uses the same target index as Undo, so queued stamps of earlier edges survive unless the
    // caller first sets the index to 0.
    DropFromTargetEdge();
    RestoreOriginBaseTexture();
    Draw(true);
}

/* DRAWING STEPS */

void DrawingSpace::BakeFront(size_t count) {
    auto end = drawnList.begin();
    // The count is capped at the queue length, so a larger one bakes everything.
    std::advance(end, std::min(count, drawnList.size()));
    DrawInto(brushBaseTexture.get(), [&] {
        for (auto it = drawnList.begin(); it != end; ++it) DrawBrush(*it);
    });
    if (UseOutline())
        DrawInto(outlineBaseTexture.get(), [&] {
            for (auto it = drawnList.begin(); it != end; ++it) DrawBrushOutline(*it);
        });
    // Erased only after both layers have been drawn, since each pass walks the same stamps.
    drawnList.erase(drawnList.begin(), end);
}

void DrawingSpace::CacheTextureOlderThan(float length) {
    if (drawnList.empty()) return;
    size_t old = 0;
    for (const auto& d : drawnList) {
        // Stops at the first stamp that is too young, so stamps are baked in queue order and
        // overlaps keep their order. With length 1 and ages 1.4, 1.1, 0.6 and 1.2, only the first
        // two are baked.
        if (AgeOf(d) < length) break;
        ++old;
    }
    if (old > 0) BakeFront(old);
    // Once the last stamp is baked, an unforced Draw would return early and the screen would keep
    // the previous frame's look.
    if (drawnList.empty()) Draw(true);
}

void DrawingSpace::ApplyBaseTextureFinished(const std::function<void(const BrushDrawnData&)>& brush,
                                            const std::function<void(const BrushDrawnData&)>& outline) {
    // The qualified call runs this class's copy even when an override of ApplyBaseTexture is what
    // called here; a virtual call would recurse. The queue is left untouched, so stamps go on
    // ageing on screen while the cache already holds their finished look.
    DrawingSpace::ApplyBaseTexture();
    DrawInto(brushCachedBaseTexture.get(), [&] {
        for (const auto& d : drawnList) brush(d);
    });
    if (UseOutline())
        DrawInto(outlineCachedBaseTexture.get(), [&] {
            for (const auto& d : drawnList) outline(d);
        });
}

void DrawingSpace::CacheTexture() {
    if (drawnList.empty()) return;
    BakeFront(drawnList.size());
    if (drawnList.empty()) Draw(true);
}

void DrawingSpace::Draw(bool force) {
    if (!brushImage || !outlineImage) return;
    if (drawnList.empty() && !force) return;
    // Starting again from the base wipes the queued stamps of the last frame, whose size may have
    // changed with age.
    CopyBaseToFinalTexture();
    DrawInto(brushFinalTexture.get(), [&] {
        for (const auto& d : drawnList) DrawBrush(d);
    });
    if (UseOutline())
        DrawInto(outlineFinalTexture.get(), [&] {
            for (const auto& d : drawnList) DrawBrushOutline(d);
        });
    Assign(brushImage, brushFinalTexture.get());
    brushImage->SetAllDirty();
    if (UseOutline()) {
        Assign(outlineImage, outlineFinalTexture.get());
        outlineImage->SetAllDirty();
    }
}

void DrawingSpace::CopyBaseToFinalTexture() {
    SyncLayer(brushBaseTexture, brushFinalTexture, brushSync_);
    if (UseOutline()) SyncLayer(outlineBaseTexture, outlineFinalTexture, outlineSync_);
}

void DrawingSpace::SyncLayer(const std::shared_ptr<RenderTexture>& base,
                             const std::shared_ptr<RenderTexture>& final, LayerSync& sync) {
    if (!base || !final) return;
    base->Create();
    final->Create();
    const bool same = base->width() == final->width() && base->height() == final->height() &&
                      base->format() == final->format() && base->byteSize() == final->byteSize();
    // The row shortcut holds only for the same pair of textures as last time. A replaced layer or
    // a different size or format takes the full copy. The weak pointers detect a replacement
    // without keeping old layers alive.
    if (same && sync.base.lock() == base && sync.final.lock() == final) {
        int b0, b1, f0, f1;
        base->RowsChangedSince(sync.baseVersion, b0, b1);
        final->RowsChangedSince(sync.finalVersion, f0, f1);
        // Takes the span covering both changes: base rows 10 to 20 and final rows 40 to 60 give 10
        // to 60. If one layer is unchanged, the other's range is used alone. Changes in the final
        // layer count too, because stamps drawn there last time must be overwritten.
        const int y0 = b0 == b1 ? f0 : (f0 == f1 ? b0 : std::min(b0, f0));
        const int y1 = b0 == b1 ? f1 : (f0 == f1 ? b1 : std::max(b1, f1));
        if (y0 < y1) {
            const size_t rowBytes = static_cast<size_t>(base->width()) * 4;
            // Both pointers are offset from the start of the pixel data, at 4 bytes per pixel; y1
            // itself is not copied.
            std::memcpy(final->MutableRows(y0, y1) + y0 * rowBytes, base->data() + y0 * rowBytes,
                        (y1 - y0) * rowBytes);
        }
    } else {
        engine::Graphics::CopyTexture(*base, *final);
    }
    // Versions are read after the copy, so the copy's own write is not taken for a change next
    // time.
    sync = {base, final, base->version(), final->version()};
}

float DrawingSpace::AgeOf(const BrushDrawnData& data) {
    return static_cast<float>(engine::Time::time()) - data.DrawnAt;
}

void DrawingSpace::DrawBrush(const BrushDrawnData& data) {
    if (!pen) return;
    // The age is read at draw time, so a queued stamp can change size each frame, whereas a baked
    // one keeps the size it had when baked.
    float s = pen->CalculateBrushScale(AgeOf(data)) * brushScaleFactor;
    DrawTexture(data.DrawnPoint, {s, s}, brushTexture.get(), brushMat.get());
}

void DrawingSpace::DrawBrushOutline(const BrushDrawnData& data) {
    if (!pen) return;
    float s = pen->CalculateOutlineScale(AgeOf(data)) * brushScaleFactor;
    DrawTexture(data.DrawnPoint, {s, s}, brushOutlineTexture.get(), brushOutlineMat.get());
}

void DrawingSpace::DrawTexture(Vector2 centre, Vector2 scale, const Texture* texture,
                               const engine::Material* material) {
    if (!texture) return;
    // Scale is relative to the texture: a 64 pixel stamp at scale 0.75 is 48 wide, and centred at
    // x = 100 it starts at 76.
    float w = scale.x * texture->width(), h = scale.y * texture->height();
    engine::Graphics::DrawTexture(engine::Rect(centre.x - w / 2, centre.y - h / 2, w, h), texture, material);
}

}  // namespace Script
