// GameManager: the per-edge loop, the pen change between edges, the pen's glide to an edge, and
// the four edge routines (held or traced sections, held arcs, and their magic-pen twins).
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/analytics/analytics.h"
#include "framework/statics/build_setting.h"
#include "gameplay/drawing/pen_rotatable.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "sdk/haptic_patterns.h"

namespace Script {

using engine::Vector3;
using Helper::ETCHelper;

namespace {

// Now() is float seconds, so this compares directly with HapticTimer's clock. At 60 frames per
// second a frame lasts about 0.017 s, so a haptic asked for on each frame plays on every second
// one.
constexpr float kHapticSpacing = 0.025f;  // seconds between two haptics of one routine
// A traced hit nearer than this to the last accepted hit is ignored, and the same amount is taken
// off the movement that pays for stamps.
constexpr float kTraceMinMove = 0.015f;   // world units
constexpr float kTraceReach = 0.5f;       // world units from the last stamp
constexpr float kArcStep = 0.02f;         // radians between arc stamps
// On an arc the pen's z rotation is this minus the arc angle in degrees, so the pen turns
// clockwise as the angle grows. CoroutineMarkerMove uses the same formula, which lets the pen
// arrive already turned to the start of the sweep.
constexpr float kModelDegOffset = 60;

float Now() {
    return static_cast<float>(engine::Time::time());
}
float Dt() {
    return static_cast<float>(engine::Time::deltaTime());
}
engine::Quaternion AboutView(float degrees) {
    return engine::Quaternion::Euler(0, 0, degrees);
}

// Spaces one routine's haptics; its clock starts at game time 0.
struct HapticTimer {
    // Starting at 0 makes a new timer due at once in normal play. The section routines ask it once
    // at the start and once at the end, so a stroke shorter than kHapticSpacing gets no closing
    // haptic.
    float lastAt = 0;
    bool Due() {
        if (Now() - lastAt < kHapticSpacing) return false;
        lastAt = Now();
        return true;
    }
};

}  // namespace

// Chooses the input branch in CoroutineDrawingEdge: true lays stamps as the finger moves along the
// edge, false moves the pen by time while the finger is held. The USE_DRAWING_B switch counts only
// in a dev build.
bool GameManager::IsTraceInput() const {
    return ETCHelper::IsDrawingFlowB() || (Orbisk::BuildTools::BuildSetting::IS_DEV() && USE_DRAWING_B);
}

// The stored option is inverted: true means vibration is off. MarkerSound reads the sound option
// the same way, where true silences the pen.
bool GameManager::IsVibrationOn() const {
    return !ETCHelper::ReturnVibrationOption();
}

void GameManager::HapticConstant(float amplitude, float frequency, float duration) {
    if (IsVibrationOn()) sdk::HapticPatterns::Instance().PlayConstant(amplitude, frequency, duration);
}

void GameManager::HapticEmphasis(float amplitude, float frequency) {
    if (IsVibrationOn()) sdk::HapticPatterns::Instance().PlayEmphasis(amplitude, frequency);
}

// Called on each frame of a stroke. The isPlaying check keeps those calls from layering the clip
// on itself, so the sound goes on by being started again when it has run out. A missing clip only
// prevents starting; stopping still works.
void GameManager::MarkerSound(bool fingerHeld) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/Sound_MakerPen");
    engine::AudioSource* source = selectedPen ? selectedPen->penSoundSource.get() : nullptr;
    if (!source) return;
    if (!fingerHeld || ETCHelper::ReturnSfxOption()) {
        source->Stop();
        return;
    }
    if (clip && !source->isPlaying()) source->PlayOneShot(clip);
}

/* PER-EDGE LOOP */

