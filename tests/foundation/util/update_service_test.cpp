/*
 * Exercises a service that steps jobs once per frame and reports their end through a callback.
 * Adding a job runs its first step inside the call and stores it just when more steps remain;
 * later frames step the stored jobs in key order until they end, fail or are removed. Keys and
 * callbacks belong to static state that outlives the runner component, which is made on demand.
 * Step counts therefore read as one for the add plus one per frame.
 */
#include "foundation/util/update_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/object.h"
#include "support/headless_world.h"

using Orbisk::Util::StepJob;
using Orbisk::Util::UpdateService;

namespace {

// A job that ends after `steps` advances and records each one.
class CountJob : public StepJob {
  public:
    CountJob(int steps, std::vector<std::string>* trace = nullptr, std::string name = "")
        : steps_(steps), trace_(trace), name_(std::move(name)) {}
    bool MoveNext() override {
        // Counted before anything else, so a step that throws is included and the first step is
        // number 1.
        ++count;
        // Recorded before the possible throw, which is why a failing step still appears in the
        // trace.
        if (trace_) trace_->push_back(name_ + std::to_string(count));
        // Runs in the middle of a step, which lets a test add or remove other jobs while the
        // service is going through them.
        if (onStep) onStep(count);
        if (throwAt == count) throw std::runtime_error("boom " + name_);
        // True asks for another step: with 3 steps the answers are true, true, false, and with 1
        // the job ends on its first.
        return count < steps_;
    }
    int count = 0;
    // Steps count from 1, so -1 matches none.
    int throwAt = -1;
    std::function<void(int)> onStep;

