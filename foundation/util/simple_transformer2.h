#pragma once
// `SimpleTransformer2`: moves, turns and scales a target between named poses (SimpleTransformInfo
// markers) along named curves, with a Bezier move through a middle pose and a random shake.
// Configured by its authored lists; the routines run on this component.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "foundation/util/simple_transform_info.h"

namespace Orbisk::Util::SimpleTF {

class SimpleTransformer2 : public engine::Behaviour {
  public:
    SimpleTransformer2() = default;
    // Copies keep the authored lists (curves copied, not shared) and build their own tables.
    SimpleTransformer2(const SimpleTransformer2& o);
    ENGINE_CLONEABLE(SimpleTransformer2)
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& info : _infos) map.Remap(info);
    }
    struct CurveInfo {
        std::string Key;
        engine::Curve Curve;
    };
    enum class EOption : int { Position = 1, Rotation = 2, Scale = 4 };
    enum class EUpdateOption : int { Update = 0, FixedUpdate = 1 };
    using Callback = std::function<void()>;
    using TransformRef = engine::Ref<engine::Transform>;

    // The fixed-step wait shared by every fixed-step Bezier routine.
    static constexpr engine::NextFixedStep WFFU{};

    /* AUTHORED */
    std::vector<engine::Ref<SimpleTransformInfo>> _infos;
    std::vector<std::shared_ptr<CurveInfo>> _curves;  // null entries are skipped

    /* LOOKUPS: none or the zero vector for an empty or unknown key */
    engine::Transform* GetTransform(const std::string& key);
    engine::Vector3 GetPosition(const std::string& key);
    engine::Vector3 GetRotation(const std::string& key);  // Euler angles in degrees
    engine::Vector3 GetScale(const std::string& key);
    const engine::Curve* GetCurve(const std::string& key);

    /* CHANGES: handles are empty on failure; a stopped routine never calls its callback */
    void ChangeImmediate(TransformRef target, EOption option, const std::string& endKey);
    engine::RoutineHandle Change(TransformRef target, EOption option, float duration,
                                 const std::string& endKey, const std::string& curveKey,
                                 Callback doneCallback = {}, bool isClamped = true);
    engine::RoutineHandle Change(TransformRef target, EOption option, float duration,
                                 const std::string& beginKey, const std::string& endKey,
                                 const std::string& curveKey, Callback doneCallback = {},
                                 bool isClamped = true);
    engine::RoutineHandle ChangePositionBezier(TransformRef target, EUpdateOption updateOption,
                                               float duration, const std::string& middleKey,
                                               const std::string& endKey, const std::string& curveKey,
                                               Callback doneCallback = {});
    engine::RoutineHandle ChangeRangePositionBezier(TransformRef target, EUpdateOption updateOption,
                                                    float duration, const std::string& middleKey,
                                                    engine::Vector3 middleRange, const std::string& endKey,
                                                    engine::Vector3 endRange, const std::string& curveKey,
                                                    Callback doneCallback = {});
    // Random horizontal shake about the target's position; nothing for a count of 0 or no target.
    void Shake(TransformRef target, float duration, int shakingCount, float maxRange, float rangeRatio,
               bool toSmall);

    // range * ratio^count (range itself for count <= 0).
    static float CalcShakeToLargeRange(float range, float ratio, int count);
    static engine::Vector3 LerpBezier(engine::Vector3 start, engine::Vector3 middle, engine::Vector3 end,
                                      float delta);
    // The 32-bit hash under which keys are stored.
    static int32_t KeyHash(const std::string& key);

    void Start() override;

  private:
    void InitSet();
    SimpleTransformInfo* FindInfo(const std::string& key);
    // A pose a change names, with its role in the error lines ("시작", "끝", "중간").
    struct KeyRole {
        const char* role;
        const std::string& key;
    };
    // The poses (in order) and the curve of a change, or the first fault: no target, then an
    // empty key, then a key that names nothing.
    struct Keys {
        std::vector<engine::Transform*> poses;
        const engine::Curve* curve = nullptr;
        std::string error;
        Keys& Fail(std::string e) {
            error = std::move(e);
            return *this;
        }
    };
    Keys ResolveKeys(const TransformRef& target, std::initializer_list<KeyRole> poses,
                     const std::string& curveKey);
    // Logs `tag` + `message`, calls the callback and gives an empty handle.
    static engine::RoutineHandle Fail(const std::string& tag, const std::string& message,
                                      const Callback& doneCallback);
    static engine::Routine Co_Change(int parts, TransformRef target, float duration, TransformRef begin,
                                     TransformRef end, engine::Curve curve, Callback doneCallback,
                                     bool isClamped);
    static engine::Routine Co_ChangePositionBezier(TransformRef target, float duration,
                                                   EUpdateOption updateOption, TransformRef begin,
                                                   engine::Vector3 beginRange, TransformRef middle,
                                                   engine::Vector3 middleRange, TransformRef end,
                                                   engine::Vector3 endRange, engine::Curve curve,
                                                   Callback doneCallback);
    static engine::Routine Co_Shake(TransformRef target, float duration, int shakingCount, float maxRange,
                                    float rangeRatio, bool toSmall);
    engine::RoutineHandle StartBezier(TransformRef target, EUpdateOption updateOption, float duration,
                                      const std::string& middleKey, engine::Vector3 middleRange,
                                      const std::string& endKey, engine::Vector3 endRange,
                                      const std::string& curveKey, Callback doneCallback);

    bool _initedSet = false;
    std::shared_ptr<std::unordered_map<int32_t, engine::Ref<SimpleTransformInfo>>> _infoSet;
    std::shared_ptr<std::unordered_map<int32_t, std::shared_ptr<CurveInfo>>> _curveSet;
};

inline SimpleTransformer2::EOption operator|(SimpleTransformer2::EOption a, SimpleTransformer2::EOption b) {
    return static_cast<SimpleTransformer2::EOption>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace Orbisk::Util::SimpleTF