engine::Routine GameManager::CoroutineDrawing() {
    // The loop takes each edge through pen change, glide, wait for the finger, stroke and undo
    // step, then accepts it or repeats it. Other code steers it only through shared fields:
    // currentState ends it, undo repeats the edge and isAutoDrawing replaces the finger.
    currentState = State::Drawing;
    if (!map || !levelSettings) co_return;
    // Edges before this index are already drawn. targetEdgeIndex counts from here, so with 3 such
    // edges the list's index 5 is target 2.
    const int start = map->preDrawingCount;
    const float speed = levelSettings->DrawingSpeed();
    const float factor = levelSettings->BrushDrawIntervalFactor();
    float interval = selectedPen ? selectedPen->brushDrawInterval * factor : 0.0f;
    const bool firstLevel = IsFirstLevel();
    // A local copy, because `edge` below is a reference into it that is still used after many
    // yields.
    const std::vector<Edge> edges = map->EdgeList();
    const int count = static_cast<int>(edges.size());
    bool finishOffered = false;
    bool allEdgesDrawn = false;

    // With nothing left to draw, for example when start equals count, the loop is skipped and the
    // picture counts as complete, so the finish can still be offered.
    if (start >= 0 && start < count) {
        if (penAnim) penAnim->SetTrigger(PEN_ANIM_PICK);
        SetActive(touchArea.get(), true);
        const float total = map->TotalLength();
        // Progress covers the whole picture. With 4 units already drawn out of 10, a pen 1 unit
        // into the first edge gives a rate of (4 + 1) / 10 = 0.5.
        float proceeded = map->preDrawnTotalLength;
        int i = start;
        for (; i < count && currentState == State::Drawing; ++i) {
            const Edge& edge = edges[i];
            // An invalid edge is neither drawn nor judged and adds no length, but it keeps its
            // index, so the target index skips a number there.
            if (!edge.IsValid()) continue;
            bool accepted = false;
            // Each pass is one try at edge i. An undo continues with the same i; leaving
            // State::Drawing breaks out with accepted still false, which ends the outer loop
            // before i moves on.
            while (!accepted) {
                targetEdgeIndex = i - start;
                if (drawingSpace) drawingSpace->SetTargetEdgeIndex(targetEdgeIndex);
                if (magicPen) magicPen->ChangePosition(false);
                // True means selectedPen was just replaced by a non-null pen, hence no null check.
                // The interval depends on the pen and must be worked out again, and the magic
                // particle has to be started on the new pen.
                if (CheckChangePen(i)) {
                    interval = selectedPen->brushDrawInterval * factor;
                    if (isAutoDrawing) selectedPen->PlayMagicParticle(true);
                }
                co_yield CoroutineReadyDrawing(edge);
                // The glide takes several frames, during which the state can change, so it is
                // checked again before anything is shown.
                if (currentState != State::Drawing) break;
                // Read again on each try, because CoroutineShowUndo clears FIRST_DRAWING_GUIDE
                // once the guided undo step is over.
                const bool guideLevel = firstLevel && FIRST_DRAWING_GUIDE;
                const bool guideEdge = guideLevel && i == start;
                if (guideEdge && panelGuide) {
                    panelGuide->Show();
                    co_yield nullptr;
                    if (panelGuide) panelGuide->SetStatus(0);
                }
                // The magic pen is offered at the fifth target (index 4), but not on the first
                // level or once it has been used.
                if (!usedMagicPen && targetEdgeIndex == 4 && !firstLevel && magicPen) magicPen->Show();
                if (penAnim) penAnim->SetBool(PEN_ANIM_DRAWING, true);
                if (currentState != State::Drawing) break;
                waitingForStroke_ = true;
                // Besides a finger, the magic pen's ad callback can end this wait by setting
                // isAutoDrawing.
                while (!(touchArea && touchArea->isContinuousDown) && !isAutoDrawing &&
                       currentState == State::Drawing)
                    co_yield nullptr;
                waitingForStroke_ = false;
                // Read after the wait, so a magic pen earned while waiting already draws this
                // edge. It runs at twice the level's speed, which counts as units per second on a
                // section and radians per second on an arc.
                if (isAutoDrawing) {
                    if (edge.UseRotate)
                        co_yield CoroutineAutoDrawingEdgeRotate(targetEdgeIndex, edge, speed * 2, interval,
                                                                proceeded, total, guideEdge);
                    else
                        co_yield CoroutineAutoDrawingEdge(targetEdgeIndex, edge, speed * 2, interval,
                                                          proceeded, total, guideEdge);
                } else {
                    isDrawing = true;
                    if (edge.UseRotate)
                        co_yield CoroutineDrawingEdgeRotate(targetEdgeIndex, edge, speed, interval, proceeded,
                                                            total, guideEdge);
                    else
                        co_yield CoroutineDrawingEdge(targetEdgeIndex, edge, speed, interval, proceeded,
                                                      total, guideEdge);
                }
                co_yield nullptr;
                if (penAnim) penAnim->SetBool(PEN_ANIM_DRAWING, false);
                if (guideEdge) {
                    using Orbisk::Core::Analytics;
                    if (!Analytics::IsSendedEvent("f_hold_to_draw")) {
                        Analytics::LogFirebase("f_hold_to_draw");
                        Analytics::SetSendedEvent("f_hold_to_draw");
                    }
                    if (panelGuide) panelGuide->Hide();
                } else {
                    // OfferFinishChoice raises this counter, so a changed value shows that the
                    // undo step has already offered the finish and CoroutineFinishChoice need not
                    // repeat it after a non-perfect edge.
                    const int before = finishOfferCount_;
                    co_yield CoroutineShowUndo(i, edges, guideLevel);
                    if (finishOfferCount_ != before) finishOffered = true;
                }
                // Undo() has already hidden the button, cleared the guides and taken back the
                // drawing. The flag is lowered here so that the next try does not see it, and
                // `proceeded` stays as it was because the edge will be drawn again.
                if (undo) {
                    engine::Log::Info("사아한 건D");
                    undo = false;
                    continue;
                }
                SetActive(btnUndo.get(), false);
                ClearPathDrawer();
                if (drawingSpace) drawingSpace->ApplyBaseTexture();
                // Adds the edge's own length, not the distance the pen ran, so stopping short or
                // overshooting does not shift the progress of later edges.
                proceeded += edge.Length();
                isDrawing = false;
                accepted = true;
            }
            if (!accepted) break;
        }
        // i reaches count only if no break left the loop early, so leaving in the middle of an
        // edge gives false.
        allEdgesDrawn = i >= count;
        PlaySound("Sound/velotrace_confetti1");
        SetActive(touchArea.get(), false);
        SetActive(btnUndo.get(), false);
        if (panelGuide) panelGuide->Hide();
        ClearPathDrawer();
    } else {
        allEdgesDrawn = true;
    }

    targetEdgeIndex = 999;
    if (drawingSpace) drawingSpace->SetTargetEdgeIndex(999);
    targetZeroPoint = Vector3::zero();
    targetScaleFactor = 1;
    co_yield CoroutineFinishChoice(finishOffered, allEdgesDrawn);
}

