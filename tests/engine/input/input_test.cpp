// Touches, pointer emulation and keys as the frame sees them, fed by scripts and raw events.
#include <gtest/gtest.h>

#include "engine/input/haptics.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "support/headless_world.h"

namespace engine {
namespace {

// Feeds touches, pointer events and keys to Input and checks what each frame reports. Events come
// either from a ScriptedInput, which hands them out frame by frame, or straight through Queue.
// They take effect at the next Step, so a test queues first, steps, and then reads the state of
// that one frame.
class InputTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Input::Install();
    }
    // Runs one frame and returns the phase of `finger`, or "none".
    std::string FramePhase(int finger) {
        Step();
        for (auto& t : Input::touches())
            if (t.fingerId == finger) return TouchPhaseName(t.phase);
        return "none";
    }
};

TEST_F(InputTest, ScriptedSequenceGivesEachPhaseInOrder) {
    auto s = std::make_shared<ScriptedInput>();
    // Each Wait ends a frame's share of events: the touch goes down in frame 1, rests in frame 2,
    // moves in frame 3 and lifts in frame 4.
    s->TouchDown(3, {10, 10}).Wait().Wait().TouchMove(3, {25, 14}).Wait().TouchUp(3, {30, 14});
    Input::AddSource(s);
    struct Row {
        const char* phase;
        Vector2 position;
        Vector2 delta;
    };
    const Row rows[] = {
        {"Began", {10, 10}, {0, 0}},
        {"Stationary", {10, 10}, {0, 0}},
        {"Moved", {25, 14}, {15, 4}},
        {"Ended", {30, 14}, {5, 0}},
        {"none", {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        EXPECT_EQ(FramePhase(3), r.phase);
        if (Input::touchCount() == 1) {
            EXPECT_EQ(Input::GetTouch(0).position, r.position);
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, r.delta);
            // The raw position stays where the finger went down, however far it moves.
            EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(10, 10));
        }
    }
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesIsStillSeen) {
    Input::Queue(InputEvent::TouchDown(1, {5, 5}));
    Input::Queue(InputEvent::TouchUp(1, {5, 5}));
    // Both events are already queued, but a touch shows one phase per frame, so the release is
    // held back to the next frame.
    EXPECT_EQ(FramePhase(1), "Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(FramePhase(1), "Ended");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(FramePhase(1), "none");
}

TEST_F(InputTest, MovesWithinOneFrameAddUpAndCancelEndsTheTouch) {
    Input::Queue(InputEvent::TouchDown(0, {0, 0}));
    Step();
    Input::Queue(InputEvent::TouchMove(0, {4, 0}));
    Input::Queue(InputEvent::TouchMove(0, {4, 9}));
    Step();
    // Moves carry absolute positions, so the delta runs from the last frame's (0, 0) to the final
    // (4, 9).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 9));
    Input::Queue(InputEvent::TouchCancel(0, {4, 9}));
    EXPECT_EQ(FramePhase(0), "Canceled");
}

TEST_F(InputTest, TwoFingersKeepDownOrderAndOnlyTheFirstDrivesThePointer) {
    auto s = std::make_shared<ScriptedInput>();
    s->TouchDown(7, {1, 1})
        .Wait()
        .TouchDown(2, {50, 50})
        .Wait()
        .TouchMove(2, {60, 60})
        .Wait()
        .TouchUp(7, {1, 1});
    Input::AddSource(s);
    Step(2);
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed in the order they went down, not by id, so finger 7 comes before finger
    // 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    Step();
    // Finger 2 has moved to (60, 60) by now, but the pointer stays with finger 7.
    EXPECT_EQ(Input::mousePosition(), Vector2(1, 1));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::SetSimulateMouseWithTouches(false);
    Input::Queue(InputEvent::TouchDown(9, {3, 3}));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, PointerCanDriveFingerZero) {
    Input::SetSimulateTouchesWithMouse(true);
    Input::Queue(InputEvent::PointerDown(0, {8, 8}));
    EXPECT_EQ(FramePhase(0), "Began");
    Input::Queue(InputEvent::PointerMove({12, 8}));
    EXPECT_EQ(FramePhase(0), "Moved");
    Input::Queue(InputEvent::PointerUp(0, {12, 8}));
    EXPECT_EQ(FramePhase(0), "Ended");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysHaveDownHeldAndUpEdgesAndTypedText) {
    auto s = std::make_shared<ScriptedInput>();
    // Key presses in one frame and releases in the next, and the typed text arrives together with
    // the release.
    s->Key(KeyCode::Escape).Type("12");
    Input::AddSource(s);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::inputString().empty());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "12");
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(DigitKey(7), KeyCode::Alpha7);
    EXPECT_EQ(DigitKey(10), KeyCode::None);
}

TEST_F(InputTest, TopLeftEventsAreFlippedToBottomLeft) {
    // The second argument is the height to flip against: 100 - 30 gives 70.
    Input::QueueFromTopLeft(InputEvent::PointerDown(0, {10, 30}), 100);
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 70));
}

TEST(HapticsTest, PulsesAreRecordedAndClamped) {
    // The record is shared by the whole program, so it is cleared here and again at the end.
    Haptics::ClearRecord();
    int played = 0;
    Haptics::SetHandler([&](const HapticPulse&) { ++played; });
    Haptics::Vibrate();
    Haptics::Pulse(0, 3.0f);
    // The handler refers to a local counter, so it must be removed before the test returns.
    Haptics::SetHandler(nullptr);
    ASSERT_EQ(Haptics::recorded().size(), 2u);
    EXPECT_EQ(Haptics::recorded()[0].milliseconds, 40);
    // A length of 0 is raised to 1 ms, and the amplitude 3.0 is cut to 1.0.
    EXPECT_EQ(Haptics::recorded()[1].milliseconds, 1);
    EXPECT_FLOAT_EQ(Haptics::recorded()[1].amplitude, 1.0f);
    EXPECT_EQ(played, 2);
    Haptics::ClearRecord();
}

}  // namespace
}  // namespace engine
