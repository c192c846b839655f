/*
 * A tween joins two things: Params says on which clock it runs, when it begins and how long it
 * lasts, and an ITweenJob knows how to apply a ratio to its target. Start hands both to the runner
 * and returns a Token, through which the caller can ask whether the tween still runs or stop it.
 * The manual templates wrap a value and an interpolation function in a ManualJob and then take the
 * same route. Short forms with isYoyo and a duration stand beside forms with full Params.
 */
#pragma once
// `TweenUtil`: tweens and loops of a value over time on one of five clocks. Every tween is one
// job of the frame-job runner (UpdateService); a tween job (ITweenJob) applies a ratio to its
// target. Ready-made tweens move, turn and scale transforms and change colours.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "foundation/util/update_service.h"

namespace engine {
// The signatures below only name these types, so forward declarations are enough and users of this
// header do not pull in the rendering headers.
class Curve;
class Material;
class SpriteRenderer;
class Graphic;
}  // namespace engine

namespace Orbisk::Util {

// The error type of TweenUtil's argument checks.
class TweenException : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class TweenUtil {
  public:
    // The numbers are indices into the clock table behind GetClock. Adding or reordering a value
    // means changing that table and the range check with it.
    enum class TimeType : int { Scale = 0, Unscale = 1, FixedScale = 2, FixedUnscale = 3, Real = 4 };
    using Timer = std::function<double()>;
    // Called with the tween's runner key after it ended by time or because its target went away.
    using DoneCallback = std::function<void(int)>;
    using Component = engine::Ref<engine::Component>;

    // Declared ahead because the Params constructors take a Token by reference, while the full
    // class follows Params.
    class Token;

    // Timing of one tween; copied into the tween when it starts.
    struct Params {
        // Goes to the end and back within one secDuration: with 4 seconds and a linear shape the
        // target reaches its end at 2 seconds and is back at its start at 4.
        bool isYoyo = false;
        // Names the clock that secBegin refers to. Changing it later does not convert secBegin, so
        // follow it with SetBeginNow unless the begin is set by hand.
        TimeType timeType = TimeType::Scale;
        // An absolute reading of the chosen clock, not a delay. Left at 0 with a duration of 2
        // while the clock shows 100, a tween does its first step at ratio 0 and finishes on the
        // second.
        double secBegin = 0;
        // In seconds. With 0 a tween finishes on its first step, and a loop stays at ratio 0.
        double secDuration = 0;
        // Receives the ratio after the yoyo fold. The closing SetStart or SetEnd bypasses it, so a
        // shape that does not lead to the matching value makes the target jump on the last step.
        std::function<float(float)> timeModular;  // absent: linear

        // Reads no clock, so the begin stays 0 until it is set or SetBeginNow is called.
        Params() = default;
        // Begins now on that clock (throws std::out_of_range for a clock outside the table).
        explicit Params(TimeType timeType);
        // Takes the begin as given and does not check the clock; a value outside the table throws
        // only when GetTimer is called, which the routine does on its first step.
        Params(TimeType timeType, double secBegin);
        // Takes over only the token's clock and begins now. To share the token's begin as well,
        // pass its TypeTime and SecBegin to the constructor above.
        explicit Params(const Token& token);
        // With the clock at 10, an offset of -0.5 gives a begin of 9.5, so the new tween counts as
        // half a second old from its second step on.
        Params(const Token& token, float secOffset);

        // Looks the clock up anew on each call, so it follows a changed timeType.
        Timer GetTimer() const;
        // Changes this object and returns a copy of it. Further calls chained onto the result act
        // on the copy and do not reach the original, so keep the returned value.
        Params SetBeginNow();
        // Shapes the ratio by a copy of the curve and takes the curve's last key time as the
        // duration; throws std::invalid_argument for an absent curve.
        Params SetCurve(const engine::Curve* curve);
    };