engine::Routine GameManager::CoroutineFinishChoice(bool finishOffered, bool allEdgesDrawn) {
    // A positive combo means the last edge was perfect. CoroutineShowUndo returns at once for such
    // an edge without offering anything, so the offer falls to the lower half of this routine.
    if (perfectCombo <= 0) {
        // The undo step offered the finish for a non-perfect last edge; where it could not (the
        // guided first edge was the last, or no edge was judged) the finish is offered here.
        if (finishOffered || !allEdgesDrawn || currentState != State::Drawing) co_return;
        OfferFinishChoice(false);
        while (currentState == State::Drawing && !undo) co_yield nullptr;
        SetActive(panelFinishMagic.get(), false);
        SetActive(btnTapToFinish.get(), false);
        co_return;
    }
    // Passing true makes OfferFinishChoice work out the score first, since the stars decide
    // between a plain tap to finish and the magic-pen panel.
    OfferFinishChoice(true);
    while (currentState == State::Drawing && !undo) co_yield nullptr;
    SetActive(selectedPen.get(), false);
    SetActive(panelFinishMagic.get(), false);
    SetActive(btnTapToFinish.get(), false);
}

// Returns true only when the pen object itself changes. Two entries of usedPenList may hold the
// same pen: the index and the brush resource are then updated, but the result is false and the
// caller keeps its interval.
bool GameManager::CheckChangePen(int edgeIndex) {
    const int index = CalculateCurrentUseablePenIndex(edgeIndex);
    // -1 is no change, and an entry without a pen is never taken.
    if (index < 0 || index == usedPenIndex || !(*usedPenList)[index].Pen) return false;
    usedPenIndex = index;
    DefaultPen* next = (*usedPenList)[index].Pen.get();
    if (drawingSpace) drawingSpace->UpdatePenResource(next);
    if (next == selectedPen.get()) return false;
    // The old pen is parked under panelUsedPen, far to the side, before selectedPen is
    // overwritten; afterwards there would be no pointer to it here.
    if (DefaultPen* old = selectedPen.get()) {
        old->transform()->SetParent(panelUsedPen.get(), false);
        old->SetAnchoredPosition({100000, 0});
    }
    selectedPen = next;
    next->transform()->SetParent(penContents.get(), false);
    next->SetAnchoredPosition({0, 0});
    // With its own position and rotation cleared, the pen's placement comes from penContents, its
    // new parent.
    next->transform()->SetLocalRotation(engine::Quaternion::identity());
    return true;
}

/* READY STEP */

