/*
 * Flies pooled icon pieces out from a spread point and then into an absorb point. Init comes
 * first: it makes the helper rectangle that converts positions and fills the pool. Play starts
 * CoroutinePlay, which reserves pieces through Calc_PlayInfos, runs a spread routine for each,
 * waits for the slowest and then starts the absorb routines. The used flag ties these together:
 * reserving a piece sets it, the piece's Init parks it, and a flight that finds it cleared stops.
 */
#include "foundation/ui/currency_effector.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "foundation/util/math_util.h"
#include "foundation/util/object_util.h"

namespace Orbisk::UI {

using engine::Vector2;
using engine::Vector3;

// The cached _rtf, the _lastUsedPartialIndex cursor and the _onAbsorbPartial listeners are not
// carried over. The copied references still point into the source's tree until RemapReferences
// runs.
CurrencyEffector::CurrencyEffector(const CurrencyEffector& o)
    : Behaviour(o),
      _autoInitOnStart(o._autoInitOnStart),
      _particleCount(o._particleCount),
      _autoGenerate(o._autoGenerate),
      _autoGenerateCount(o._autoGenerateCount),
      _autoGenerateMaxCount(o._autoGenerateMaxCount),
      _particleOrigin(o._particleOrigin),
      _particleList(o._particleList),
      _spread_MinDistance(o._spread_MinDistance),
      _spread_MaxDistance(o._spread_MaxDistance),
      _spread_MinTimeLength(o._spread_MinTimeLength),
      _spread_MaxTimeLength(o._spread_MaxTimeLength),
      _spread_StartScale(o._spread_StartScale),
      _spread_EndScale(o._spread_EndScale),
      _spread_MoveCurve(o._spread_MoveCurve),
      _spread_ScaleCurve(o._spread_ScaleCurve),
      _spread_CenterPoint(o._spread_CenterPoint),
      _absorb_MinTimeLength(o._absorb_MinTimeLength),
      _absorb_MaxTimeLength(o._absorb_MaxTimeLength),
      _absorb_EndScale(o._absorb_EndScale),
      _absorb_MoveCurve(o._absorb_MoveCurve),
      _absorb_ScaleCurve(o._absorb_ScaleCurve),
      _absorb_CenterPoint(o._absorb_CenterPoint),
      _calcSupportRTF(o._calcSupportRTF) {}

void CurrencyEffector::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_particleOrigin);
    if (_particleList)
        for (auto& p : *_particleList) {
            // Compared after the remap, because a piece outside the copied tree still belongs to
            // the source and may be in flight; parking it would break that play.
            const CurrencyParticle* before = p.get();
            map.Remap(p);
            // The copy runs no play: its own copied pieces start parked.
            if (p && p.get() != before && p->IsUsed()) p->Init();
        }
    map.Remap(_spread_CenterPoint);
    map.Remap(_absorb_CenterPoint);
    map.Remap(_calcSupportRTF);
}

void CurrencyEffector::Start() {
    if (_autoInitOnStart) Init();
}

void CurrencyEffector::Init() {
    GenerateCalcSupportRTF();
    // Without a piece to copy, a pool that was not set stays unset, and a play then ends with
    // onPlayAbsorb(0, 0).
    if (!_particleOrigin) return;
    if (_particleList) {
        // Destroyed pieces are dropped first, so that the shortfall below counts only live ones.
        std::vector<engine::Ref<CurrencyParticle>> kept;
        for (auto& p : *_particleList)
            if (p) kept.push_back(p);
        _particleList = std::move(kept);
    } else {
        _particleList.emplace();
        _particleList->reserve(static_cast<size_t>(std::max(0, _particleCount)));
    }
    // Only the missing pieces are made: with _particleCount 10 and 7 left, 3 are added. A pool
    // already larger than that is kept as it is.
    GeneratePartial(std::max(0, _particleCount - static_cast<int>(_particleList->size())));
}

