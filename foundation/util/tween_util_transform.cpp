// Transform tweens of TweenUtil: world and local position, rotation (also towards a point) and scale.
#include "engine/core/transform.h"
#include "foundation/util/tween_util.h"

namespace Orbisk::Util {

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Picks the Transform property a VectorJob writes. The start and end values must be in the same
// space, so the operations below pair World with position(), Local with localPosition() and Scale
// with localScale().
enum class Space { World, Local, Scale };

// Moves a position or scale in a straight line between two vectors fixed at construction: from (0,
// 0, 0) to (10, 0, 4) a ratio of 0.25 writes (2.5, 0, 1).
class VectorJob : public TweenUtil::ITweenJob {
  public:
    VectorJob(Space space, Transform* to, Vector3 start, Vector3 end)
        : space_(space), to_(to), start_(start), end_(end), gap_(end - start) {}
    bool IsInvalid() const override { return !to_; }
    // The ratio is used unclamped: between x = 0 and x = 10 a ratio of 1.2 writes 12, past the
    // end.
    void Set(float ratio) override { Write(start_ + gap_ * ratio); }
    void SetStart() override { Write(start_); }
    void SetEnd() override { Write(end_); }

  private:
    void Write(Vector3 v) {
        // There is no default branch, so an enumerator added to Space would write nothing until it
        // gets a case here.
        switch (space_) {
            case Space::World:
                to_->SetPosition(v);
                break;
            case Space::Local:
                to_->SetLocalPosition(v);
                break;
            case Space::Scale:
                to_->SetLocalScale(v);
                break;
        }
    }
    Space space_;
    engine::Ref<Transform> to_;
    Vector3 start_, end_, gap_;
};

// Turns a Transform by multiplying the start rotation by a growing Euler offset, not by blending
// two quaternions. The constructor used decides the path: Euler input keeps whole turns, while
// rotation input only knows angles already reduced to one turn. Yaw 0 to 720 given as Euler angles
// has a gap of 720 and spins twice; the same two poses given as quaternions leave no gap to turn
// through.
class RotationJob : public TweenUtil::ITweenJob {
  public:
    // From Euler angles: the gap is taken per axis as given.
    RotationJob(bool world, Transform* to, Vector3 start, Vector3 end)
        : world_(world),
          to_(to),
          start_(Quaternion::Euler(start)),
          end_(Quaternion::Euler(end)),
          gap_(end - start) {}
    // From rotations: the gap between the reported angles, each in [0, 360).
    RotationJob(bool world, Transform* to, Quaternion start, Quaternion end)
        : world_(world), to_(to), start_(start), end_(end), gap_(end.eulerAngles() - start.eulerAngles()) {}
    bool IsInvalid() const override { return !to_; }
    // The offset is rebuilt from start_ at each call, so no error builds up from step to step and
    // ratios may come in any order. For a yaw from 350 to 10 given as rotations the gap is -340,
    // so a ratio of 0.5 turns by -170 and lands on 180.
    void Set(float ratio) override { Write(start_ * Quaternion::Euler(gap_ * ratio)); }
    void SetStart() override { Write(start_); }
    // Writes the stored rotation, since start_ times the offset for the full gap need not equal
    // end_ when more than one axis turns.
    void SetEnd() override { Write(end_); }

  private:
    void Write(Quaternion q) {
        if (world_)
            to_->SetRotation(q);
        else
            to_->SetLocalRotation(q);
    }
    bool world_;
    engine::Ref<Transform> to_;
    Quaternion start_, end_;
    Vector3 gap_;
};

// Common path of the transform operations. make runs before this function returns and is not
// stored, which is why the macro's lambdas can capture the parameters by reference; the jobs they
// build hold copies of the values.
template <class Make>
TweenUtil::Token Begin(bool isLoop, const TweenUtil::Component& to, const TweenUtil::Params& args,
                       TweenUtil::DoneCallback cb, Make make) {
    // Comes before make, so a null target is reported as Except_ToNull even if the `from`
    // component is null too.
    if (!to) throw TweenUtil::Except_ToNull;
    // The pose of the target, and of a `from` component, is read once here. A `from` that moves
    // later does not change where the tween ends.
    std::shared_ptr<TweenUtil::ITweenJob> job = make(to->transform());
    return TweenUtil::Start(isLoop, std::move(job), args, std::move(cb));
}

// Called from inside make, after the target test. The pointer is used only to read a position
// there; no job keeps it.
Transform* FromTransform(const TweenUtil::Component& from) {
    if (!from) throw TweenUtil::Except_FromNull;
    return from->transform();
}

}  // namespace