engine::Routine GameManager::CoroutineReadyDrawing(Edge edge) {
    // Both values feed CalculateByContents, so they must be reset before start and finish are
    // computed. With zero and 1, x and y pass through unchanged.
    targetZeroPoint = Vector3::zero();
    targetScaleFactor = 1;
    const Vector3 start = CalculateByContents(edge.Evaluate(0));
    const Vector3 finish = CalculateByContents(edge.Evaluate(1));
    co_yield CoroutineMarkerMove(edge, start, finish);
    // The guide path is set only after the glide, once the pen stands at the start of the edge.
    if (!pathDrawer) co_return;
    // The cast gives null for a missing pen as well as for one that cannot rotate; in both cases
    // even an arc edge gets the plain path.
    auto* rotatable = dynamic_cast<IPenRotatable*>(selectedPen.get());
    if (edge.UseRotate && rotatable)
        pathDrawer->SetPathPoint_ForRotate(
            edge,
            rotatable->DistanceFromStartPoint() * (levelSettings ? levelSettings->BrushScaleFactor() : 1.0f));
    else
        pathDrawer->SetPathPoint(edge);
}

engine::Routine GameManager::CoroutineMarkerMove(Edge edge, Vector3 start, Vector3 finish) {
    if (!penRoot) co_return;
    const Vector3 from = penRoot->position();
    const Vector3 to = start;
    const float distance = Vector3::Distance(from, to);
    if (distance <= engine::Mathf::Epsilon) co_return;
    // The time grows with distance within limits. With a time length of 0.4 and a unit distance of
    // 5, distance 2 takes 0.4 s, distance 1 is raised from 0.2 to 0.3 s, and distance 10 is cut
    // from 2 to 0.8 s.
    const float duration = std::clamp(distance / contentsMoveUnitDistance, contentsMoveTimeLength * 0.75f,
                                      contentsMoveTimeLength * 2);
    const engine::Quaternion fromRot = penRoot->rotation();
    // An arc starts at the angle of its sweep; for StartAngle 90 that is 60 degrees. A section is
    // faced along the straight line from its start to its finish, even if the edge bends between
    // them.
    const engine::Quaternion toRot = edge.UseRotate ? AboutView(kModelDegOffset - (edge.StartAngle - 90.0f))
                                                    : CalculatePenRotation(start, finish);
    co_yield nullptr;
    float elapsed = 0;
    for (;;) {
        // Checked on each pass, since penRoot may have gone during the yield.
        if (!penRoot) co_return;
        elapsed += Dt();
        // The last frame sets the exact target instead of the curve's value, so the stroke begins
        // precisely at the edge's start whatever the frame time.
        if (elapsed >= duration) {
            penRoot->SetPosition(to);
            penRoot->SetRotation(toRot);
            co_return;
        }
        // The clamp keeps a curve that swings outside 0 to 1 from carrying the pen beyond either
        // end.
        const float a = engine::Mathf::Clamp01(penMoveCurve.Evaluate(elapsed / duration));
        penRoot->SetPosition(from + (to - from) * a);
        penRoot->SetRotation(engine::Quaternion::Slerp(fromRot, toRot, a));
        co_yield nullptr;
    }
}

engine::Quaternion GameManager::CalculatePenRotation(Vector3 start, Vector3 finish) const {
    // atan2 covers -180 to 180 degrees, and a negative result means the line runs downwards. From
    // (0,0) to (0,-1) gives -90, which receives the pen's inverse offset as well as its normal
    // one. Without a pen the bare angle is used.
    float angle = std::atan2(finish.y - start.y, finish.x - start.x) * engine::Mathf::Rad2Deg;
    if (angle < 0 && selectedPen) angle += selectedPen->AngleOffsetAtInverse();
    return AboutView(angle + (selectedPen ? selectedPen->AngleOffset() : 0.0f));
}

Vector3 GameManager::CalculateByContents(Vector3 p) const {
    // Without contents the point is returned as it is; otherwise its own z is dropped and the
    // target's z takes its place.
    if (!contents) return p;
    return {p.x * targetScaleFactor + targetZeroPoint.x, p.y * targetScaleFactor + targetZeroPoint.y,
            targetZeroPoint.z};
}

/* SECTION EDGES */

