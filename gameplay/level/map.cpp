/*
 * Places drawing edges on spline curves and plays the decoration and result effects of a map.
 * Initialize resolves the edges' curves by index, which gives an edge the percents, direction and
 * length that Evaluate, Travel and CalculateLastDirection then use, and sums the lengths into
 * pre-drawn and player totals. It also hides the decoration panel and rewinds the result
 * animations. The coroutines play the effects later and, after a wait, test whether the map still
 * exists before touching it.
 */
#include "gameplay/level/map.h"

#include <cmath>

#include "engine/core/log.h"
#include "foundation/util/coroutine_util.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

/* EDGE */

void Map::Edge::Initialize(SplineCurve* c) {
    if (!c) return;
    curve = c;
    // Point numbers are 1-based in the edge and 0-based in the curve.
    startPercent = c->GetPointPercent(StartPointNumber - 1);
    endPercent = c->GetPointPercent(EndPointNumber - 1);
    if (endPercent > startPercent) {
        curveDirection = SplineCurve::Direction::Forward;
        length = c->CalculateLength(startPercent, endPercent);
    } else if (endPercent < startPercent) {
        curveDirection = SplineCurve::Direction::Backward;
        // The lower percent goes first here as well: an edge from 0.75 to 0.25 is measured from
        // 0.25 to 0.75 and keeps its direction in curveDirection.
        length = c->CalculateLength(endPercent, startPercent);
    } else {
        curveDirection = SplineCurve::Direction::Forward;
        length = 0;
    }
}

engine::Vector3 Map::Edge::Evaluate(float ratio) const {
    if (!IsValid()) return engine::Vector3::zero();
    if (length <= 0) return curve->GetPointPosition(0);
    const double r = ratio < 0 ? 0.0 : (ratio > 1 ? 1.0 : static_cast<double>(ratio));
    // The ratio is a share of the percent range, not of the length. On an edge from 0.75 to 0.25,
    // ratio 0.25 gives 0.625.
    return curve->EvaluatePosition(startPercent + (endPercent - startPercent) * r);
}

engine::Vector3 Map::Edge::Travel(float distance) const {
    if (!IsValid()) return engine::Vector3::zero();
    if (length <= 0) return curve->GetPointPosition(0);
    double percent = curve->Travel(startPercent, distance, curveDirection);
    // NaN fails both comparisons of the clamp below, so it would pass through without this.
    if (std::isnan(percent)) percent = 0;
    percent = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
    return curve->EvaluatePosition(percent);
}

engine::Vector3 Map::Edge::CalculateLastDirection() const {
    if (!IsValid()) return engine::Vector3::down();
    // The direction is the chord over the last 1% of the length: from 9.9 to 10 on an edge of
    // length 10. Chords shorter than 1e-5 fall back to down.
    const engine::Vector3 d = Travel(length) - Travel(length * 0.99f);
    if (d.sqrMagnitude() < 1e-10f) return engine::Vector3::down();
    return d.normalized();
}

/* MAP */

void Map::Initialize() {
    CalculateEdgeLength();
    InitializeDeco();
    InitializeResultAnims();
}

void Map::CalculateEdgeLength() {
    if (edgeList.empty()) return;
    drawingTotalLength = 0;
    preDrawnTotalLength = 0;
    for (size_t i = 0; i < edgeList.size(); ++i) {
        Edge& edge = edgeList[i];
        const int ci = edge.CurveIndex;
        SplineCurve* c = ci >= 0 && ci < static_cast<int>(curveList.size())
                             ? curveList[static_cast<size_t>(ci)].get()
                             : nullptr;
        // An edge without a curve keeps its old state and adds to neither total.
        if (!c) continue;
        edge.Initialize(c);
        if (static_cast<int>(i) < preDrawingCount)
            preDrawnTotalLength += edge.Length();
        else
            drawingTotalLength += edge.Length();
    }
}

void Map::InitializeDeco() {
    if (panelDeco) panelDeco->SetActive(false);
}

void Map::InitializeResultAnims() {
    if (!panelResult || resultAnimList.empty()) return;
    for (size_t i = 0; i < resultAnimList.size(); ++i) {
        Anim::AnimBase* step = resultAnimList[i].get();
        if (!step) continue;
        step->Rewind(true);
        // Particles pair with animations by index, and their list may be shorter.
        if (i < resultParticleList.size())
            if (engine::Particles* p = resultParticleList[i].get()) {
                p->Stop();
                p->main.playOnAwake = false;
            }
    }
}

// The routines may run on another host; each ends quietly once its map is gone.

engine::Routine Map::CoroutinePlayDecoParticle(int starIndex) {
    engine::Ref<Map> self = this;
    if (decoParticleList.empty()) co_return;
    if (starIndex >= static_cast<int>(decoParticleList.size())) {
        engine::Log::Info("Particle Finish!!");
        co_return;
    }
    // A negative index has no entry; it plays what an empty entry would.
    engine::Particles* entry =
        starIndex >= 0 ? decoParticleList[static_cast<size_t>(starIndex)].get() : nullptr;
    if (!entry) {
        co_yield nullptr;
        if (!self) co_return;
    }
    if (isStart && !decoStartParticle.empty()) {
        for (auto& p : decoStartParticle)
            if (p) p->Play();
        // Cleared so that later stars do not play the start particles again.
        isStart = false;
    }
    if (starIndex >= 0)
        if (engine::Particles* p = decoParticleList[static_cast<size_t>(starIndex)].get()) p->Play();
}

engine::Routine Map::CoroutinePlayResultDecoParticle() {
    engine::Ref<Map> self = this;
    if (decoParticleList.empty()) co_return;
    for (auto& p : decoStartParticle)
        if (p) p->Play();
    for (size_t i = 0; i < decoParticleList.size(); ++i) {
        engine::Particles* p = decoParticleList[i].get();
        // Entries play without a wait between them; just an empty entry costs one yield.
        if (!p) {
            co_yield nullptr;
            if (!self) co_return;
            continue;
        }
        p->Play();
    }
}

engine::Routine Map::CoroutinePlayResultAnims() {
    engine::Ref<Map> self = this;
    if (resultAnimList.empty()) co_return;
    bool anyStep = false;
    for (size_t i = 0; i < resultAnimList.size(); ++i) {
        Anim::AnimBase* step = resultAnimList[i].get();
        if (!step) continue;
        anyStep = true;
        step->Play(false);
        if (i < resultParticleList.size())
            if (engine::Particles* p = resultParticleList[i].get()) p->Play();
        // Also waits after the last step: 3 steps at an interval of 0.5 and a finish wait of 1
        // take 2.5 seconds.
        co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(resultAnimInterval);
        if (!self) co_return;
    }
    if (!anyStep) co_return;
    if (resultAudioSource && !Helper::ETCHelper::ReturnSfxOption()) resultAudioSource->Play();
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(resultFinishWait);
}

void Map::RemapReferences(const engine::CloneMap& map) {
    for (auto& c : curveList) map.Remap(c);
    // Edges hold their own curve reference from Initialize, so it is remapped too; otherwise a
    // clone's edges would stay on the original's curves.
    for (auto& e : edgeList) map.Remap(e.curve);
    map.Remap(panelDeco);
    for (auto& d : decoList) map.Remap(d);
    for (auto& p : decoStartParticle) map.Remap(p);
    for (auto& p : decoParticleList) map.Remap(p);
    map.Remap(panelResult);
    for (auto& a : resultAnimList) map.Remap(a);
    for (auto& p : resultParticleList) map.Remap(p);
    map.Remap(resultAudioSource);
}

}  // namespace Script
