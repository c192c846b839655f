/*
 * Presents one unlocked item: a copy of its template is placed under the pivot, named and posed,
 * with a pen preview beside it and clips for appearing and leaving. Initialize must run before
 * SetUnlockItem, since it looks up the layer the copy is moved to. DestroyUnlockItem undoes
 * SetUnlockItem and SetPenPreview; without it, a second item would be added beside the first.
 */
#include "screens/panels/panel_unlock_item.h"

#include "engine/core/layers.h"
#include "gameplay/play/pen_preview.h"

namespace Script {

// Takes the larger of the two side ratios and never less than 1, so a background that is already
// big enough is not shrunk. A panel of 1200 x 2000 over a background of 1000 x 1000 gives 1.2 for
// the width; 1200 is still below 2000, so the result is 2. A background side of zero is skipped,
// which avoids a division by zero.
float PanelUnlockItem::CoverScale(engine::Vector2 panel, engine::Vector2 bg) {
    float s = bg.x > 0 && panel.x > bg.x ? panel.x / bg.x : 1.0f;
    if (bg.y > 0 && s * bg.y < panel.y) s = panel.y / bg.y;
    return s;
}

void PanelUnlockItem::Initialize() {
    overlayLayer = engine::Layers::NameToLayer("OverlayUI");
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (own && background) {
        const float s = CoverScale(own->rect().size(), background->rect().size());
        background->SetLocalScale({s, s, s});
    }
    if (penPreview) penPreview->Hide();
}

void PanelUnlockItem::PlayClip(const char* name) {
    if (!anim) return;
    anim->Stop();
    anim->SetCurrent(name);
    anim->Play(name);
}

void PanelUnlockItem::Show() {
    PlayClip(CLIP_SHOW);
}

void PanelUnlockItem::Hide() {
    PlayClip(CLIP_HIDE);
}

void PanelUnlockItem::SetUnlockItem(const ObjectTemplate& item, const std::string& name) {
    if (!itemName || !pivot || !item) return;
    engine::Object* copy = item.Instantiate(pivot->transform());
    if (!copy) return;
    // Named like its template, as the level's pens are (previews are found by that name).
    const std::string clone = "(Clone)";
    // The name must be longer than the suffix, so it cannot become empty: "Pen(Clone)" is cut to
    // "Pen", while a bare "(Clone)" stays.
    if (copy->name.size() > clone.size() &&
        copy->name.compare(copy->name.size() - clone.size(), clone.size(), clone) == 0)
        copy->name.resize(copy->name.size() - clone.size());
    itemName->SetText(name);
    const int layer = overlayLayer;
    // A negative layer means that it was not found or not looked up yet; the copy then keeps its
    // own layers.
    if (layer >= 0)
        copy->VisitSubtree(
            [layer](engine::Object* o) {
                o->layer = layer;
                return true;
            },
            true);
    engine::Transform* t = copy->transform();
    t->SetLocalPosition({-157, -240, 0});
    t->SetLocalRotation(engine::Quaternion::Euler(0, 0, 148));
    t->SetLocalScale(engine::Vector3::one());
    if (t->childCount() > 0) t->GetChild(0)->SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
}

void PanelUnlockItem::SetPenPreview(DefaultPen* pen) {
    if (!penPreview) return;
    penPreview->SetPreview(pen);
    penPreview->Show();
}

void PanelUnlockItem::DestroyUnlockItem() {
    if (penPreview) {
        penPreview->ClearPreview();
        penPreview->Hide();
    }
    if (!pivot) return;
    engine::Transform* p = pivot->transform();
    // Counts down, so that removing a child does not shift the indexes still to be visited.
    for (int i = p->childCount() - 1; i >= 0; --i) engine::Object::Destroy(p->GetChild(i)->gameObject());
}

}  // namespace Script