namespace {

// What the two section routines share: limits, stamps along the edge, overshoot and release fill.
struct SectionStroke {
    // `distance` is how far the pen has gone and is what gets judged; `drawnDistance` is where the
    // last stamp lies and trails it by less than one interval during normal drawing. Keeping them
    // apart makes stamp spacing independent of frame time.
    GameManager* gm;
    int edgeIndex;
    Map::Edge edge;
    float interval, proceeded, total;
    // Guards the loops that add `interval` until they catch up: with an interval of zero they
    // would never end.
    bool intervalOk;
    float targetDistance, distance = 0, drawnDistance = 0;
    Vector3 edgeFinishPosition{}, missDirection{};
    float underflowPerfectLimit = 0, overflowPerfectLimit = 0;

    float Rate(float d) const { return total > 0 ? (proceeded + d) / total : 0.0f; }
    // The brush direction is the step from this point to one 0.01 further along the edge, so
    // stamps turn with a curve.
    void StampAlong(float d) const {
        const Vector3 at = edge.Travel(d);
        if (gm->drawingSpace)
            gm->drawingSpace->AddBrushDrawn(at, edgeIndex, Rate(d),
                                            (edge.Travel(d + 0.01f) - at).normalized(), 0);
    }
    // Stamps every interval passed up to `upTo` along the edge.
    void CatchUp(float upTo) {
        if (!intervalOk) return;
        // With interval 0.1, the last stamp at 0.3 and upTo 0.55, this stamps at 0.4 and 0.5 and
        // leaves 0.05 over for the next frame.
        while (interval <= upTo - drawnDistance) {
            drawnDistance += interval;
            StampAlong(drawnDistance);
        }
    }
    // Past the end: the tip runs on along missDirection; stamps follow beyond the over limit.
    Vector3 Overshoot() {
        // With a target of 2.0 and a distance of 2.3, the tip is 0.3 beyond the end in a straight
        // line.
        const Vector3 tip = edgeFinishPosition + missDirection * (distance - targetDistance);
        // Between the end and the over limit the pen moves on without painting, so a release there
        // leaves no excess. Once the limit is crossed, the stamps held back are laid together:
        // target 2, band 0.1, interval 0.05 and last stamp 2.0 give stamps at 2.05 and 2.10 when
        // the distance is 2.12.
        if (distance >= overflowPerfectLimit && intervalOk)
            while (interval <= distance - drawnDistance) {
                drawnDistance += interval;
                const Vector3 at = edgeFinishPosition + missDirection * (drawnDistance - targetDistance);
                if (gm->drawingSpace)
                    gm->drawingSpace->AddBrushDrawn(
                        at, edgeIndex, Rate(std::min(drawnDistance, targetDistance)), missDirection, 0);
            }
        return tip;
    }
    // Released a little short: the stamps up to the end (the judged distance stays).
    void ReleaseFill() {
        // With target 2 and band 0.1, a release at 1.93 is filled to the end, while one at 1.85
        // keeps its gap.
        if (underflowPerfectLimit <= distance && distance < targetDistance) CatchUp(targetDistance);
    }
};

SectionStroke MakeStroke(GameManager* gm, int edgeIndex, const Map::Edge& edge, float interval,
                         float proceeded, float total, bool intervalOk) {
    // The initialisers are positional and must follow the field order of SectionStroke, so a field
    // added there needs its place here too.
    SectionStroke s{gm, edgeIndex, edge, interval, proceeded, total, intervalOk, edge.Length(),
                    0,  0,         {},   {},       0,         0};
    s.edgeFinishPosition = edge.Evaluate(1);
    // An edge without length has no last direction, so down stands in for it.
    s.missDirection = s.targetDistance > 0 ? edge.CalculateLastDirection() : Vector3::down();
    // The first judge entry sets the tolerance on both sides of the end. With an empty list both
    // limits fall on the end itself.
    const float band = gm->judgeInfoList.empty() ? 0.0f : gm->judgeInfoList[0].Distance;
    s.underflowPerfectLimit = s.targetDistance - band;
    s.overflowPerfectLimit = s.targetDistance + band;
    const Vector3 p0 = edge.Evaluate(0);
    // The starting point is stamped here while drawnDistance stays 0, so the next stamp comes one
    // full interval further on.
    if (gm->drawingSpace)
        gm->drawingSpace->AddBrushDrawn(p0, edgeIndex, s.Rate(0),
                                        (edge.Travel(s.targetDistance * 0.01f) - p0).normalized(), 0);
    return s;
}

}  // namespace