    // Handle of a running tween; owns nothing.
    class Token {
      public:
        // Start fills this with the key it got from the runner and the clock and begin of the
        // Params it was given.
        Token(int value, TimeType typeTime, double secBegin)
            : value_(value), typeTime_(typeTime), secBegin_(secBegin) {}
        int Value() const { return value_; }
        TimeType TypeTime() const { return typeTime_; }
        // A record of the begin at start time, useful for lining up another tween on the same
        // clock.
        double SecBegin() const { return secBegin_; }
        // Asks the runner on each call instead of keeping a flag, so copies of a token give the
        // same answer.
        bool IsValid() const;
        // Stops the tween where it is, without its callback; true when it was running.
        bool Stop() const;
        // Compares the runner key alone; clock and begin play no part.
        bool operator==(const Token& o) const { return value_ == o.value_; }

      private:
        int value_;
        TimeType typeTime_;
        double secBegin_;
    };

    // Applies a ratio (0 the start, 1 the end) to a target.
    class ITweenJob {
      public:
        virtual ~ITweenJob() = default;
        // Asked on each step before the target is touched. Returning true ends the tween, and none
        // of the setters is called in that step.
        virtual bool IsInvalid() const = 0;
        // The ratio has already been folded and shaped. A timeModular that overshoots can take it
        // outside 0 to 1, and the routine does not clamp it.
        virtual void Set(float ratio) = 0;
        // Called once, as the last step of a yoyo tween that runs out its time. Loops do not call
        // it.
        virtual void SetStart() = 0;
        // The counterpart for a tween without yoyo. It lets the job land exactly on its end,
        // whatever ratio the step before happened to reach.
        virtual void SetEnd() = 0;
    };

    // Shared objects that are thrown by value, so a handler receives a copy. Start uses this one,
    // and MakeManualJob uses those for a missing target and a missing interpolation.
    static const TweenException Except_JobNull;
    static const TweenException Except_ToNull;
    static const TweenException Except_FromNull;
    static const TweenException Except_InterpolateNull;

    // The current reading of a clock; throws std::out_of_range outside 0..4.
    static Timer GetClock(TimeType timeType);

    /* MANUAL TWEENS */
    static Token TweenManual(std::shared_ptr<ITweenJob> job, bool isYoyo, float secDuration,
                             DoneCallback doneCallback = {});
    // The form the other single-run manual overloads lead to. It uses the clock, begin and
    // duration exactly as given, so reusing one Params for several calls lines those tweens up on
    // the same begin.
    static Token TweenManual(std::shared_ptr<ITweenJob> job, Params args, DoneCallback doneCallback = {});
    static Token LoopManual(std::shared_ptr<ITweenJob> job, bool isYoyo, float secDuration,
                            DoneCallback doneCallback = {});
    // A loop does not end by time, so its callback can come only once the job reports itself
    // invalid; stopping it through the token does not call it.
    static Token LoopManual(std::shared_ptr<ITweenJob> job, Params args, DoneCallback doneCallback = {});

    // Takes the value by copy, so writing to a plain struct inside the function changes only that
    // copy. Use a pointer or another handle for T when the function has to alter an object.
    template <class T>
    using Interpolate = std::function<void(T, float)>;
    // A value to interpolate, as opposed to a tween job.
    template <class T>
    static constexpr bool IsManualValue = !std::is_convertible_v<T, std::shared_ptr<ITweenJob>>;

