/*
 * Steps stored jobs from the frame update of one runner component. AddJob runs a job's first step
 * at once and stores it only if more steps follow, creating the runner when there is none. Each
 * pass copies the stored keys to a buffer and works through them in ascending order, so steps and
 * callbacks may add or remove jobs meanwhile; a job added during a pass waits for the next one.
 */
#include "foundation/util/update_service.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"

namespace Orbisk::Util {

namespace {
int NextJobKey() {
    static int next = 0;
    // Skips 0 so that a default int never names a job.
    if (++next == 0) ++next;
    return next;
}
}  // namespace

StepJob::StepJob() : key_(NextJobKey()) {}

UpdateService::State& UpdateService::S() {
    static State s;
    static const engine::RegisteredReset reset{"Orbisk::Util::UpdateService", [] { s = State{}; }};
    return s;
}

UpdateService* UpdateService::Instance() {
    return S().instance.get();
}

size_t UpdateService::KeyBufferSize() {
    return S().keys.size();
}

int UpdateService::GetOptimalCapacity(int count) {
    if (count < 4) return 4;
    if (count >= ArrayLimit) return ArrayLimit;
    // Held in 64 bits because doubling can pass the int range: a count of 1500000000 takes p to
    // 2147483648, which is then cut to ArrayLimit. A count of 5 gives 8.
    int64_t p = 4;
    while (p < count) p <<= 1;
    return p > ArrayLimit ? ArrayLimit : static_cast<int>(p);
}

int UpdateService::AddJob(std::shared_ptr<StepJob> job, Callback callback) {
    if (!job) throw std::invalid_argument("UpdateService : job is null");
    State& s = S();
    if (!s.instance) {
        engine::Object* go = engine::Object::Create("UpdateService");
        engine::Object::DontDestroyOnLoad(go);
        s.instance = go->AddComponent<UpdateService>();
    }
    // Read first, since the job is moved away below.
    int key = job->Key();
    if (job->MoveNext()) {
        s.jobs[key] = Entry{std::move(job), std::move(callback)};
    } else if (callback) {
        callback(key);
    }
    return key;
}

bool UpdateService::ContainsJob(int key) {
    return S().jobs.count(key) != 0;
}

bool UpdateService::RemoveJob(int key) {
    return S().jobs.erase(key) != 0;
}

void UpdateService::Awake() {
    State& s = S();
    if (s.instance && s.instance.get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    s.instance = this;
}

void UpdateService::OnDestroy() {
    // Jobs stay stored when the runner goes; the next AddJob makes a new one.
    if (S().instance.get() == this) S().instance.reset();
}

void UpdateService::Update() {
    if (S().instance.get() != this) return;
    UpdateJob();
}

void UpdateService::UpdateJob() {
    State& s = S();
    int n = static_cast<int>(s.jobs.size());
    if (n < 1) return;
    if (static_cast<size_t>(n) > s.keys.size()) s.keys.assign(static_cast<size_t>(GetOptimalCapacity(n)), 0);
    int idx = 0;
    for (const auto& kv : s.jobs) s.keys[static_cast<size_t>(idx++)] = kv.first;
    // IterateJob takes i by reference, so after a throw it still names the failed job: if the
    // second of three throws, i is 1, that job is dropped and the pass resumes at 2.
    for (int i = 0; i < n; ++i) {
        try {
            IterateJob(i, n);
            break;
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        } catch (...) {
            engine::Log::Exception("UpdateService : unknown error");
        }
        if (i < static_cast<int>(s.keys.size())) s.jobs.erase(s.keys[static_cast<size_t>(i)]);
    }
}

// Advances the jobs from index i on; on an error `i` names the job whose turn it was.
void UpdateService::IterateJob(int& i, int n) {
    State& s = S();
    for (; i < n; ++i) {
        int key = s.keys[static_cast<size_t>(i)];
        auto it = s.jobs.find(key);
        if (it == s.jobs.end()) continue;
        // Holds the job while it runs, in case a callback replaces its entry.
        std::shared_ptr<StepJob> job = it->second.job;
        if (job->MoveNext()) continue;
        // Looked up again because the step itself may have removed the entry, which would leave
        // the iterator dangling.
        it = s.jobs.find(key);
        Callback cb;
        if (it != s.jobs.end()) {
            cb = std::move(it->second.callback);
            // Erased before the callback runs, so inside it ContainsJob(key) is false and the same
            // job can be added again.
            s.jobs.erase(it);
        }
        if (cb) cb(key);
    }
}

}  // namespace Orbisk::Util