  private:
    int steps_;
    std::vector<std::string>* trace_;
    std::string name_;
};

class UpdateServiceTest : public testing_support::HeadlessWorld {
  protected:
    void TearDown() override {
        // Jobs live in static state and would carry over to the next test. Keys of jobs that have
        // already ended are harmless here, as removal then returns false.
        for (int k : keys) UpdateService::RemoveJob(k);
        HeadlessWorld::TearDown();
    }
    int Add(std::shared_ptr<StepJob> job, UpdateService::Callback cb = {}) {
        int k = UpdateService::AddJob(std::move(job), std::move(cb));
        keys.push_back(k);
        return k;
    }
    std::vector<int> keys;
};

// The argument is checked before the runner is made on demand, so a failed call leaves no runner
// object in the scene.
TEST_F(UpdateServiceTest, NullJobFailsBeforeMakingTheRunner) {
    try {
        UpdateService::AddJob(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "UpdateService : job is null");
    }
    EXPECT_EQ(UpdateService::Instance(), nullptr);
    EXPECT_EQ(engine::Object::Find("UpdateService"), nullptr);
}

TEST_F(UpdateServiceTest, JobEndingOnFirstStepIsNeverStored) {
    auto job = std::make_shared<CountJob>(1);
    int seen = 0;
    bool containedInside = true;
    // The callback runs before AddJob returns, so it must receive the key as an argument; the
    // local variable is not set yet.
    int key = Add(job, [&](int k) {
        seen = k;
        containedInside = UpdateService::ContainsJob(k);
    });
    EXPECT_EQ(seen, key);
    EXPECT_FALSE(containedInside);
    EXPECT_FALSE(UpdateService::ContainsJob(key));
    ASSERT_NE(engine::Object::Find("UpdateService"), nullptr);
}

// Step 1 happens in AddJob, step 2 in the first frame and step 3 in the second. The job is taken
// out before its callback runs, so the callback already finds its own key gone.
TEST_F(UpdateServiceTest, ThreeStepJobEndsInSecondFrameWithCallbackAfterRemoval) {
    auto job = std::make_shared<CountJob>(3);
    int calls = 0;
    bool containedInside = true;
    int key = Add(job, [&](int k) {
        ++calls;
        containedInside = UpdateService::ContainsJob(k);
    });
    EXPECT_EQ(job->count, 1);
    Step();
    EXPECT_EQ(job->count, 2);
    EXPECT_TRUE(UpdateService::ContainsJob(key));
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(job->count, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(containedInside);
    Step();
    EXPECT_EQ(job->count, 3);
}

TEST_F(UpdateServiceTest, RemoveJobFromAnEarlierJobSkipsTheLaterOneAndItsCallback) {
    auto early = std::make_shared<CountJob>(100);
    auto later = std::make_shared<CountJob>(100);
    bool laterCallback = false;
    int earlyKey = Add(early);
    int laterKey = Add(later, [&](int) { laterCallback = true; });
    ASSERT_LT(earlyKey, laterKey);  // enumeration follows creation
    // In the first frame the earlier job removes the later one before its turn. The later job
    // keeps the single step from AddJob, so the frame must look a key up again before stepping it.
    early->onStep = [&](int n) {
        if (n == 2) {
            EXPECT_TRUE(UpdateService::RemoveJob(laterKey));
        }
    };
    Step();
    EXPECT_EQ(later->count, 1);
    EXPECT_FALSE(laterCallback);
    EXPECT_FALSE(UpdateService::RemoveJob(laterKey));
    EXPECT_FALSE(UpdateService::RemoveJob(-12345));
}

TEST_F(UpdateServiceTest, ErrorInOneJobIsLoggedAndOthersStillRun) {
    std::vector<std::string> trace;
    auto a = std::make_shared<CountJob>(10, &trace, "a");
    auto b = std::make_shared<CountJob>(10, &trace, "b");
    auto c = std::make_shared<CountJob>(10, &trace, "c");
    bool bCallback = false;
    Add(a);
    int kb = Add(b, [&](int) { bCallback = true; });
    Add(c);
    b->throwAt = 2;
    // Drops the a1, b1 and c1 recorded by the adds, leaving just the frame's own steps.
    trace.clear();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a2", "b2", "c2"}));
    // A job that throws during a frame is dropped without its callback, since it did not complete.
    EXPECT_FALSE(UpdateService::ContainsJob(kb));
    EXPECT_FALSE(bCallback);
    EXPECT_TRUE(log->Contains("boom b"));
    Step();
    EXPECT_EQ(trace.back(), "c3");
}

// During AddJob there is a caller to receive the error, so it is passed on instead of being logged
// as in a frame.
TEST_F(UpdateServiceTest, ErrorInFirstStepReachesCallerAndIsNotStored) {
    auto job = std::make_shared<CountJob>(5);
    job->throwAt = 1;
    EXPECT_THROW(UpdateService::AddJob(job), std::runtime_error);
    EXPECT_FALSE(UpdateService::ContainsJob(job->Key()));
}

TEST_F(UpdateServiceTest, SameJobAddedTwiceStepsAgainAndReplacesCallback) {
    auto job = std::make_shared<CountJob>(3);
    int first = 0, second = 0;
    int k1 = Add(job, [&](int) { ++first; });
    int k2 = Add(job, [&](int) { ++second; });
    EXPECT_EQ(k1, k2);
    // Both adds took a step, so the next frame makes the third and last one. It reports to the
    // second callback alone.
    EXPECT_EQ(job->count, 2);
    Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UpdateServiceTest, JobAddedDuringFrameTakesItsSecondStepNextFrame) {
    auto inner = std::make_shared<CountJob>(10);
    auto outer = std::make_shared<CountJob>(10);
    outer->onStep = [&](int n) {
        if (n == 2) keys.push_back(UpdateService::AddJob(inner));
    };
    Add(outer);
    Step();
    // The inner job took its first step inside AddJob; the frame in progress does not step it
    // again.
    EXPECT_EQ(inner->count, 1);
    Step();
    EXPECT_EQ(inner->count, 2);
}

// Five keys need a buffer of 8, the next power of two. Removing the jobs leaves its size alone.
TEST_F(UpdateServiceTest, KeyBufferGrowsByPowersOfTwoAndNeverShrinks) {
    std::vector<std::shared_ptr<CountJob>> jobs;
    for (int i = 0; i < 5; ++i) {
        jobs.push_back(std::make_shared<CountJob>(1000));
        Add(jobs.back());
    }
    Step();
    EXPECT_EQ(UpdateService::KeyBufferSize(), 8u);
    for (int k : keys) UpdateService::RemoveJob(k);
    Step();
    EXPECT_EQ(UpdateService::KeyBufferSize(), 8u);
}

// Capacities start at 4 and double. Above 1073741824 another doubling would overflow a 32-bit int,
// so the result is capped at 2147483591, even for a larger request.
TEST(UpdateServiceCapacity, OptimalCapacityTable) {
    struct Case {
        int count, expected;
    } cases[] = {{0, 4},
                 {4, 4},
                 {5, 8},
                 {8, 8},
                 {9, 16},
                 {1073741824, 1073741824},
                 {1073741825, 2147483591},
                 {2147483591, 2147483591},
                 {2147483647, 2147483591}};
    for (auto c : cases) EXPECT_EQ(UpdateService::GetOptimalCapacity(c.count), c.expected) << c.count;
}

TEST_F(UpdateServiceTest, DestroyedRunnerFreezesJobsUntilNextAdd) {
    auto job = std::make_shared<CountJob>(100);
    int key = Add(job);
    engine::Object::Destroy(engine::Object::Find("UpdateService"));
    Step();  // destroyed at the end of this frame
    // Read after the frame in which the runner goes, because the job may still have been stepped
    // in it.
    int frozen = job->count;
    Step(3);
    EXPECT_EQ(job->count, frozen);
    EXPECT_TRUE(UpdateService::ContainsJob(key));
    // Adding any job brings back a runner, which then resumes the stored one as well.
    Add(std::make_shared<CountJob>(100));
    Step();
    EXPECT_EQ(job->count, frozen + 1);
}

TEST_F(UpdateServiceTest, SecondRunnerComponentRemovesOnlyItself) {
    auto job = std::make_shared<CountJob>(100);
    Add(job);
    engine::Object* other = engine::Object::Create("Other");
    other->AddComponent<UpdateService>();
    Step();
    EXPECT_EQ(other->GetComponent<UpdateService>(), nullptr);
    EXPECT_NE(engine::Object::Find("Other"), nullptr);
    // One step from the add and one from the frame; a second active runner would have made it 3.
    EXPECT_EQ(job->count, 2);  // advanced once, not twice
}

}  // namespace
