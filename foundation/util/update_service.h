#pragma once
// `UpdateService`: runs step jobs once per frame for code that has no frame routines of its own.
// All state is static; the runner component lives on a kept object made on the first AddJob.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Orbisk::Util {

// A step routine: MoveNext runs it up to its next pause and returns true, or false once it ended.
// Each job object carries a key of its own, fixed when it is made and unique among live jobs.
class StepJob {
  public:
    StepJob();
    virtual ~StepJob() = default;
    virtual bool MoveNext() = 0;
    int Key() const { return key_; }

  private:
    int key_;
};

class UpdateService : public engine::Behaviour {
  public:
    using Callback = std::function<void(int)>;
    static constexpr int ArrayLimit = 2147483591;

    // Advances `job` once at once; stores it when more steps follow, else calls `callback` now.
    // Throws std::invalid_argument("UpdateService : job is null") for an empty job.
    static int AddJob(std::shared_ptr<StepJob> job, Callback callback = {});
    static bool ContainsJob(int key);
    // Removes without advancing and without the callback.
    static bool RemoveJob(int key);

    // 4 below 4, else the next power of two, capped at ArrayLimit.
    static int GetOptimalCapacity(int count);
    // Size of the reused key buffer (it only grows).
    static size_t KeyBufferSize();
    // The live runner component, or nullptr.
    static UpdateService* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    struct Entry {
        std::shared_ptr<StepJob> job;
        Callback callback;
    };
    struct State {
        std::map<int, Entry> jobs;
        std::vector<int> keys = std::vector<int>(4);
        engine::Ref<UpdateService> instance;
    };
    static State& S();
    static void UpdateJob();
    static void IterateJob(int& i, int n);
};

}  // namespace Orbisk::Util
