/*
 * Moves, turns and scales target transforms towards poses that are found by key. The pose and
 * curve lists are indexed once by key hash, at Start or at the first lookup that comes earlier.
 * ChangeImmediate writes a pose at once, while the other changes and Shake run as routines on this
 * behaviour. The keyed routines share ResolveKeys for checking and Fail for reporting. A routine
 * that loses an object it needs ends quietly, without the done callback.
 */
#include "foundation/util/simple_transformer2.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Orbisk::Util::SimpleTF {

using engine::Quaternion;
using engine::Vector3;

namespace {
// Bits tested against EOption cast to int, so its values must agree with them: 5 changes position
// and scale and leaves rotation alone.
constexpr int kPos = 1, kRot = 2, kScale = 4;

// Normalised linear interpolation of rotations, not limited to 0..1.
Quaternion NLerpUnclamped(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
    // the shorter way round.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    // A straight blend shortens the quaternion, so it is normalised again. Halfway between (0, 0,
    // 0, 1) and (0, 0.707, 0, 0.707) the length is only about 0.924.
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

// The range is a full width centred on zero: 4 gives offsets from -2 to 2, and 0 gives none.
Vector3 RandomOffset(Vector3 range) {
    float x = engine::Random::Range(-range.x / 2, range.x / 2);
    float y = engine::Random::Range(-range.y / 2, range.y / 2);
    float z = engine::Random::Range(-range.z / 2, range.z / 2);
    return {x, y, z};
}
}  // namespace

int32_t SimpleTransformer2::KeyHash(const std::string& key) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Bytes are taken as unsigned so that non-ASCII keys hash the same whether char is signed or
    // not. The multiplication wraps, which is well defined for uint32_t.
    for (unsigned char c : key) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

void SimpleTransformer2::Start() {
    InitSet();
}

// Curves are copied deeply, so changing a clone's curve leaves the source alone, and null slots
// keep their place. The hash tables are not carried over; the clone indexes its own lists.
SimpleTransformer2::SimpleTransformer2(const SimpleTransformer2& o) : Behaviour(o), _infos(o._infos) {
    _curves.reserve(o._curves.size());
    for (const auto& c : o._curves) _curves.push_back(c ? std::make_shared<CurveInfo>(*c) : nullptr);
}

void SimpleTransformer2::InitSet() {
    // Runs once, so entries added to the lists afterwards are not found by key.
    if (_initedSet) return;
    _initedSet = true;
    _infoSet = std::make_shared<std::unordered_map<int32_t, engine::Ref<SimpleTransformInfo>>>();
    // With equal hashes the later entry replaces the earlier one.
    for (const auto& info : _infos)
        if (info) (*_infoSet)[KeyHash(info->Key)] = info;
    // Shares the CurveInfo objects with _curves, so a change to a curve's shape is seen through
    // both; a changed Key is not indexed again.
    _curveSet = std::make_shared<std::unordered_map<int32_t, std::shared_ptr<CurveInfo>>>();
    for (const auto& c : _curves)
        if (c) (*_curveSet)[KeyHash(c->Key)] = c;
}

SimpleTransformInfo* SimpleTransformer2::FindInfo(const std::string& key) {
    // Lets lookups work before Start has run.
    if (!_infoSet) InitSet();
    if (key.empty() || !_infoSet) return nullptr;
    auto it = _infoSet->find(KeyHash(key));
    return it == _infoSet->end() ? nullptr : it->second.get();
}

engine::Transform* SimpleTransformer2::GetTransform(const std::string& key) {
    SimpleTransformInfo* i = FindInfo(key);
    return i ? i->transform() : nullptr;
}
// An unknown key gives zero, which looks the same as a pose at the origin. Callers that must tell
// them apart use GetTransform; the same holds for GetRotation and GetScale.
Vector3 SimpleTransformer2::GetPosition(const std::string& key) {
    engine::Transform* t = GetTransform(key);
    return t ? t->position() : Vector3::zero();
}
Vector3 SimpleTransformer2::GetRotation(const std::string& key) {
    engine::Transform* t = GetTransform(key);
    return t ? t->eulerAngles() : Vector3::zero();
}
Vector3 SimpleTransformer2::GetScale(const std::string& key) {
    engine::Transform* t = GetTransform(key);
    return t ? t->localScale() : Vector3::zero();
}
const engine::Curve* SimpleTransformer2::GetCurve(const std::string& key) {
    if (!_curveSet) InitSet();
    if (key.empty() || !_curveSet) return nullptr;
    auto it = _curveSet->find(KeyHash(key));
    // Points into the shared CurveInfo, so it must not be kept beyond that object's life.
    return it == _curveSet->end() ? nullptr : &it->second->Curve;
}

void SimpleTransformer2::ChangeImmediate(TransformRef target, EOption option, const std::string& endKey) {
    if (!_infoSet) InitSet();
    const std::string tag = "[SimpleTransformer2.ChangeImmediate] ";
    if (!target) return engine::Log::Error(tag + "타겟을 찾을 수 없습니다.");
    if (endKey.empty()) return engine::Log::Error(tag + "변경할 정보의 키가 없습니다.");
    engine::Transform* end = GetTransform(endKey);
    if (!end) return engine::Log::Error(tag + "해당 키의 정보를 찾을 수 없습니다. key: " + endKey);
    // An option with none of the three bits changes nothing and logs nothing here, whereas Change
    // reports it.
    int o = static_cast<int>(option);
    if (o & kPos) target->SetPosition(end->position());
    if (o & kRot) target->SetRotation(end->rotation());
    if (o & kScale) target->SetLocalScale(end->localScale());
}

// Gives either an empty error with every pose and the curve filled in, or the first failure found.
// Callers must test the error before touching poses or curve.
SimpleTransformer2::Keys SimpleTransformer2::ResolveKeys(const TransformRef& target,
                                                         std::initializer_list<KeyRole> poses,
                                                         const std::string& curveKey) {
    if (!_infoSet) InitSet();
    Keys out;
    if (!target) return out.Fail("타겟을 찾을 수 없습니다.");
    // Every key is checked for being empty before any is looked up, so a missing key is reported
    // ahead of an unknown one.
    for (const KeyRole& p : poses)
        if (p.key.empty()) return out.Fail(std::string(p.role) + " 정보의 키가 없습니다.");
    if (curveKey.empty()) return out.Fail("커브 정보의 키가 없습니다.");
    for (const KeyRole& p : poses) {
        engine::Transform* t = GetTransform(p.key);
        if (!t) return out.Fail(std::string(p.role) + " 정보를 찾을 수 없습니다. key: " + p.key);
        // Poses keep the order of the roles, which is why callers can index them.
        out.poses.push_back(t);
    }
    out.curve = GetCurve(curveKey);
    if (!out.curve) return out.Fail("커브 정보를 찾을 수 없습니다. key: " + curveKey);
    return out;
}

engine::RoutineHandle SimpleTransformer2::Fail(const std::string& tag, const std::string& message,
                                               const Callback& doneCallback) {
    engine::Log::Error(tag + message);
    // The callback runs on failure too, so a caller that waits for it still goes on. It runs
    // before the caller has received the empty handle.
    if (doneCallback) doneCallback();
    return {};
}

engine::RoutineHandle SimpleTransformer2::Change(TransformRef target, EOption option, float duration,
                                                 const std::string& endKey, const std::string& curveKey,
                                                 Callback doneCallback, bool isClamped) {
    const std::string tag = "[SimpleTransformer2.Change] ";
    const Keys k = ResolveKeys(target, {{"끝", endKey}}, curveKey);
    if (!k.error.empty()) return Fail(tag, k.error, doneCallback);
    // Strips unknown bits: 9 becomes 1 and moves the position, while 8 becomes 0 and is refused.
    const int parts = static_cast<int>(option) & (kPos | kRot | kScale);
    if (!parts)
        return Fail(tag,
                    "해당 옵션을 실행할 수 없습니다. option: " + std::to_string(static_cast<int>(option)),
                    doneCallback);
    // The target is passed as its own begin pose, so the change starts from wherever it stands
    // when the routine begins.
    return StartRoutine(
        Co_Change(parts, target, duration, target, k.poses[0], *k.curve, std::move(doneCallback), isClamped));
}

engine::RoutineHandle SimpleTransformer2::Change(TransformRef target, EOption option, float duration,
                                                 const std::string& beginKey, const std::string& endKey,
                                                 const std::string& curveKey, Callback doneCallback,
                                                 bool isClamped) {
    const std::string tag = "[SimpleTransformer2.Change] ";
    const Keys k = ResolveKeys(target, {{"시작", beginKey}, {"끝", endKey}}, curveKey);
    if (!k.error.empty()) return Fail(tag, k.error, doneCallback);
    const int parts = static_cast<int>(option) & (kPos | kRot | kScale);
    if (!parts)
        return Fail(tag,
                    "해당 옵션을 실행할 수 없습니다. option: " + std::to_string(static_cast<int>(option)),
                    doneCallback);
    // The curve is passed by value. The routine outlives this call and so needs its own copy, not
    // a pointer into the table.
    return StartRoutine(Co_Change(parts, target, duration, k.poses[0], k.poses[1], *k.curve,
                                  std::move(doneCallback), isClamped));
}

// One routine for all seven part sets: each writes only its own parts.
engine::Routine SimpleTransformer2::Co_Change(int parts, TransformRef target, float duration,
                                              TransformRef begin, TransformRef end, engine::Curve curve,
                                              Callback doneCallback, bool isClamped) {
    float timer = 0;
    if (!target || !begin) co_return;
    // The begin pose is read once because begin may be the target itself; reading it again would
    // measure from a point that is already moving.
    const Vector3 sp = begin->position();
    const Quaternion sr = begin->rotation();
    const Vector3 ss = begin->localScale();
    // A duration of zero or less skips the loop and goes straight to the end pose, which also
    // avoids dividing by zero.
    while (timer < duration) {
        // Objects can be destroyed between frames, so both are tested after each yield.
        if (!target || !end) co_return;
        // With duration 2 and timer 0.5 the curve is read at 0.25. If it answers 1.2, an unclamped
        // change overshoots the end by 20% and a clamped one stops at it.
        float t = curve.Evaluate(timer / duration);
        float tc = isClamped ? engine::Mathf::Clamp01(t) : t;
        // The end pose is read anew each frame, so a moving end is followed.
        if (parts & kPos) target->SetPosition(sp + (end->position() - sp) * tc);
        if (parts & kRot) target->SetRotation(NLerpUnclamped(sr, end->rotation(), tc));
        if (parts & kScale) target->SetLocalScale(ss + (end->localScale() - ss) * tc);
        co_yield nullptr;
        // Added after the yield, so the time counted is that of the frame about to be drawn.
        timer += static_cast<float>(engine::Time::deltaTime());
    }
    if (!target || !end) co_return;
    // Sets the exact end pose, whatever value the curve has at 1 and however far the last frame
    // overran.
    if (parts & kPos) target->SetPosition(end->position());
    if (parts & kRot) target->SetRotation(end->rotation());
    if (parts & kScale) target->SetLocalScale(end->localScale());
    if (doneCallback) doneCallback();
}

engine::RoutineHandle SimpleTransformer2::ChangePositionBezier(
    TransformRef target, EUpdateOption updateOption, float duration, const std::string& middleKey,
    const std::string& endKey, const std::string& curveKey, Callback doneCallback) {
    // Zero ranges make the path pass through the same control points on each run.
    return StartBezier(target, updateOption, duration, middleKey, Vector3::zero(), endKey, Vector3::zero(),
                       curveKey, std::move(doneCallback));
}

engine::RoutineHandle SimpleTransformer2::ChangeRangePositionBezier(
    TransformRef target, EUpdateOption updateOption, float duration, const std::string& middleKey,
    Vector3 middleRange, const std::string& endKey, Vector3 endRange, const std::string& curveKey,
    Callback doneCallback) {
    return StartBezier(target, updateOption, duration, middleKey, middleRange, endKey, endRange, curveKey,
                       std::move(doneCallback));
}

engine::RoutineHandle SimpleTransformer2::StartBezier(TransformRef target, EUpdateOption updateOption,
                                                      float duration, const std::string& middleKey,
                                                      Vector3 middleRange, const std::string& endKey,
                                                      Vector3 endRange, const std::string& curveKey,
                                                      Callback doneCallback) {
    const Keys k = ResolveKeys(target, {{"중간", middleKey}, {"끝", endKey}}, curveKey);
    if (!k.error.empty()) return Fail("[SimpleTransformer2.ChangeBezier] ", k.error, doneCallback);
    // The target is the begin point with no random offset, so the path starts where it stands
    // without a jump.
    return StartRoutine(Co_ChangePositionBezier(target, duration, updateOption, target, Vector3::zero(),
                                                k.poses[0], middleRange, k.poses[1], endRange, *k.curve,
                                                std::move(doneCallback)));
}

engine::Routine SimpleTransformer2::Co_ChangePositionBezier(TransformRef target, float duration,
                                                            EUpdateOption updateOption, TransformRef begin,
                                                            Vector3 beginRange, TransformRef middle,
                                                            Vector3 middleRange, TransformRef end,
                                                            Vector3 endRange, engine::Curve curve,
                                                            Callback doneCallback) {
    float timer = 0;
    if (!target || !begin || !middle || !end) co_return;
    // The three points are fixed once, offsets included. Drawing offsets per frame would make the
    // path jitter; as a result, later moves of the middle or end pose are not followed, unlike in
    // Co_Change.
    const Vector3 p0 = begin->position() + RandomOffset(beginRange);
    const Vector3 p1 = middle->position() + RandomOffset(middleRange);
    const Vector3 p2 = end->position() + RandomOffset(endRange);
    while (timer < duration) {
        if (!target) co_return;
        float t = curve.Evaluate(timer / duration);
        // The curve value is not clamped, so values outside 0 to 1 carry the target beyond the
        // path's ends.
        target->SetPosition(LerpBezier(p0, p1, p2, t));
        // Each kind of wait is paired with its own time step; mixing them would make the move last
        // longer or shorter than duration.
        if (updateOption == EUpdateOption::FixedUpdate) {
            co_yield WFFU;
            timer += static_cast<float>(engine::Time::fixedDeltaTime());
        } else {
            co_yield nullptr;
            timer += static_cast<float>(engine::Time::deltaTime());
        }
    }
    if (!target) co_return;
    // Lands on the end point with its random offset, not on the bare end pose.
    target->SetPosition(p2);
    if (doneCallback) doneCallback();
}

void SimpleTransformer2::Shake(TransformRef target, float duration, int shakingCount, float maxRange,
                               float rangeRatio, bool toSmall) {
    if (!_infoSet) InitSet();
    // A count of zero would divide by zero in the routine. Nothing is logged, and no handle is
    // returned in any case.
    if (shakingCount == 0 || !target) return;
    StartRoutine(Co_Shake(target, duration, shakingCount, maxRange, rangeRatio, toSmall));
}

engine::Routine SimpleTransformer2::Co_Shake(TransformRef target, float duration, int shakingCount,
                                             float maxRange, float rangeRatio, bool toSmall) {
    // The loop runs shakingCount + 1 segments of this length, the last one leading home: duration
    // 1 and count 4 give five segments of 0.25, about 1.25 in all.
    const float interval = duration / static_cast<float>(shakingCount);
    // A growing shake starts small and is divided by the ratio after each segment. With maxRange
    // 8, ratio 0.5 and count 3 it uses 1, 2 and 4; the shrinking one uses 8, 4 and 2.
    float range = toSmall ? maxRange : CalcShakeToLargeRange(maxRange, rangeRatio, shakingCount);
    const Vector3 home = target->position();
    for (int seg = 0; seg <= shakingCount; ++seg) {
        float timer = 0;
        // Starts from where the last segment really stopped, which may be short of its goal, so
        // there is no jump.
        const Vector3 b = target->position();
        Vector3 e = home;
        if (seg != shakingCount) {
            float angle = engine::Random::Range(0.0f, 360.0f);
            // A random direction at right angles to up, with length range. It is measured from
            // home, so the offsets do not add up.
            e = home + (Quaternion::AngleAxis(angle, Vector3::up()) * Vector3::right()) * range;
        }
        while (timer < interval) {
            target->SetPosition(b + (e - b) * engine::Mathf::Clamp01(timer / interval));
            co_yield nullptr;
            // Tested right after the yield, before the next write or the next segment reads the
            // position.
            if (!target) co_return;
            timer += static_cast<float>(engine::Time::deltaTime());
        }
        // A ratio of 0 would divide by zero: the growing shake then stays at its zero range.
        if (toSmall)
            range *= rangeRatio;
        else
            range = rangeRatio != 0 ? range / rangeRatio : 0.0f;
    }
    // The last step may stop short, so home is set exactly.
    target->SetPosition(home);
}

// Multiplies range by ratio count times; Co_Shake's division after each segment undoes this step
// by step.
float SimpleTransformer2::CalcShakeToLargeRange(float range, float ratio, int count) {
    for (int i = 0; i < count; ++i) range *= ratio;
    return range;
}

// Quadratic Bezier whose weights add up to 1. At delta 0.5 they are 0.25, 0.5 and 0.25, so
// coordinates 0, 10 and 4 give 6. The middle point pulls the path but is generally not on it.
Vector3 SimpleTransformer2::LerpBezier(Vector3 start, Vector3 middle, Vector3 end, float delta) {
    float u = 1 - delta;
    return start * (u * u) + middle * (2 * u * delta) + end * (delta * delta);
}

}  // namespace Orbisk::Util::SimpleTF