void CurrencyEffector::GenerateCalcSupportRTF() {
    engine::Object* o = engine::Object::CreateWith<engine::RectTransform>("CalcSupport", transform());
    auto* rt = static_cast<engine::RectTransform*>(o->transform());
    // With anchors and pivot centred, the helper's anchored position is measured from the centre
    // of this object's rectangle.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetLocalRotation(engine::Quaternion::identity());
    rt->SetLocalScale(Vector3::one());
    // It can stay inactive, as only its transform is used, for arithmetic.
    o->SetActive(false);
    _calcSupportRTF = rt;
}

void CurrencyEffector::GeneratePartial(int count) {
    if (!_particleOrigin || !_particleList) return;
    for (int i = 0; i < count; ++i) {
        auto* p =
            Orbisk::Util::ObjectUtil::Instantiate<CurrencyParticle>(_particleOrigin.get(), gameObject());
        // A failed copy is skipped, so the pool may grow by less than count; Calc_PlayInfos
        // therefore measures the growth itself.
        if (!p) continue;
        p->Init();
        _particleList->push_back(p);
    }
}

void CurrencyEffector::ResetRTF() {
    // Looked up once and kept. The cast gives null for a plain transform, and then nothing is
    // resized.
    if (!_rtf) _rtf = dynamic_cast<engine::RectTransform*>(transform());
    if (_rtf) _rtf->SetSizeDelta({0, 0});
}

// Moves the helper onto the target and reads back where it lands in this object's space. A missing
// helper or target gives a warning and (0, 0).
Vector2 CurrencyEffector::Calc_WorldToAnchoredPos(engine::RectTransform* target) {
    if (!_calcSupportRTF) {
        engine::Log::Warning("[CurrencyEffector - Calc_WorldToAnchoredPos] _calcSupportRTF is null!");
        return {0, 0};
    }
    if (!target) {
        engine::Log::Warning("[CurrencyEffector - Calc_WorldToAnchoredPos] target is null!");
        return {0, 0};
    }
    engine::RectTransform* s = _calcSupportRTF.get();
    s->SetPosition(target->position());
    Vector2 size = target->rect().size(), pivot = target->pivot();
    // Shifts from the target's pivot to its centre: a width of 100 adds 50 for pivot 0, nothing
    // for 0.5 and -50 for 1.
    s->SetAnchoredPosition(s->anchoredPosition() +
                           Vector2(size.x * 0.5f - size.x * pivot.x, size.y * 0.5f - size.y * pivot.y));
    return s->anchoredPosition();
}

void CurrencyEffector::SetSpreadPoint_FromUI(Vector3 worldPosition) {
    if (!_spread_CenterPoint) return;
    _spread_CenterPoint->SetPosition(worldPosition);
    // A world position may lie off the parent's plane; resetting z brings the point back onto it.
    Vector3 a = _spread_CenterPoint->anchoredPosition3D();
    _spread_CenterPoint->SetAnchoredPosition3D({a.x, a.y, 0});
}

void CurrencyEffector::SetAbsorbPoint_FromUI(Vector3 worldPosition) {
    if (!_absorb_CenterPoint) return;
    _absorb_CenterPoint->SetPosition(worldPosition);
    Vector3 a = _absorb_CenterPoint->anchoredPosition3D();
    _absorb_CenterPoint->SetAnchoredPosition3D({a.x, a.y, 0});
}

