#pragma once
// `CoroutineUtil`: wait steps for frame routines (`co_yield CoroutineUtil::WaitForSeconds(1)`):
// seconds on the game, unscaled or real-time clock, predicates, and the twelve combinations.
// A timed step fixes its end (clock + sec) on its first poll; time is left while clock < end.
#include <functional>
#include <memory>

#include "engine/core/routine.h"

namespace Orbisk::Util {

using Predicate = std::function<bool()>;

// Seconds on one clock, optionally combined with a predicate:
//   Or  + Until: ends when time is up or the predicate is true (called only while time is left)
//   And + Until: ends when time is up and the predicate is true (called only once time is up)
//   Or  + While / And + While: the same with the predicate's sense reversed.
// An absent predicate makes it a plain timed wait.
class SecondsPredicateWait : public engine::WaitStep {
  public:
    SecondsPredicateWait(double sec, Predicate predicate, bool isOr, bool isUntil)
        : sec_(sec), predicate_(std::move(predicate)), isOr_(isOr), isUntil_(isUntil) {}
    bool KeepWaiting() override;

  protected:
    virtual double Clock() const = 0;

  private:
    double sec_;
    double end_ = 0;
    bool armed_ = false;
    Predicate predicate_;
    bool isOr_;
    bool isUntil_;
};

// Game clock (scaled by the time scale).
class WaitForSeconds_PredicateJob final : public SecondsPredicateWait {
  public:
    using SecondsPredicateWait::SecondsPredicateWait;

  protected:
    double Clock() const override;
};

// Unscaled clock.
class WaitForUnscaled_PredicateJob final : public SecondsPredicateWait {
  public:
    using SecondsPredicateWait::SecondsPredicateWait;

  protected:
    double Clock() const override;
};

// Real time since start-up.
class WaitForRealtime_PredicateJob final : public SecondsPredicateWait {
  public:
    using SecondsPredicateWait::SecondsPredicateWait;

  protected:
    double Clock() const override;
};

class CoroutineUtil {
  public:
    using Step = std::unique_ptr<engine::WaitStep>;

    // Shared engine waits (end of frame, next fixed step).
    static constexpr engine::EndOfFrame WaitForEndOfFrame{};
    static constexpr engine::NextFixedStep WaitForFixedUpdate{};

    static Step WaitForSeconds(double sec);
    static Step WaitForSecondsUnscaled(double sec);
    static Step WaitForSecondsRealtime(double sec);

    static Step WaitForSecondsOrUntil(double sec, Predicate predicate);
    static Step WaitForSecondsAndUntil(double sec, Predicate predicate);
    static Step WaitForSecondsOrWhile(double sec, Predicate predicate);
    static Step WaitForSecondsAndWhile(double sec, Predicate predicate);
    static Step WaitForSecondsUnscaledOrUntil(double sec, Predicate predicate);
    static Step WaitForSecondsUnscaledAndUntil(double sec, Predicate predicate);
    static Step WaitForSecondsUnscaledOrWhile(double sec, Predicate predicate);
    static Step WaitForSecondsUnscaledAndWhile(double sec, Predicate predicate);
    static Step WaitForSecondsRealtimeOrUntil(double sec, Predicate predicate);
    static Step WaitForSecondsRealtimeAndUntil(double sec, Predicate predicate);
    static Step WaitForSecondsRealtimeOrWhile(double sec, Predicate predicate);
    static Step WaitForSecondsRealtimeAndWhile(double sec, Predicate predicate);

    // Ends when the predicate is true (WaitWhile: false); an absent predicate ends at once.
    static Step WaitUntil(Predicate predicate);
    static Step WaitWhile(Predicate predicate);

    static Step WaitForSeconds_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil);
    static Step WaitForUnscaled_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil);
    static Step WaitForRealtime_PredicateJob(double sec, Predicate predicate, bool isOr, bool isUntil);
};

}  // namespace Orbisk::Util