    // The constraint leaves anything convertible to a job pointer to the overloads above.
    // type_identity_t keeps the function out of deduction, so T comes from `to` alone and a lambda
    // can convert to Interpolate; deducing T from a lambda would fail.
    template <class T>
    requires IsManualValue<T>
    static Token TweenManual(T to, bool isYoyo, float secDuration,
                             std::type_identity_t<Interpolate<T>> interpolate,
                             DoneCallback doneCallback = {}) {
        // ShortParams reads the scaled clock here, so the tween begins at the time of this call.
        return TweenManual<T>(std::move(to), ShortParams(isYoyo, secDuration), std::move(interpolate),
                              std::move(doneCallback));
    }
    template <class T>
    requires IsManualValue<T>
    static Token TweenManual(T to, Params args, std::type_identity_t<Interpolate<T>> interpolate,
                             DoneCallback doneCallback = {}) {
        // MakeManualJob returns a job pointer, which fails the constraint on this template. The
        // call therefore goes to the plain overload and does not come back here.
        return TweenManual(MakeManualJob<T>(std::move(to), std::move(interpolate)), std::move(args),
                           std::move(doneCallback));
    }
    // Loop form of the short template. A yoyo loop goes up and down once per secDuration, so its
    // motion joins up at the seam, while a plain loop jumps from the end back to the start.
    template <class T>
    requires IsManualValue<T>
    static Token LoopManual(T to, bool isYoyo, float secDuration,
                            std::type_identity_t<Interpolate<T>> interpolate,
                            DoneCallback doneCallback = {}) {
        return LoopManual<T>(std::move(to), ShortParams(isYoyo, secDuration), std::move(interpolate),
                             std::move(doneCallback));
    }
    template <class T>
    requires IsManualValue<T>
    static Token LoopManual(T to, Params args, std::type_identity_t<Interpolate<T>> interpolate,
                            DoneCallback doneCallback = {}) {
        // Checks and wraps the value before the loop is started, so a missing target or function
        // throws to the caller and nothing is added to the runner.
        return LoopManual(MakeManualJob<T>(std::move(to), std::move(interpolate)), std::move(args),
                          std::move(doneCallback));
    }