// Draws a section in one of two ways. Held input moves the pen by speed and time and can
// overshoot; traced input moves it by finger travel and stops at the end. Both leave their result
// in s.distance, which is filled if slightly short and then judged.
engine::Routine GameManager::CoroutineDrawingEdge(int edgeIndex, Edge edge, float speed, float interval,
                                                  float proceeded, float total, bool guideEdge) {
    SectionStroke s = MakeStroke(this, edgeIndex, edge, interval, proceeded, total,
                                 CheckInterval(interval, "CoroutineDrawingEdge"));
    HapticTimer haptic;
    // Checking the state as well ends the stroke when play leaves Drawing while the finger is
    // still down.
    auto held = [this] { return touchArea && touchArea->isContinuousDown && currentState == State::Drawing; };

    if (!IsTraceInput()) {
        if (haptic.Due()) HapticConstant(0.35f, 0.25f, 0.1f);
        while (held()) {
            co_yield nullptr;
            s.distance += speed * Dt();
            if (s.distance <= s.targetDistance) {
                if (penRoot) penRoot->SetPosition(CalculateByContents(edge.Travel(s.distance)));
                if (pathDrawer) pathDrawer->PassDistance(s.distance);
                s.CatchUp(s.distance);
            } else if (guideEdge) {
                s.distance = s.targetDistance;  // the pen waits at the end for the release
                if (panelGuide) panelGuide->SetStatus(1);
            } else {
                const Vector3 tip = s.Overshoot();
                if (penRoot) penRoot->SetPosition(CalculateByContents(tip));
                // Leaving the drawing space ends the stroke although the finger is still down, and
                // the overshoot reached so far is judged.
                if (drawingSpace && drawingSpace->CheckOutOfSpace(tip.x, tip.y)) break;
            }
            // The finger may lift during the yield above, and the rest of that pass still runs.
            // The release frame therefore advances the pen once more, and this call then stops the
            // sound.
            MarkerSound(touchArea && touchArea->isContinuousDown);
        }
        if (haptic.Due()) HapticConstant(0.7f, 0.25f, 0.01f);
    } else {
        engine::Camera* mainCam = engine::Camera::main();
        // targetPoint is the last stamped point and lastHitPoint the last accepted finger
        // position. Both begin at the start of the edge, so the first movement is measured from
        // there.
        Vector3 targetPoint = edge.Travel(0), lastHitPoint = targetPoint;
        const float conditionInterval = kTraceReach;
        const uint32_t targetLayer = engine::Layers::GetMask({"DrawingSpace"});
        while (held()) {
            co_yield nullptr;
            if (!touchArea || !touchArea->isMoving || !mainCam) continue;
            const engine::Vector2 pointer = engine::Input::mousePosition();
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(mainCam->ScreenPointToRay({pointer.x, pointer.y, 0}), hit, 100,
                                          targetLayer))
                continue;
            // Finger travel pays for stamps. A move of 0.115 leaves 0.1, which at interval 0.04
            // buys three stamps (0.1, 0.06 and 0.02 are above zero). What remains is not carried
            // to the next hit.
            float a = Vector3::Distance(hit.point, lastHitPoint) - kTraceMinMove;
            if (a < 0) continue;
            // Updated even if the finger turns out to be beyond reach below, so travel made away
            // from the edge is not paid out on return.
            lastHitPoint = hit.point;
            engine::Log::Info("Call Back 1");
            while (a > 0 && s.intervalOk) {
                // The finger must stay within kTraceReach of the last stamp, so the pen waits for
                // one that has strayed and goes on when it comes back near.
                if (Vector3::Distance(hit.point, targetPoint) >= conditionInterval) break;
                s.drawnDistance += interval;
                // Tracing cannot run past the end: the last step is cut to the target. No stamp is
                // laid for it here; a perfect judgement adds the end stamp in FinishSection.
                if (s.drawnDistance > s.targetDistance) {
                    s.drawnDistance = s.targetDistance;
                    break;
                }
                targetPoint = edge.Travel(s.drawnDistance);
                if (drawingSpace)
                    drawingSpace->AddBrushDrawn(targetPoint, edgeIndex, s.Rate(s.drawnDistance),
                                                edge.Travel(s.drawnDistance + 0.01f) - targetPoint, 0);
                a -= interval;
            }
            if (penRoot) penRoot->SetPosition(CalculateByContents(targetPoint));
            if (pathDrawer) pathDrawer->PassDistance(s.drawnDistance);
            // In this branch the stamped distance is also the judged one.
            s.distance = s.drawnDistance;
        }
    }
    s.ReleaseFill();
    co_yield FinishSection(s.edgeIndex, edge, s.distance, s.targetDistance, s.missDirection, proceeded,
                           total);
}

