/*
 * Runs tweens as step jobs of UpdateService. Start wraps a job and a copy of its timing in a
 * TweenRoutine, and each MoveNext reads the clock, turns the elapsed time into a ratio, folds it
 * for a yoyo, shapes it and passes it to the job. Returning false ends the routine. The manual
 * overloads only fill in timing and choose between a single run and a loop.
 */
#include "foundation/util/tween_util.h"

#include <cmath>

#include "engine/anim/curve.h"
#include "engine/core/time.h"

namespace Orbisk::Util {

const TweenException TweenUtil::Except_JobNull("TweenUtil : job is null");
const TweenException TweenUtil::Except_ToNull("TweenUtil : to is null");
const TweenException TweenUtil::Except_FromNull("TweenUtil : form is null");
const TweenException TweenUtil::Except_InterpolateNull("TweenUtil : interpolate is null");

namespace {

using TimeType = TweenUtil::TimeType;

// Indexed by the numeric value of TimeType, so the entries must keep the order of that
// enumeration.
const TweenUtil::Timer* TimeTable() {
    static const TweenUtil::Timer table[5] = {
        [] { return engine::Time::time(); },
        [] { return engine::Time::unscaledTime(); },
        [] { return engine::Time::fixedTime(); },
        [] { return engine::Time::fixedUnscaledTime(); },
        [] { return engine::Time::realtimeSinceStartup(); },
    };
    return table;
}

// The tween routine: one step per advance by the runner.
class TweenRoutine : public StepJob {
  public:
    // secDone_ reads the member args_, since the parameter has been moved from by then. This
    // relies on args_ being declared before secDone_, because members are initialised in
    // declaration order.
    TweenRoutine(bool isLoop, std::shared_ptr<TweenUtil::ITweenJob> job, TweenUtil::Params args)
        : isLoop_(isLoop),
          job_(std::move(job)),
          args_(std::move(args)),
          secDone_(args_.secBegin + args_.secDuration) {}

    bool MoveNext() override {
        double now;
        // The first step uses secBegin instead of the clock, so a tween with a positive duration
        // starts at ratio 0 however late the runner gets to it.
        if (first_) {
            first_ = false;
            // Calling an empty std::function throws, so an absent shape becomes the linear one
            // before any use.
            if (!args_.timeModular) args_.timeModular = TweenUtil::Linear;
            timer_ = args_.GetTimer();
            now = args_.secBegin;
        } else {
            now = timer_();
        }
        return isLoop_ ? LoopStep(now) : TweenStep(now);
    }

  private:
    bool TweenStep(double now) {
        bool invalid = job_->IsInvalid();
        // Written as a negation so that a NaN time also ends the tween. With a duration of 0 the
        // very first step lands here.
        if (!(now < secDone_)) {
            if (!invalid) {
                // The last step sets the exact end state and skips timeModular; a yoyo finishes
                // where it began.
                if (args_.isYoyo)
                    job_->SetStart();
                else
                    job_->SetEnd();
            }
            return false;
        }
        if (invalid) return false;
        // Begin 2 and duration 4 at time 3 give 0.25, which a yoyo folds to 0.5.
        float ratio = static_cast<float>((now - args_.secBegin) / args_.secDuration);
        if (args_.isYoyo) ratio = TweenUtil::Yoyo(ratio);
        job_->Set(args_.timeModular(ratio));
        return true;
    }

    bool LoopStep(double now) {
        if (job_->IsInvalid()) return false;
        // Begin 2 and duration 4 at time 9 give 7 mod 4 = 3, so 0.75. A loop has no end time and
        // returns false only for an invalid job.
        float ratio = TweenUtil::Repeat(now - args_.secBegin, args_.secDuration);
        if (args_.isYoyo) ratio = TweenUtil::Yoyo(ratio);
        job_->Set(args_.timeModular(ratio));
        return true;
    }