    /* TRANSFORM TWEENS: `to` (and `from`) are scene components whose transforms are read or driven */
    static Token TweenPosition(Component to, Component from, bool isYoyo, double secDuration,
                               DoneCallback doneCallback = {});
    static Token TweenPosition(Component to, Component from, Params args, DoneCallback doneCallback = {});
    // The ready-made loops take no DoneCallback. A caller that has to know when the target went
    // away can use LoopManual with a job of its own.
    static Token LoopPosition(Component to, Component from, bool isYoyo, double secDuration);
    static Token LoopPosition(Component to, Component from, Params args);
    static Token TweenPosition(Component to, engine::Vector3 end, bool isYoyo, double secDuration,
                               DoneCallback doneCallback = {});
    static Token TweenPosition(Component to, engine::Vector3 end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopPosition(Component to, engine::Vector3 end, bool isYoyo, double secDuration);
    static Token LoopPosition(Component to, engine::Vector3 end, Params args);
    // The extra vector tells this form from the one above: one vector names only the end, two name
    // start and end in that order.
    static Token TweenPosition(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                               double secDuration, DoneCallback doneCallback = {});
    static Token TweenPosition(Component to, engine::Vector3 start, engine::Vector3 end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopPosition(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                              double secDuration);
    static Token LoopPosition(Component to, engine::Vector3 start, engine::Vector3 end, Params args);

    static Token TweenLocalPosition(Component to, engine::Vector3 end, bool isYoyo, double secDuration,
                                    DoneCallback doneCallback = {});
    static Token TweenLocalPosition(Component to, engine::Vector3 end, Params args,
                                    DoneCallback doneCallback = {});
    static Token LoopLocalPosition(Component to, engine::Vector3 end, bool isYoyo, double secDuration);
    static Token LoopLocalPosition(Component to, engine::Vector3 end, Params args);
    static Token TweenLocalPosition(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                                    double secDuration, DoneCallback doneCallback = {});
    static Token TweenLocalPosition(Component to, engine::Vector3 start, engine::Vector3 end, Params args,
                                    DoneCallback doneCallback = {});
    static Token LoopLocalPosition(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                                   double secDuration);
    static Token LoopLocalPosition(Component to, engine::Vector3 start, engine::Vector3 end, Params args);

    static Token TweenLookAt(Component to, Component from, bool isYoyo, double secDuration,
                             DoneCallback doneCallback = {});
    static Token TweenLookAt(Component to, Component from, Params args, DoneCallback doneCallback = {});
    static Token LoopLookAt(Component to, Component from, bool isYoyo, double secDuration);
    static Token LoopLookAt(Component to, Component from, Params args);
    static Token TweenLookAt(Component to, engine::Vector3 from, bool isYoyo, double secDuration,
                             DoneCallback doneCallback = {});
    static Token TweenLookAt(Component to, engine::Vector3 from, Params args, DoneCallback doneCallback = {});
    static Token LoopLookAt(Component to, engine::Vector3 from, bool isYoyo, double secDuration);
    static Token LoopLookAt(Component to, engine::Vector3 from, Params args);
    static Token TweenLocalLookAt(Component to, engine::Vector3 from, bool isYoyo, double secDuration,
                                  DoneCallback doneCallback = {});
    static Token TweenLocalLookAt(Component to, engine::Vector3 from, Params args,
                                  DoneCallback doneCallback = {});
    static Token LoopLocalLookAt(Component to, engine::Vector3 from, bool isYoyo, double secDuration);
    static Token LoopLocalLookAt(Component to, engine::Vector3 from, Params args);

    // Euler-angle forms turn by the per-axis gap as given (720 is two turns); rotation forms turn
    // by the gap between the reported angles (each in [0, 360)).
    static Token TweenRotation(Component to, engine::Vector3 end, bool isYoyo, double secDuration,
                               DoneCallback doneCallback = {});
    static Token TweenRotation(Component to, engine::Vector3 end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopRotation(Component to, engine::Vector3 end, bool isYoyo, double secDuration);
    static Token LoopRotation(Component to, engine::Vector3 end, Params args);
    static Token TweenRotation(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                               double secDuration, DoneCallback doneCallback = {});
    static Token TweenRotation(Component to, engine::Vector3 start, engine::Vector3 end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopRotation(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                              double secDuration);
    static Token LoopRotation(Component to, engine::Vector3 start, engine::Vector3 end, Params args);
    // Overload resolution picks the rotation form from the argument type alone, so passing a
    // quaternion where Euler angles were meant still compiles but selects the other way of
    // measuring the turn.
    static Token TweenRotation(Component to, engine::Quaternion end, bool isYoyo, double secDuration,
                               DoneCallback doneCallback = {});
    static Token TweenRotation(Component to, engine::Quaternion end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopRotation(Component to, engine::Quaternion end, bool isYoyo, double secDuration);
    static Token LoopRotation(Component to, engine::Quaternion end, Params args);
    static Token TweenRotation(Component to, engine::Quaternion start, engine::Quaternion end, bool isYoyo,
                               double secDuration, DoneCallback doneCallback = {});
    static Token TweenRotation(Component to, engine::Quaternion start, engine::Quaternion end, Params args,
                               DoneCallback doneCallback = {});
    static Token LoopRotation(Component to, engine::Quaternion start, engine::Quaternion end, bool isYoyo,
                              double secDuration);
    static Token LoopRotation(Component to, engine::Quaternion start, engine::Quaternion end, Params args);

    static Token TweenLocalRotation(Component to, engine::Vector3 end, bool isYoyo, double secDuration,
                                    DoneCallback doneCallback = {});
    static Token TweenLocalRotation(Component to, engine::Vector3 end, Params args,
                                    DoneCallback doneCallback = {});
    static Token LoopLocalRotation(Component to, engine::Vector3 end, bool isYoyo, double secDuration);
    static Token LoopLocalRotation(Component to, engine::Vector3 end, Params args);
    static Token TweenLocalRotation(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                                    double secDuration, DoneCallback doneCallback = {});
    static Token TweenLocalRotation(Component to, engine::Vector3 start, engine::Vector3 end, Params args,
                                    DoneCallback doneCallback = {});
    static Token LoopLocalRotation(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                                   double secDuration);
    static Token LoopLocalRotation(Component to, engine::Vector3 start, engine::Vector3 end, Params args);
    static Token TweenLocalRotation(Component to, engine::Quaternion end, bool isYoyo, double secDuration,
                                    DoneCallback doneCallback = {});
    static Token TweenLocalRotation(Component to, engine::Quaternion end, Params args,
                                    DoneCallback doneCallback = {});
    static Token LoopLocalRotation(Component to, engine::Quaternion end, bool isYoyo, double secDuration);
    static Token LoopLocalRotation(Component to, engine::Quaternion end, Params args);
    static Token TweenLocalRotation(Component to, engine::Quaternion start, engine::Quaternion end,
                                    bool isYoyo, double secDuration, DoneCallback doneCallback = {});
    static Token TweenLocalRotation(Component to, engine::Quaternion start, engine::Quaternion end,
                                    Params args, DoneCallback doneCallback = {});
    static Token LoopLocalRotation(Component to, engine::Quaternion start, engine::Quaternion end,
                                   bool isYoyo, double secDuration);
    static Token LoopLocalRotation(Component to, engine::Quaternion start, engine::Quaternion end,
                                   Params args);

    static Token TweenScale(Component to, engine::Vector3 end, bool isYoyo, double secDuration,
                            DoneCallback doneCallback = {});
    static Token TweenScale(Component to, engine::Vector3 end, Params args, DoneCallback doneCallback = {});
    static Token LoopScale(Component to, engine::Vector3 end, bool isYoyo, double secDuration);
    static Token LoopScale(Component to, engine::Vector3 end, Params args);
    static Token TweenScale(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                            double secDuration, DoneCallback doneCallback = {});
    static Token TweenScale(Component to, engine::Vector3 start, engine::Vector3 end, Params args,
                            DoneCallback doneCallback = {});
    static Token LoopScale(Component to, engine::Vector3 start, engine::Vector3 end, bool isYoyo,
                           double secDuration);
    static Token LoopScale(Component to, engine::Vector3 start, engine::Vector3 end, Params args);

    /* COLOUR TWEENS: per channel, not clamped */
    // Material main colour.
    static Token TweenColor(engine::Ref<engine::Material> to, engine::Color end, bool isYoyo,
                            double secDuration, DoneCallback doneCallback = {});
    // The type of the reference selects the kind of target; materials, sprite renderers and
    // graphics each have their own set of overloads under the same names.
    static Token TweenColor(engine::Ref<engine::Material> to, engine::Color end, Params args,
                            DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::Material> to, engine::Color end, bool isYoyo,
                           double secDuration);
    static Token LoopColor(engine::Ref<engine::Material> to, engine::Color end, Params args);
    static Token TweenColor(engine::Ref<engine::Material> to, engine::Color start, engine::Color end,
                            bool isYoyo, double secDuration, DoneCallback doneCallback = {});
    static Token TweenColor(engine::Ref<engine::Material> to, engine::Color start, engine::Color end,
                            Params args, DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::Material> to, engine::Color start, engine::Color end,
                           bool isYoyo, double secDuration);
    static Token LoopColor(engine::Ref<engine::Material> to, engine::Color start, engine::Color end,
                           Params args);
    // Sprite renderer colour.
    static Token TweenColor(engine::Ref<engine::SpriteRenderer> to, engine::Color end, bool isYoyo,
                            double secDuration, DoneCallback doneCallback = {});
    static Token TweenColor(engine::Ref<engine::SpriteRenderer> to, engine::Color end, Params args,
                            DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::SpriteRenderer> to, engine::Color end, bool isYoyo,
                           double secDuration);
    static Token LoopColor(engine::Ref<engine::SpriteRenderer> to, engine::Color end, Params args);
    static Token TweenColor(engine::Ref<engine::SpriteRenderer> to, engine::Color start, engine::Color end,
                            bool isYoyo, double secDuration, DoneCallback doneCallback = {});
    static Token TweenColor(engine::Ref<engine::SpriteRenderer> to, engine::Color start, engine::Color end,
                            Params args, DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::SpriteRenderer> to, engine::Color start, engine::Color end,
                           bool isYoyo, double secDuration);
    static Token LoopColor(engine::Ref<engine::SpriteRenderer> to, engine::Color start, engine::Color end,
                           Params args);
    // UI graphic colour, through its colour setter.
    static Token TweenColor(engine::Ref<engine::Graphic> to, engine::Color end, bool isYoyo,
                            double secDuration, DoneCallback doneCallback = {});
    static Token TweenColor(engine::Ref<engine::Graphic> to, engine::Color end, Params args,
                            DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::Graphic> to, engine::Color end, bool isYoyo,
                           double secDuration);
    static Token LoopColor(engine::Ref<engine::Graphic> to, engine::Color end, Params args);
    static Token TweenColor(engine::Ref<engine::Graphic> to, engine::Color start, engine::Color end,
                            bool isYoyo, double secDuration, DoneCallback doneCallback = {});
    static Token TweenColor(engine::Ref<engine::Graphic> to, engine::Color start, engine::Color end,
                            Params args, DoneCallback doneCallback = {});
    static Token LoopColor(engine::Ref<engine::Graphic> to, engine::Color start, engine::Color end,
                           bool isYoyo, double secDuration);
    static Token LoopColor(engine::Ref<engine::Graphic> to, engine::Color start, engine::Color end,
                           Params args);

    // Starts the tween routine of `job` on the runner (the ready-made tweens end up here).
    static Token Start(bool isLoop, std::shared_ptr<ITweenJob> job, const Params& args,
                       DoneCallback doneCallback);
    // Fills in the scaled clock and a begin of now and leaves the shape linear. The begin is fixed
    // at this call, so build the Params right before starting the tween.
    static Params ShortParams(bool isYoyo, double secDuration);

    /* RATIO SHAPES */
    static float Linear(float t) { return t; }
    // Meant for ratios from 0 to 1. Beyond them the result goes negative: 1.25 gives 1 - 1.5 =
    // -0.5.
    static float Yoyo(float t);
    // Remainder of t by length (sign of t) over length; 0 for a length of 0.
    static float Repeat(double t, double length);

  private:
    // Adapts a value and a function to the job interface. It keeps no progress of its own; each
    // call passes the ratio on, so the function must work out the state from the ratio alone.
    template <class T>
    class ManualJob : public ITweenJob {
      public:
        ManualJob(T to, Interpolate<T> interpolate)
            : to_(std::move(to)), interpolate_(std::move(interpolate)) {}
        // Checked anew on each step, so a T that can be compared with nullptr ends the tween once
        // it compares equal. Other types are never invalid, and a loop over one runs until it is
        // stopped.
        bool IsInvalid() const override { return IsAbsentRef(to_); }
        void Set(float ratio) override { interpolate_(to_, ratio); }
        // Passes exactly 0, and SetEnd exactly 1, so the function sees the precise limits even
        // when no step fell on them.
        void SetStart() override { interpolate_(to_, 0.0f); }
        void SetEnd() override { interpolate_(to_, 1.0f); }

      private:
        // Held for as long as the job lives. If T is an owning pointer, the tween therefore keeps
        // its target alive.
        T to_;
        Interpolate<T> interpolate_;
    };

    // Tells whether a value counts as a missing target, both when the job is made and on each
    // later step.
    template <class T>
    static bool IsAbsentRef(const T& to) {
        // The test must be made at compile time: for a type such as float or a plain struct the
        // comparison with nullptr would not compile, and if constexpr drops that branch.
        if constexpr (requires { to == nullptr; })
            return to == nullptr;
        else
            return false;
    }

    template <class T>
    static std::shared_ptr<ITweenJob> MakeManualJob(T to, Interpolate<T> interpolate) {
        // Both checks come before the job is built, so the error reaches the caller of TweenManual
        // or LoopManual instead of surfacing in a later step. With both missing, the target is the
        // one reported.
        if (IsAbsentRef(to)) throw Except_ToNull;
        // An empty function would otherwise throw only when the runner makes its first step.
        if (!interpolate) throw Except_InterpolateNull;
        return std::make_shared<ManualJob<T>>(std::move(to), std::move(interpolate));
    }
};

}  // namespace Orbisk::Util