// The magic pen's version: the same stroke with no finger to wait for, already given the doubled
// speed by CoroutineDrawing. It stops by itself on the first frame past the end.
engine::Routine GameManager::CoroutineAutoDrawingEdge(int edgeIndex, Edge edge, float speed, float interval,
                                                      float proceeded, float total, bool guideEdge) {
    SectionStroke s = MakeStroke(this, edgeIndex, edge, interval, proceeded, total,
                                 CheckInterval(interval, "CoroutineAutoDrawingEdge"));
    HapticTimer haptic;
    bool isFinishDrawing = false;
    if (haptic.Due()) HapticConstant(0.35f, 0.25f, 0.1f);
    while (!isFinishDrawing && currentState == State::Drawing) {
        co_yield nullptr;
        s.distance += speed * Dt();
        if (s.distance <= s.targetDistance) {
            if (penRoot) penRoot->SetPosition(CalculateByContents(edge.Travel(s.distance)));
            if (pathDrawer) pathDrawer->PassDistance(s.distance);
            s.CatchUp(s.distance);
        } else {
            // A guide edge is set back exactly to the end; any other edge keeps the part of the
            // last frame's step that went beyond it.
            isFinishDrawing = true;
            if (guideEdge) {
                s.distance = s.targetDistance;
            } else {
                const Vector3 tip = s.Overshoot();
                if (penRoot) penRoot->SetPosition(CalculateByContents(tip));
                if (drawingSpace && drawingSpace->CheckOutOfSpace(tip.x, tip.y)) break;
            }
        }
        MarkerSound(true);
    }
    // No release happens here, so the sound must be stopped explicitly.
    MarkerSound(false);
    if (haptic.Due()) HapticConstant(0.7f, 0.25f, 0.01f);
    s.ReleaseFill();
    co_yield FinishSection(s.edgeIndex, edge, s.distance, s.targetDistance, s.missDirection, proceeded,
                           total);
}

engine::Routine GameManager::FinishSection(int edgeIndex, Edge edge, float distance, float targetDistance,
                                           Vector3 missDirection, float proceeded, float total) {
    // Judge reports a perfect edge by raising perfectCount, so the values before and after are
    // compared. An edge that is not perfect gets no end stamp and no decoration.
    const int before = perfectCount;
    Judge(edgeIndex, distance, targetDistance);
    if (perfectCount <= before) co_return;
    const Vector3 end = edge.Travel(targetDistance);
    const float rate = total > 0 ? (proceeded + targetDistance) / total : 0.0f;
    // An edge of practically zero length is a dot. Its stroke covers no ground, so a perfect one
    // gets ten stamps on the spot instead of one, and the guide is told distance 0 because the
    // stroke loop reports only positions within the edge.
    const bool dot = std::fabs(targetDistance) <= engine::Mathf::Epsilon * 8;
    for (int k = 0; k < (dot ? 10 : 1); ++k)
        if (drawingSpace) drawingSpace->AddBrushDrawn(end, edgeIndex, rate, missDirection, 0);
    if (dot && pathDrawer) pathDrawer->PassDistance(0);
    if (map) co_yield map->CoroutinePlayDecoParticle(edgeIndex);
}

/* ARC EDGES */

namespace {

// The pen stays at one centre and turns. Each stamp lands on that same point with a new direction,
// and the progress rate stays fixed for the whole sweep. Angles are in radians here and become
// degrees only for rotations and the guide.
struct ArcSweep {
    GameManager* gm;
    int edgeIndex;
    Vector3 centre;
    float rate;
    float startRad = 0, deltaRad = 0, currRad = 0, drawnRad = 0;
    float underflowPerfectLimit = 0, overflowPerfectLimit = 0;