void CurrencyEffector::Play(int count, OnPlayAbsorb onPlayAbsorb, engine::Transform* spreadPoint) {
    Play(nullptr, {0, 0}, count, std::move(onPlayAbsorb), {}, spreadPoint);
}
void CurrencyEffector::Play(std::shared_ptr<engine::Sprite> iconSprite, Vector2 iconSize, int count,
                            OnPlayAbsorb onPlayAbsorb, engine::Transform* spreadPoint) {
    Play(std::move(iconSprite), iconSize, count, std::move(onPlayAbsorb), {}, spreadPoint);
}
void CurrencyEffector::Play(int count, OnPlayAbsorb onPlayAbsorb, std::function<void()> onFinishAbsorb,
                            engine::Transform* spreadPoint) {
    Play(nullptr, {0, 0}, count, std::move(onPlayAbsorb), std::move(onFinishAbsorb), spreadPoint);
}
void CurrencyEffector::Play(std::shared_ptr<engine::Sprite> iconSprite, Vector2 iconSize, int count,
                            OnPlayAbsorb onPlayAbsorb, std::function<void()> onFinishAbsorb,
                            engine::Transform* spreadPoint) {
    // A count of zero or less calls neither callback.
    if (count <= 0) return;
    // This moves the stored spread point itself, so later plays without a spreadPoint start from
    // the same place.
    if (spreadPoint) SetSpreadPoint_FromUI(spreadPoint->position());
    StartRoutine(CoroutinePlay(std::move(iconSprite), iconSize, count, std::move(onPlayAbsorb),
                               std::move(onFinishAbsorb)));
}

namespace {
// Angle from one piece to the next, in radians: 18 to 40.5 degrees. Ten steps sweep between 180
// and 405 degrees, which spreads the pieces round the centre without an even pattern.
float RandomStep() {
    return engine::Random::Range(0.31415927f, 0.70685834f);
}
}  // namespace

// Reserves up to `remaining` free pieces, looking at `examine` slots from `begin` with
// wrap-around, and returns how many are still missing. With 5 slots and begin 3 the order is 3, 4,
// 0, 1, 2. The angle and the figures are passed by reference, so a second call continues the same
// fan and the same extremes.
int CurrencyEffector::TakePieces(std::vector<SpreadInfo>& out, size_t begin, size_t examine, int remaining,
                                 float& angle, Vector2 centre, Vector2 absorb,
                                 const std::shared_ptr<engine::Sprite>& sprite, Vector2 size,
                                 PlayFigures& f) {
    auto& pool = *_particleList;
    size_t n = pool.size();
    for (size_t k = 0; k < examine && remaining > 0; ++k) {
        size_t idx = (begin + k) % n;
        // Moves over busy slots as well, so the next play begins after the last slot examined and
        // the pieces take turns.
        _lastUsedPartialIndex = static_cast<int>(idx);
        CurrencyParticle* p = pool[idx].get();
        if (!p || p->IsUsed()) continue;
        angle += RandomStep();
        float d = engine::Random::Range(_spread_MinDistance, _spread_MaxDistance);
        Vector2 end = centre + Vector2(std::cos(angle), std::sin(angle)) * d;
        float absorbDist = Vector2::Distance(end, absorb);
        // The distance's place within the spread range picks the time within the time range.
        float spreadTime = Orbisk::Util::MathUtil::Lerp_Percent_Between_A_and_B(
            _spread_MinDistance, _spread_MaxDistance, d, _spread_MinTimeLength, _spread_MaxTimeLength);
        f.longestSpread = std::max(f.longestSpread, spreadTime);
        f.shortestAbsorbDist = std::min(f.shortestAbsorbDist, absorbDist);
        f.longestAbsorbDist = std::max(f.longestAbsorbDist, absorbDist);
        // Without a sprite, neither the icon nor the size is touched here.
        if (sprite) {
            p->SetIconSprite(sprite);
            p->SetSizeDelta(size);
        }
        p->SetAnchoredPosition(centre);
        // Zero scale and zero alpha hide the piece until its spread routine shows it.
        p->SetLocalScale(Vector3::zero());
        p->SetAlpha(0);
        // Reserved at once, so that another play started before this one moves cannot take the
        // same piece.
        p->_isUsed = true;
        out.push_back({p, end, spreadTime, absorbDist, absorb});
        --remaining;
    }
    return remaining;
}

