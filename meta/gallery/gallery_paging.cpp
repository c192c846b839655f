// Gallery: laying the pooled pages out around the centred page, paging by drag and by the arrows,
// and the auto-scroll that glides the content onto the centred page.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "meta/gallery/gallery.h"

namespace Script {

float Gallery::PageWidth() const {
    return rectTransform ? rectTransform->size().x : 0.0f;
}

// Lays the view pool over consecutive pages starting one before the centred one, so both
// neighbours are filled before a drag reveals them. With page 4 centred, views 0, 1 and 2 take
// pages 3, 4 and 5; at page 0 there is no left neighbour and they take 0, 1 and 2. A level of -1
// plays no extra show clip.
void Gallery::RefreshContents(bool lookContentsImmediate, bool autoShowPhoto, int level) {
    const float w = PageWidth();
    const float h = rectTransform ? rectTransform->size().y : 0.0f;
    if (contents) contents->SetSizeDelta({w * static_cast<float>(chapterCount), contents->sizeDelta().y});
    const int first = std::max(0, targetChapterIndex - 1);
    targetGroup = nullptr;
    for (size_t i = 0; i < photoGroupList.size(); ++i) {
        GalleryPhotoGroup* view = photoGroupList[i].get();
        if (!view) continue;
        const int p = first + static_cast<int>(i);
        // Page p sits at p page widths, so at width 1000 page 4 stands at 4000 and is centred when
        // the content is at -4000.
        view->SetAnchoredPositionX(p < chapterCount ? w * static_cast<float>(p) : PARKED_X);
        view->SetSizeDelta({w, h});
        if (p == targetChapterIndex) targetGroup = view;
        if (const GalleryPhotoGroup::Data* record = RecordAt(p)) {
            view->Refresh(record, true, autoShowPhoto);
            view->PlayShow(level);
        }
    }
    // Without the immediate look the content stays where it is, which lets CoroutineFocusing glide
    // on from the point where a drag ended.
    if (lookContentsImmediate && contents) {
        const float x = targetGroup ? -targetGroup->AnchoredPositionX() : 0.0f;
        contents->SetAnchoredPosition({x, 0});
    }
}

// Picks the page a released drag settles on: a fast fling moves one page whatever the distance,
// and a slower release goes to the nearest of the current page and its two neighbours.
void Gallery::OnEndDrag() {
    if (!scroll || !contents) return;
    const float v = scroll->velocity().x;
    const float pos = contents->anchoredPosition().x;
    const float w = PageWidth();
    int index = targetChapterIndex;
    if (std::fabs(v) >= FLING_VELOCITY) {
        // Negative velocity means the content moves left, which brings in the next page.
        index += v < 0 ? 1 : -1;
    } else {
        // At width 1000 on page 2, a release at -2600 is 600 from the current page, 1600 from the
        // previous and 400 from the next, so page 3 wins. A tie keeps the current page.
        const float current = std::fabs(pos - (-w * static_cast<float>(index)));
        const float previous = std::fabs(pos - (w - w * static_cast<float>(index)));
        const float next = std::fabs(pos - (-w * static_cast<float>(index) - w));
        if (previous < current && previous < next)
            index -= 1;
        else if (next < current && next < previous)
            index += 1;
    }
    // The inner max keeps the upper bound at 0 when there are no chapters, as clamp needs bounds
    // in order.
    targetChapterIndex = std::clamp(index, 0, std::max(0, chapterCount - 1));
    if (!RecordAt(targetChapterIndex)) return;
    ApplyParticleRules();
    engine::Log::Info("targetChapter = " + std::to_string(targetChapterIndex));
    RefreshSpecialLevelPhoto();
    RefreshNaviButton();
    RefreshContents(false, true, -1);
    RefreshNavi();
    RefreshLabel(true);
    StartRoutine(CoroutineFocusing());
}

// Steps one page and then glides as after a drag. At either end the clamp keeps the page, and the
// glide just settles on it again.
void Gallery::ChangeGallery(bool isRight) {
    targetChapterIndex =
        std::clamp(targetChapterIndex + (isRight ? 1 : -1), 0, std::max(0, chapterCount - 1));
    if (!RecordAt(targetChapterIndex)) return;
    if (targetChapterIndex == 0 && leftDragBtn) leftDragBtn->gameObject()->SetActive(false);
    ApplyParticleRules();
    RefreshNaviButton();
    RefreshSpecialLevelPhoto();
    RefreshContents(false, true, -1);
    RefreshNavi();
    RefreshLabel(true);
    StartRoutine(CoroutineFocusing());
}

// Page, width and start point are read once, so the target must be set before this starts.
// Scrolling is off during the glide so that the scroll view does not move the content at the same
// time.
engine::Routine Gallery::CoroutineFocusing() {
    engine::Ref<Gallery> self = this;
    engine::Ref<engine::RectTransform> content = contents;
    if (!content) co_return;
    if (scroll) scroll->SetEnabled(false);
    const float w = PageWidth();
    const float start = content->anchoredPosition().x;
    const float finish = -(w * static_cast<float>(targetChapterIndex));
    // Time grows with distance: at width 1000 and 0.45 seconds per page, 400 units take 0.18
    // seconds, while 100 units would take 0.045 and are raised to 0.1. A zero width skips the
    // division.
    const float length =
        std::max(0.1f, w > 0 ? focusingTimeLength * std::fabs(finish - start) / w : focusingTimeLength);
    const engine::Curve curve = focusingCurve;
    float elapsed = 0;
    while (elapsed < length) {
        co_yield nullptr;
        if (!self || !content) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float c = std::clamp(curve.Evaluate(elapsed / length), 0.0f, 1.0f);
        content->SetAnchoredPosition({start + (finish - start) * c, 0});
    }
    // Lands exactly on the page even if the authored curve does not end at 1.
    content->SetAnchoredPosition({finish, 0});
    if (scroll) scroll->SetEnabled(true);
}

// Jumps without a glide. The index is not clamped here, so callers must pass an existing page;
// asking for the page already centred does nothing.
void Gallery::LookImmediate(int index) {
    if (!rectTransform || !contents || index == targetChapterIndex) return;
    targetChapterIndex = index;
    RefreshContents(true, true, -1);
    RefreshNavi();
    RefreshLabel(true);
}

}  // namespace Script