    void CatchUp() {
        // The step is a constant, not the pen's interval, so no interval check is needed. With the
        // last stamp at 0.10 and the pen at 0.15, stamps fall at 0.12 and 0.14.
        while (kArcStep <= currRad - drawnRad) {
            drawnRad += kArcStep;
            const float theta = startRad + drawnRad;
            if (gm->penRoot)
                gm->penRoot->SetRotation(AboutView(kModelDegOffset - theta * engine::Mathf::Rad2Deg));
            if (gm->drawingSpace)
                gm->drawingSpace->AddBrushDrawn(centre, edgeIndex, rate,
                                                Vector3(std::cos(theta), std::sin(theta), 0).normalized(), 0);
        }
    }
    // One frame of the sweep: guide, stamps, and beyond the end only the pen turns.
    void Step() {
        if (currRad <= deltaRad) {
            if (gm->pathDrawer)
                gm->pathDrawer->PassDistance(
                    gm->pathDrawer->CalculateArcFrom(currRad * engine::Mathf::Rad2Deg));
            CatchUp();
        }
        // Between the end and this limit the last branch turns the pen without stamping. With a
        // sweep of 3.0 and ratio 0.1 the limit is 3.3; from there CatchUp also lays the stamps
        // held back since the end.
        if (currRad >= overflowPerfectLimit)
            CatchUp();
        else if (currRad > deltaRad && gm->penRoot)
            gm->penRoot->SetRotation(
                AboutView(kModelDegOffset - (startRad + currRad) * engine::Mathf::Rad2Deg));
    }
    void ReleaseFill() {
        if (underflowPerfectLimit <= currRad && currRad < deltaRad) {
            // Unlike the section fill, this moves the judged value too. With a sweep of 3.0 and
            // ratio 0.1, a release at 2.8 is judged as a ratio of exactly 1, while one at 2.6
            // stays at about 0.87.
            currRad = deltaRad;
            CatchUp();
        }
    }
    float Ratio() const { return deltaRad != 0 ? currRad / deltaRad : 0.0f; }
};

ArcSweep MakeSweep(GameManager* gm, int edgeIndex, const Map::Edge& edge, float proceeded, float total) {
    ArcSweep s{gm, edgeIndex, edge.Evaluate(0), total > 0 ? proceeded / total : 0.0f, 0, 0, 0, 0, 0, 0};
    // Edge angles are shifted by -90 degrees before use, and the end angle below gets the same
    // shift.
    s.startRad = (edge.StartAngle - 90) * engine::Mathf::Deg2Rad;
    // Equal angles sweep a whole turn.
    const float endDeg = edge.EndAngle - 90.0f + (edge.StartAngle >= edge.EndAngle ? 360.0f : 0.0f);
    // StartAngle 270 and EndAngle 90 give 180 and 360 degrees after the shift, a sweep of 180. The
    // added turn keeps the sweep positive when the end angle is not above the start angle.
    s.deltaRad = endDeg * engine::Mathf::Deg2Rad - s.startRad;
    const float ratio = gm->judgeInfoList.empty() ? 0.0f : gm->judgeInfoList[0].Ratio;
    // The tolerance is a share of the sweep, so long arcs allow a larger error in radians than
    // short ones.
    s.underflowPerfectLimit = s.deltaRad * (1 - ratio);
    s.overflowPerfectLimit = s.deltaRad * (1 + ratio);
    return s;
}

}  // namespace

// The sweep grows by speed in radians per second while the finger is held. An arc does not go
// through FinishSection: the ratio of swept to full angle is judged directly.
engine::Routine GameManager::CoroutineDrawingEdgeRotate(int edgeIndex, Edge edge, float speed, float interval,
                                                        float proceeded, float total, bool guideEdge) {
    ArcSweep s = MakeSweep(this, edgeIndex, edge, proceeded, total);
    HapticTimer haptic;
    while (touchArea && touchArea->isContinuousDown && currentState == State::Drawing) {
        co_yield nullptr;
        s.currRad += speed * Dt();
        if (haptic.Due()) HapticEmphasis(0.05f, 0);
        s.Step();
    }
    s.ReleaseFill();
    JudgeRotate(edgeIndex, s.Ratio());
}

engine::Routine GameManager::CoroutineAutoDrawingEdgeRotate(int edgeIndex, Edge edge, float speed,
                                                            float interval, float proceeded, float total,
                                                            bool guideEdge) {
    ArcSweep s = MakeSweep(this, edgeIndex, edge, proceeded, total);
    HapticTimer haptic;
    bool isFinishDrawing = false;
    while (!isFinishDrawing && currentState == State::Drawing) {
        co_yield nullptr;
        s.currRad += speed * Dt();
        if (haptic.Due()) HapticEmphasis(0.05f, 0);
        s.Step();
        // Ends on the first frame beyond the sweep, so the judged ratio is slightly above 1 by
        // that frame's share.
        if (s.currRad > s.deltaRad) isFinishDrawing = true;
    }
    s.ReleaseFill();
    JudgeRotate(edgeIndex, s.Ratio());
}

}  // namespace Script