CurrencyEffector::PlayFigures CurrencyEffector::Calc_PlayInfos(std::vector<SpreadInfo>& out,
                                                               const std::shared_ptr<engine::Sprite>& sprite,
                                                               Vector2 size, int count) {
    Vector2 centre = Calc_WorldToAnchoredPos(_spread_CenterPoint.get());
    Vector2 absorb = Calc_WorldToAnchoredPos(_absorb_CenterPoint.get());
    float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    // The extremes start inverted, so the first piece replaces all three. If no piece is taken
    // they mean nothing, and CoroutinePlay returns before reading them.
    PlayFigures f{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest()};
    int remaining = count;
    if (!_particleList) return f;
    // An empty pool is skipped, as the modulo below would divide by zero.
    if (size_t n = _particleList->size(); n > 0) {
        size_t begin = (static_cast<size_t>(_lastUsedPartialIndex) + 1) % n;
        remaining = TakePieces(out, begin, n, remaining, angle, centre, absorb, sprite, size, f);
    }
    int poolSize = static_cast<int>(_particleList->size());
    if (remaining > 0 && _autoGenerate && poolSize < _autoGenerateMaxCount && _autoGenerateCount > 0) {
        // Pieces are made in whole batches up to the pool's limit: 7 missing with batches of 5
        // asks for 10, but a pool of 12 with a limit of 20 gets 8. Surplus pieces stay free for
        // later plays.
        int batches = static_cast<int>(std::ceil(static_cast<double>(remaining) / _autoGenerateCount));
        int made = std::min(batches * _autoGenerateCount, _autoGenerateMaxCount - poolSize);
        GeneratePartial(made);
        size_t fresh = _particleList->size() - static_cast<size_t>(poolSize);
        // New pieces sit at the end of the pool, so only that tail is examined. Whatever is still
        // missing is dropped, and the play runs with fewer pieces than asked.
        remaining = TakePieces(out, static_cast<size_t>(poolSize), fresh, remaining, angle, centre, absorb,
                               sprite, size, f);
    }
    return f;
}

engine::Routine CurrencyEffector::CoroutinePlay(std::shared_ptr<engine::Sprite> sprite, Vector2 size,
                                                int count, OnPlayAbsorb onPlayAbsorb,
                                                std::function<void()> onFinishAbsorb) {
    ResetRTF();
    std::vector<SpreadInfo> infos;
    PlayFigures f = Calc_PlayInfos(infos, sprite, size, count);
    for (const SpreadInfo& info : infos) StartRoutine(CoroutineSpread(info));
    // With no free piece, onPlayAbsorb still gets its call, with zero times, but onFinishAbsorb
    // does not.
    if (infos.empty()) {
        if (onPlayAbsorb) onPlayAbsorb(0, 0);
        co_return;
    }
    // Every piece waits for the slowest spread, so that the absorb flights start together.
    const double spreadEnd = engine::Time::time() + f.longestSpread;
    while (engine::Time::time() < spreadEnd) co_yield nullptr;
    float minTime = std::numeric_limits<float>::max(), maxTime = std::numeric_limits<float>::lowest();
    // Shared with the absorb routines, which count their landings in it; it stays null when nobody
    // waits for the end.
    std::shared_ptr<int> landed;
    if (onFinishAbsorb) landed = std::make_shared<int>(0);
    for (const SpreadInfo& info : infos) {
        // The distances are compared within this play's own pieces, not against a fixed range.
        float t = Orbisk::Util::MathUtil::Lerp_Percent_Between_A_and_B(
            f.shortestAbsorbDist, f.longestAbsorbDist, info.AbsorbDist, _absorb_MinTimeLength,
            _absorb_MaxTimeLength);
        StartRoutine(CoroutineAbsorb(info.Partial, info.AbosrbEndPoint, t, landed));
        minTime = std::min(minTime, t);
        maxTime = std::max(maxTime, t);
    }
    // Called right after the flights are started, with the shortest and longest absorb times.
    if (onPlayAbsorb) onPlayAbsorb(minTime, maxTime);
    if (!onFinishAbsorb) co_return;
    // Every piece of this play has landed, or has been taken back without landing.
    const size_t pieces = infos.size();
    // The count covers landed pieces that another play has already taken again; the flags cover
    // pieces destroyed or parked on the way. With 3 pieces, two landed and one destroyed, the
    // count stops at 2 but away reaches 3, so the wait ends. Capturing by reference works across
    // yields because the variables live in the coroutine's frame.
    auto allLanded = [&infos, &landed, pieces] {
        size_t away = 0;
        for (const SpreadInfo& i : infos)
            if (!i.Partial || !i.Partial->IsUsed()) ++away;
        return static_cast<size_t>(*landed) >= pieces || away == pieces;
    };
    while (!allLanded()) co_yield nullptr;
    onFinishAbsorb();
}