    bool isLoop_;
    std::shared_ptr<TweenUtil::ITweenJob> job_;
    TweenUtil::Params args_;
    double secDone_;
    TweenUtil::Timer timer_;
    bool first_ = true;
};

}  // namespace

TweenUtil::Timer TweenUtil::GetClock(TimeType timeType) {
    int i = static_cast<int>(timeType);
    if (i < 0 || i > 4) throw std::out_of_range("TweenUtil : time type out of range");
    return TimeTable()[i];
}

TweenUtil::Params::Params(TimeType t) : timeType(t), secBegin(GetClock(t)()) {}
TweenUtil::Params::Params(TimeType t, double begin) : timeType(t), secBegin(begin) {}
TweenUtil::Params::Params(const Token& token) : Params(token.TypeTime()) {}
TweenUtil::Params::Params(const Token& token, float secOffset) : Params(token.TypeTime()) {
    // The offset is added to the present clock reading, not to the token's own begin.
    secBegin += secOffset;
}

TweenUtil::Timer TweenUtil::Params::GetTimer() const {
    return GetClock(timeType);
}

TweenUtil::Params TweenUtil::Params::SetBeginNow() {
    secBegin = GetTimer()();
    return *this;
}

TweenUtil::Params TweenUtil::Params::SetCurve(const engine::Curve* curve) {
    if (!curve) throw std::invalid_argument("TweenUtil : curve is null");
    engine::Curve copy = *curve;
    // The shape owns its copy, so the caller's curve may go away while the tween runs.
    timeModular = [copy](float t) { return copy.Evaluate(t); };
    secDuration = copy.lastTime();
    return *this;
}

bool TweenUtil::Token::IsValid() const {
    return UpdateService::ContainsJob(value_);
}
bool TweenUtil::Token::Stop() const {
    return UpdateService::RemoveJob(value_);
}

float TweenUtil::Yoyo(float t) {
    // Rises from 0 to 1 at t = 0.5 and falls back: 0.25 and 0.75 both give 0.5.
    return 1.0f - std::fabs(2.0f * t - 1.0f);
}

float TweenUtil::Repeat(double t, double length) {
    // A loop without a span has no defined ratio: it stays on its start.
    if (length == 0 || std::isnan(length)) return 0.0f;
    // The remainder is taken in double and narrowed only afterwards, which keeps precision when
    // the elapsed time is large.
    return static_cast<float>(std::fmod(t, length) / length);
}

TweenUtil::Params TweenUtil::ShortParams(bool isYoyo, double secDuration) {
    Params p(TimeType::Scale);
    p.isYoyo = isYoyo;
    p.secDuration = secDuration;
    return p;
}

TweenUtil::Token TweenUtil::Start(bool isLoop, std::shared_ptr<ITweenJob> job, const Params& args,
                                  DoneCallback doneCallback) {
    // Checked before anything reaches the runner, so a missing job leaves no entry behind.
    if (!job) throw Except_JobNull;
    auto routine = std::make_shared<TweenRoutine>(isLoop, std::move(job), args);
    int key = UpdateService::AddJob(std::move(routine), std::move(doneCallback));
    return Token(key, args.timeType, args.secBegin);
}

TweenUtil::Token TweenUtil::TweenManual(std::shared_ptr<ITweenJob> job, bool isYoyo, float secDuration,
                                        DoneCallback cb) {
    return TweenManual(std::move(job), ShortParams(isYoyo, secDuration), std::move(cb));
}
TweenUtil::Token TweenUtil::TweenManual(std::shared_ptr<ITweenJob> job, Params args, DoneCallback cb) {
    return Start(false, std::move(job), args, std::move(cb));
}
TweenUtil::Token TweenUtil::LoopManual(std::shared_ptr<ITweenJob> job, bool isYoyo, float secDuration,
                                       DoneCallback cb) {
    return LoopManual(std::move(job), ShortParams(isYoyo, secDuration), std::move(cb));
}
TweenUtil::Token TweenUtil::LoopManual(std::shared_ptr<ITweenJob> job, Params args, DoneCallback cb) {
    return Start(true, std::move(job), args, std::move(cb));
}

}  // namespace Orbisk::Util
