/*
 * Drives a state machine with recorder states that append each callback to a shared text trace,
 * then compares the trace and the error log with exact lists. The fixture owns the trace, the
 * owner object and the map of states. A test hands the map to Init by pointer, so later edits to
 * the map are seen by the machine. Init has to succeed before ChangeState can find a state.
 */
#include "foundation/util/simple_state_machine.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "support/headless_world.h"

namespace {

using namespace Orbisk::Util::SimpleFSM;
using Orbisk::Util::EnumMember;

enum class Phase { Idle, Walk, Run };
constexpr EnumMember<Phase> kPhases[] = {{"Idle", Phase::Idle}, {"Walk", Phase::Walk}, {"Run", Phase::Run}};
// The parameter is unnamed because its type alone selects the overload for this enum. The error
// texts expected below show the name Run, not a number.
std::span<const EnumMember<Phase>> EnumMembersOf(Phase) {
    return kPhases;
}

class Owner : public engine::Behaviour {};

class Recorder : public SimpleState<Phase> {
  public:
    Recorder(Phase key, std::vector<std::string>* trace) : key_(key), trace_(trace) {}
    Phase StateKey() const override { return key_; }

  protected:
    // any_cast throws when the parameter is not a std::string, so a test whose Init reaches the
    // states has to pass a string, even an empty one.
    void _Init(const std::any& p) override {
        trace_->push_back(Name() + ".Init " + std::any_cast<std::string>(p));
    }
    void _Release() override { trace_->push_back(Name() + ".Release"); }
    void _Start(Phase pre, const std::any&) override {
        trace_->push_back(Name() + ".Start from " + std::to_string(static_cast<int>(pre)));
    }
    void _Finish(Phase next) override {
        trace_->push_back(Name() + ".Finish to " + std::to_string(static_cast<int>(next)));
    }
    void _Update() override {
        trace_->push_back(Name() + ".Update");
        if (key_ == Phase::Walk) ChangeState(Phase::Run);  // a state moves its machine on
    }

  private:
    std::string Name() const { return std::to_string(static_cast<int>(key_)); }
    Phase key_;
    std::vector<std::string>* trace_;
};

class StateMachineTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        owner = engine::Object::Create("owner")->AddComponent<Owner>();
        // Run is left out here on purpose of the error test, which needs a key that is missing
        // from the map. A test that wants it adds it before Init.
        states[Phase::Idle] = std::make_shared<Recorder>(Phase::Idle, &trace);
        states[Phase::Walk] = std::make_shared<Recorder>(Phase::Walk, &trace);
    }
    Owner* owner = nullptr;
    // Declared before the states, so it is destroyed after them and the recorders' raw pointers to
    // it stay valid.
    std::vector<std::string> trace;
    SimpleStateMachine<Phase>::StateSet states;
};

TEST_F(StateMachineTest, ChangesFinishThenStartAndStatesCanMoveOn) {
    SimpleStateMachine<Phase> fsm;
    states[Phase::Run] = std::make_shared<Recorder>(Phase::Run, &trace);
    fsm.Init(&states, owner, std::string("p"));
    EXPECT_TRUE(fsm.IsInited());
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    // No state is current yet, so Walk is told it came from 0, the same number as Idle, although
    // Idle was never started.
    fsm.ChangeState(Phase::Walk);
    fsm.Update();
    fsm.ChangeState(Phase::Run);  // to itself: finished and started again
    EXPECT_EQ(fsm.CurrentStateKey(), Phase::Run);
    // Init releases a state before initialising it, in key order. The change requested inside
    // Walk's update runs at once: Finish to 2, then Start from 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"0.Release", "0.Init p", "1.Release", "1.Init p", "2.Release",
                                               "2.Init p", "1.Start from 0", "1.Update", "1.Finish to 2",
                                               "2.Start from 1", "2.Finish to 2", "2.Start from 2"}));
    fsm.Release();
    EXPECT_TRUE(states.empty());
    EXPECT_FALSE(fsm.IsInited());
}

TEST_F(StateMachineTest, ErrorsLeaveStateAlone) {
    SimpleStateMachine<Phase> fsm;
    fsm.Init(&states, nullptr);
    EXPECT_FALSE(fsm.IsInited());
    EXPECT_TRUE(trace.empty());  // no state was set up
    fsm.ChangeState(Phase::Idle);
    fsm.Init(&states, owner, std::string());
    fsm.ChangeState(Phase::Idle);
    fsm.ChangeState(Phase::Run);
    // The key now exists but holds a null pointer, which gives a different error from the missing
    // key above. Idle stays current through both.
    states[Phase::Run] = nullptr;
    fsm.ChangeState(Phase::Run);
    EXPECT_EQ(fsm.CurrentStateKey(), Phase::Idle);
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        (std::vector<std::string>{
            "[SimpleFSM.SimpleStateMachine.Init] coroutineOwner 가 없습니다. 상태 내부에서 코루틴을 사용하지 "
            "못할 수 "
            "있습니다.",
            "[SimpleFSM.SimpleStateMachine.ChangeState] 사용할 상태가 하나도 없습니다.",
            "[SimpleFSM.SimpleStateMachine.ChangeState] 변경할 상태를 찾을 수 없습니다. 변경할 상태: Run",
            "[SimpleFSM.SimpleStateMachine.ChangeState] 변경할 상태가 정상이 아닙니다. 변경할 상태: Run"}));
}

TEST_F(StateMachineTest, StateWithoutOwnerRefusesRoutines) {
    Recorder lone(Phase::Idle, &trace);
    lone.ChangeState(Phase::Walk);  // no callback yet: nothing
    EXPECT_FALSE(lone.StartCoroutine(engine::Routine()));
    engine::RoutineHandle h;
    lone.SwapCoroutine(h, engine::Routine());
    lone.ReleaseCoroutine(h);
    // Two errors over the four calls above.
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