// Takes its info by value, because the routine runs over many frames and must not depend on the
// play's own list.
engine::Routine CurrencyEffector::CoroutineSpread(SpreadInfo info) {
    CurrencyParticle* p = info.Partial.get();
    if (!p) co_return;
    const Vector2 start = p->AnchoredPosition();
    const Vector2 end = info.SpreadEndPoint;
    const float duration = info.SpraedTimeLength;
    p->SetLocalScale(Vector3::one() * _spread_StartScale);
    p->SetAlpha(1);
    float elapsed = 0;
    do {
        co_yield nullptr;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        // Read again after each yield, since the piece may have been destroyed or parked in
        // between.
        p = info.Partial.get();
        if (!p || !p->IsUsed()) co_return;
        float t = elapsed / duration;
        // A long frame can take t past 1. Clamping the curve's value keeps the piece between start
        // and end, and also cuts off any overshoot in the curve.
        p->SetAnchoredPosition(start + (end - start) * engine::Mathf::Clamp01(_spread_MoveCurve.Evaluate(t)));
        float s = engine::Mathf::Lerp(_spread_StartScale, _spread_EndScale, _spread_ScaleCurve.Evaluate(t));
        p->SetLocalScale(Vector3::one() * s);
    } while (elapsed < duration);
}

engine::Routine CurrencyEffector::CoroutineAbsorb(engine::Ref<CurrencyParticle> partial, Vector2 endPoint,
                                                  float timeLength, std::shared_ptr<int> landed) {
    if (!partial) co_return;
    const Vector2 start = partial->AnchoredPosition();
    float elapsed = 0;
    // A time length of zero skips the loop, and with it the division, so the piece lands at once.
    while (elapsed < timeLength) {
        co_yield nullptr;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        if (!partial || !partial->IsUsed()) co_return;
        float t = elapsed / timeLength;
        partial->SetAnchoredPosition(start + (endPoint - start) *
                                                 engine::Mathf::Clamp01(_absorb_MoveCurve.Evaluate(t)));
        // Starts from the spread's end scale, so the size carries over from one flight to the
        // next.
        float s = engine::Mathf::Lerp(_spread_EndScale, _absorb_EndScale, _absorb_ScaleCurve.Evaluate(t));
        partial->SetLocalScale(Vector3::one() * s);
    }
    // Parked before the count and the event, so a listener that starts a new play can use this
    // piece again. Pieces taken back in flight returned above and raise no event.
    partial->Init();
    if (landed) ++*landed;
    _onAbsorbPartial.Invoke();
}

void CurrencyEffector::HideAllParticle() {
    // Stopped first, so that no routine moves a piece after it is parked. A play still waiting
    // ends here too, without calling its onFinishAbsorb.
    StopAllRoutines();
    if (!_particleList) return;
    for (size_t i = 0; i < _particleList->size(); ++i) {
        CurrencyParticle* p = (*_particleList)[i].get();
        if (!p) {
            engine::Log::Warning("[CurrencyEffector - HideAllParticle] " + gameObject()->name +
                                 "'s ParticleList[" + std::to_string(i) + "] is null !");
            continue;
        }
        p->Init();
    }
}

}  // namespace Orbisk::UI
