/*
 * Checks the order and timing in which AnimList shows and hides a list of steps. MakeSteps builds
 * the steps from a layout string, and each RecordingStep adds its starts and ends, with the game
 * time, to the fixture's event list; End adds the closing entry. Run starts the list's routine on
 * a new owner and advances the headless world. The tests then compare the picked events with an
 * expected timeline.
 */
#include "gameplay/anim/anim_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "support/headless_world.h"

namespace {

using engine::Object;
using Script::Anim::AnimBase;
using Script::Anim::AnimList;
using Script::Anim::AnimListGap;

// A power of two, so summed times are exact and can be compared with EXPECT_EQ.
constexpr double kDt = 0.0625;  // a 0.125 s gap spans two frames

struct Event {
    std::string what;  // "<name> play", "<name> rewind", "<name> rewound" (routine ended), "end"
    double at;
};

// A step that records when its routines start and end, and its immediate finishes.
class RecordingStep : public AnimBase {
  public:
    // Not owned; Record writes through it, so it must be set before a routine starts.
    std::vector<Event>* events = nullptr;

    engine::Routine CoroutinePlay() override { return Run(this, "play"); }
    engine::Routine CoroutineRewind() override { return Run(this, "rewind"); }
    void FinishPlay() override { Record("played"); }
    void FinishRewind() override { Record("rewound"); }

  private:
    void Record(const std::string& what) { events->push_back({name() + " " + what, engine::Time::time()}); }
    // The parameters are taken by value because the coroutine goes on after the caller's arguments
    // are gone. With frames of 0.0625, a length of 0.0625 ends after one frame and 1.0 after 16; a
    // length of zero ends without a yield.
    static engine::Routine Run(engine::Ref<RecordingStep> self, std::string what) {
        self->Record(what);
        double elapsed = 0;
        const double length = self->timeLength;
        while (elapsed < length) {
            co_yield nullptr;
            elapsed += engine::Time::deltaTime();
        }
        // Ends through the same methods as an immediate finish, so both leave the same "played" or
        // "rewound" event.
        what == "play" ? self->FinishPlay() : self->FinishRewind();
    }
};

class Owner : public engine::Behaviour {};

class AnimListTest : public testing_support::HeadlessWorld {
  protected:
    // One step per letter of `layout`: upper case active, lower case inactive, '-' missing.
    AnimList::Steps MakeSteps(const std::string& layout, std::vector<float> lengths = {}) {
        AnimList::Steps steps;
        for (size_t i = 0; i < layout.size(); ++i) {
            if (layout[i] == '-') {
                // An empty reference stands for a missing step but still takes up an index.
                steps.emplace_back();
                continue;
            }
            auto* o = Object::Create(std::string(1, static_cast<char>(std::toupper(layout[i]))));
            auto* s = o->AddComponent<RecordingStep>();
            s->events = &events;
            // A step without a given length lasts one frame.
            s->timeLength = i < lengths.size() ? lengths[i] : 0.0625f;
            if (std::islower(static_cast<unsigned char>(layout[i]))) o->SetActive(false);
            steps.emplace_back(s);
        }
        return steps;
    }
    AnimList::EndAction End() {
        return [this] { events.push_back({"end", engine::Time::time()}); };
    }
    // Events whose text ends with one of the given words, in order.
    std::vector<std::pair<std::string, double>> Picked(std::initializer_list<const char*> kinds) {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& e : events)
            for (const char* k : kinds) {
                // Comparing the end of the text keeps "play" from also picking "A played".
                std::string kind = k;
                if (e.what.size() >= kind.size() &&
                    e.what.compare(e.what.size() - kind.size(), kind.size(), kind) == 0)
                    out.emplace_back(e.what, e.at);
            }
        return out;
    }
    // Events after the last frame are not recorded, so frames must cover the whole expected
    // timeline.
    void Run(engine::Routine r, int frames) {
        owner = Object::Create("owner")->AddComponent<Owner>();
        owner->StartRoutine(std::move(r));
        Step(frames, kDt);
    }

    std::vector<Event> events;
    Owner* owner = nullptr;
};

using Timeline = std::vector<std::pair<std::string, double>>;

// The end comes with the start of C at 0.25, not after C has run its length. In "Abc" a gap
// follows A although nothing else plays, because A is not at the last index; the skipped steps add
// none.
TEST_F(AnimListTest, ShowPlaysInOrderWithAGapAfterEveryPlayedStepButTheLastIndex) {
    struct Case {
        const char* layout;
        Timeline want;
    } cases[] = {
        {"ABC", {{"A play", 0}, {"B play", 0.125}, {"C play", 0.25}, {"end", 0.25}}},
        {"Abc", {{"A play", 0}, {"end", 0.125}}},
        {"aBC", {{"B play", 0}, {"C play", 0.125}, {"end", 0.125}}},
        {"A-C", {{"A play", 0}, {"C play", 0.125}, {"end", 0.125}}},
        {"", {{"end", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        events.clear();
        // The clock runs on from case to case, so times are taken relative to the start of each.
        double t0 = engine::Time::time();
        Run(AnimList::CoroutineShow(MakeSteps(c.layout), AnimListGap::Seconds(0.125), End()), 12);
        Timeline got;
        for (auto& [what, at] : Picked({"play", "end"})) got.emplace_back(what, at - t0);
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(AnimListTest, ShowWithOneFrameGap) {
    Run(AnimList::CoroutineShow(MakeSteps("ABC"), AnimListGap::OneFrame(), End()), 4);
    Timeline want = {{"A play", 0}, {"B play", kDt}, {"C play", 2 * kDt}, {"end", 2 * kDt}};
    EXPECT_EQ(Picked({"play", "end"}), want);
}

TEST_F(AnimListTest, HideRewindsInReverseAndEndsWithTheLatestRewind) {
    struct Case {
        const char* name;
        const char* layout;
        std::vector<float> lengths;
        Timeline want;
    } cases[] = {
        {"first rewound is longest",
         "ABC",
         {0.0625f, 0.0625f, 1.0f},
         {{"C rewind", 0}, {"B rewind", 0.125}, {"A rewind", 0.25}, {"end", 1.0}}},
        {"last rewound is longest",
         "ABC",
         {1.0f, 0.0625f, 0.0625f},
         {{"C rewind", 0}, {"B rewind", 0.125}, {"A rewind", 0.25}, {"end", 1.25}}},
        {"skipped steps add no gap", "Ab-", {0.0625f, 1.0f}, {{"A rewind", 0}, {"end", 0.0625}}},
        {"nothing to rewind", "a", {}, {{"end", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        double t0 = engine::Time::time();
        Run(AnimList::CoroutineHide(MakeSteps(c.layout, c.lengths), AnimListGap::Seconds(0.125), End()), 24);
        Timeline got;
        for (auto& [what, at] : Picked({"rewind", "end"})) got.emplace_back(what, at - t0);
        EXPECT_EQ(got, c.want);
    }
}

// No owner and no frame is needed: the events are recorded within the call, in list order and not
// in reverse.
TEST_F(AnimListTest, HideImmediateRewindsPresentActiveStepsInOrderThenEnds) {
    AnimList::HideImmediate(MakeSteps("Ab-C"), End());
    Timeline want = {{"A rewound", 0}, {"C rewound", 0}, {"end", 0}};
    EXPECT_EQ(Picked({"rewound", "end"}), want);
}

}  // namespace