// Strips the parentheses from its argument. DECL and ARGS arrive wrapped, as in (Vector3 start,
// Vector3 end), because a bare comma would split them into separate macro arguments. Braces give
// no such cover, so commas in a MAKE body must stay inside parentheses.
#define ORBISK_UNPAREN(...) __VA_ARGS__
// Defines the four forms (tween and loop, short and long) of one operation. MAKE is the body of a
// function of `Transform* tf` returning the job.
#define ORBISK_TWEEN_OPS(TNAME, LNAME, DECL, ARGS, MAKE)                                                    \
    TweenUtil::Token TweenUtil::TNAME(Component to, ORBISK_UNPAREN DECL, Params args, DoneCallback cb) {    \
        return Begin(false, to, args,                                                                       \
                     std::move(cb), [&](Transform * tf) -> std::shared_ptr<ITweenJob> MAKE);                \
    }                                                                                                       \
    TweenUtil::Token TweenUtil::TNAME(Component to, ORBISK_UNPAREN DECL, bool isYoyo, double secDuration,   \
                                      DoneCallback cb) {                                                    \
        return TNAME(to, ORBISK_UNPAREN ARGS, ShortParams(isYoyo, secDuration), std::move(cb));             \
    }                                                                                                       \
    TweenUtil::Token TweenUtil::LNAME(Component to, ORBISK_UNPAREN DECL, Params args) {                     \
        return Begin(true, to, args, {}, [&](Transform * tf) -> std::shared_ptr<ITweenJob> MAKE);           \
    }                                                                                                       \
    TweenUtil::Token TweenUtil::LNAME(Component to, ORBISK_UNPAREN DECL, bool isYoyo, double secDuration) { \
        return LNAME(to, ORBISK_UNPAREN ARGS, ShortParams(isYoyo, secDuration));                            \
    }

// Position in the world.
ORBISK_TWEEN_OPS(TweenPosition, LoopPosition, (Component from), (from), {
    Transform* f = FromTransform(from);
    return std::make_shared<VectorJob>(Space::World, tf, tf->position(), f->position());
})
ORBISK_TWEEN_OPS(TweenPosition, LoopPosition, (Vector3 end), (end),
                 { return std::make_shared<VectorJob>(Space::World, tf, tf->position(), end); })
ORBISK_TWEEN_OPS(TweenPosition, LoopPosition, (Vector3 start, Vector3 end), (start, end),
                 { return std::make_shared<VectorJob>(Space::World, tf, start, end); })

// Position relative to the parent.
ORBISK_TWEEN_OPS(TweenLocalPosition, LoopLocalPosition, (Vector3 end), (end),
                 { return std::make_shared<VectorJob>(Space::Local, tf, tf->localPosition(), end); })
ORBISK_TWEEN_OPS(TweenLocalPosition, LoopLocalPosition, (Vector3 start, Vector3 end), (start, end),
                 { return std::make_shared<VectorJob>(Space::Local, tf, start, end); })

// Turning towards a point.
ORBISK_TWEEN_OPS(TweenLookAt, LoopLookAt, (Component from), (from), {
    Transform* f = FromTransform(from);
    return std::make_shared<RotationJob>(true, tf, tf->rotation(),
                                         Quaternion::LookRotation(f->position() - tf->position()));
})
ORBISK_TWEEN_OPS(TweenLookAt, LoopLookAt, (Vector3 from), (from), {
    return std::make_shared<RotationJob>(true, tf, tf->rotation(),
                                         Quaternion::LookRotation(from - tf->position()));
})
ORBISK_TWEEN_OPS(TweenLocalLookAt, LoopLocalLookAt, (Vector3 from), (from), {
    return std::make_shared<RotationJob>(false, tf, tf->localRotation(),
                                         Quaternion::LookRotation(from - tf->localPosition()));
})

// Rotation in the world.
ORBISK_TWEEN_OPS(TweenRotation, LoopRotation, (Vector3 end), (end),
                 { return std::make_shared<RotationJob>(true, tf, tf->eulerAngles(), end); })
ORBISK_TWEEN_OPS(TweenRotation, LoopRotation, (Vector3 start, Vector3 end), (start, end),
                 { return std::make_shared<RotationJob>(true, tf, start, end); })
ORBISK_TWEEN_OPS(TweenRotation, LoopRotation, (Quaternion end), (end),
                 { return std::make_shared<RotationJob>(true, tf, tf->rotation(), end); })
ORBISK_TWEEN_OPS(TweenRotation, LoopRotation, (Quaternion start, Quaternion end), (start, end),
                 { return std::make_shared<RotationJob>(true, tf, start, end); })

// Rotation relative to the parent.
ORBISK_TWEEN_OPS(TweenLocalRotation, LoopLocalRotation, (Vector3 end), (end),
                 { return std::make_shared<RotationJob>(false, tf, tf->localEulerAngles(), end); })
ORBISK_TWEEN_OPS(TweenLocalRotation, LoopLocalRotation, (Vector3 start, Vector3 end), (start, end),
                 { return std::make_shared<RotationJob>(false, tf, start, end); })
ORBISK_TWEEN_OPS(TweenLocalRotation, LoopLocalRotation, (Quaternion end), (end),
                 { return std::make_shared<RotationJob>(false, tf, tf->localRotation(), end); })
ORBISK_TWEEN_OPS(TweenLocalRotation, LoopLocalRotation, (Quaternion start, Quaternion end), (start, end),
                 { return std::make_shared<RotationJob>(false, tf, start, end); })

// Scale relative to the parent.
ORBISK_TWEEN_OPS(TweenScale, LoopScale, (Vector3 end), (end),
                 { return std::make_shared<VectorJob>(Space::Scale, tf, tf->localScale(), end); })
ORBISK_TWEEN_OPS(TweenScale, LoopScale, (Vector3 start, Vector3 end), (start, end),
                 { return std::make_shared<VectorJob>(Space::Scale, tf, start, end); })

#undef ORBISK_TWEEN_OPS
#undef ORBISK_UNPAREN

}  // namespace Orbisk::Util
