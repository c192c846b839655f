/*
 * Runs HTTP transfers through libcurl, either on the calling thread or on a thread started for the
 * request. Both ways end in Perform, which checks the address, sets up a curl handle, lets the
 * callbacks fill an HttpResponse and turns a curl failure into error text. Cancelling uses a
 * shared generation counter: a transfer remembers the number it was started under and aborts once
 * the counter has moved on. Asynchronous workers sit in one registry guarded by a mutex, so that
 * finished threads can be joined later and WaitAll works from inside a completion too.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/main_thread.h"

namespace engine {

std::string HttpResponse::Header(const std::string& name) const {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string want = lower(name);
    for (const auto& [k, v] : headers)
        if (lower(k) == want) return v;
    return "";
}

namespace {

// Raised by CancelAll and never lowered. A request made after a cancel takes the new number, so
// the cancel stops earlier transfers and leaves later ones alone.
std::atomic<uint64_t> cancelGeneration{0};

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool AllowedScheme(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

// What the curl callbacks share with Perform through their user pointer. It lives on Perform's
// stack, which is enough because curl_easy_perform blocks until the transfer is over.
struct Transfer {
    HttpResponse* response;
    size_t maxBody;
    bool tooLong = false;
    uint64_t generation;
};

// Tests the limit before appending, so the body never grows past maxBody: with a limit of 10 and 8
// bytes held, 2 more fit but 3 more fail.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->response->body.size() + n > t->maxBody) {
        t->tooLong = true;
        return 0;  // makes curl fail the transfer
    }
    t->response->body.append(data, n);
    return n;
}

// curl passes one header line per call without a terminating zero, hence the copy by length.
// Returning anything but n would fail the transfer, so lines without a colon, such as the blank
// last one, are skipped by returning n.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        t->response->headers.clear();  // a new status line (redirect or 100-continue)
        return n;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) return n;
    auto trim = [](std::string s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        size_t e = s.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    t->response->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return cancelGeneration.load() != t->generation ? 1 : 0;
}

// Adding 0.5 before the cast rounds to the nearest millisecond: 0.0126 s becomes 13.1 and then 13,
// where the cast alone would give 12.
long Millis(double seconds) {
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

// One asynchronous request's thread. `done` is set once its completion has returned; `waiting`
// while its completion is inside WaitAll (it has ended its transfer and only waits for others).
struct WorkerState {
    // Both flags are read and written under Registry::mutex, so a thread waiting on `changed`
    // cannot miss a change.
    bool done = false;
    bool waiting = false;
};

struct Worker {
    std::thread thread;
    std::shared_ptr<WorkerState> state;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Worker> workers;                        // not yet joined
    std::vector<std::shared_ptr<WorkerState>> running;  // not yet done
    // Cancelling first keeps process exit from waiting out long time-outs. The threads must be
    // joined before `workers` goes, since destroying a joinable std::thread terminates the
    // process.
    ~Registry() {
        Http::CancelAll();
        Http::WaitAll();
    }
};

Registry& Workers() {
    static Registry r;
    return r;
}

// The state of the worker running on this thread, if any.
thread_local WorkerState* tCurrentWorker = nullptr;

}  // namespace

double HttpRequest::EffectiveTimeout(double seconds, double fallback) {
    return seconds > 0 ? seconds : fallback;
}

// Takes the generation from the caller instead of reading it here, so that an asynchronous request
// cancelled before its thread got going still aborts.
static HttpResponse Perform(const HttpRequest& request, uint64_t generation) {
    HttpResponse response;
    if (request.url.empty()) {
        response.error = "No address configured";
        return response;
    }
    if (!AllowedScheme(request.url)) {
        response.error = "Only http and https addresses are allowed";
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Cannot create an HTTP transfer";
        return response;
    }
    Transfer transfer{&response, request.maxBodyBytes, false, generation};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A time-out of 0 or less would mean no limit to curl: such values take the defaults.
    curl_easy_setopt(
        curl, CURLOPT_TIMEOUT_MS,
        Millis(HttpRequest::EffectiveTimeout(request.timeoutSeconds, HttpRequest::kDefaultTimeoutSeconds)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     Millis(HttpRequest::EffectiveTimeout(request.connectTimeoutSeconds,
                                                          HttpRequest::kDefaultConnectTimeoutSeconds)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl does not call the progress callback by default; without this line CancelAll could not
    // stop a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = request.method;
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        // curl keeps this pointer without copying the data, so the request must outlive the
        // perform call. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    curl_slist* headers = nullptr;
    for (const auto& [k, v] : request.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for bodies
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        // Tested first because curl reports the write refused by OnBody only as a general write
        // error.
        if (transfer.tooLong)
            response.error = "Answer longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            response.error = "Request cancelled";
        else
            response.error = curl_easy_strerror(rc);
        // A failure can come after part of the answer has arrived; clearing status and body keeps
        // that part from passing for a whole one. Headers already received stay.
        response.status = 0;
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

HttpResponse Http::Send(const HttpRequest& request) {
    return Perform(request, cancelGeneration.load());
}

HttpResponse Http::Get(const std::string& url, double timeoutSeconds) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeoutSeconds;
    return Send(r);
}

HttpResponse Http::Post(const std::string& url, const std::string& body, const std::string& contentType,
                        double timeoutSeconds) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.headers.emplace_back("Content-Type", contentType);
    r.timeoutSeconds = timeoutSeconds;
    return Send(r);
}

HttpResponse Http::Put(const std::string& url, const std::string& body, const std::string& contentType,
                       double timeoutSeconds) {
    HttpRequest r;
    r.method = "PUT";
    r.url = url;
    r.body = body;
    r.headers.emplace_back("Content-Type", contentType);
    r.timeoutSeconds = timeoutSeconds;
    return Send(r);
}

void Http::SendAsync(HttpRequest request, Callback done, HttpCompletion where) {
    auto state = std::make_shared<WorkerState>();
    uint64_t generation = cancelGeneration.load();  // a CancelAll after this call aborts it
    Registry& reg = Workers();
    std::vector<Worker> finished;
    {
        // Held while the thread starts, so the worker is registered before it can finish.
        std::lock_guard<std::mutex> lock(reg.mutex);
        std::thread t(
            [request = std::move(request), done = std::move(done), where, state, generation]() mutable {
                tCurrentWorker = state.get();
                HttpResponse response = Perform(request, generation);
                if (done) {
                    if (where == HttpCompletion::Worker) {
                        done(response);
                    } else {
                        // The worker counts as done once the completion is posted, so WaitAll
                        // returning does not mean that a main-thread completion has run.
                        MainThread::Post(
                            [done = std::move(done), response = std::move(response)] { done(response); });
                    }
                }
                tCurrentWorker = nullptr;
                Registry& r = Workers();
                std::lock_guard<std::mutex> l(r.mutex);
                state->done = true;
                r.running.erase(std::find(r.running.begin(), r.running.end(), state));
                r.changed.notify_all();
            });
        // Each new request also clears up after older ones: unfinished workers stay in front and
        // finished ones move to a local list. A completion that sends another request is not
        // itself marked done yet, so its thread never tries to join itself.
        auto it = std::stable_partition(reg.workers.begin(), reg.workers.end(),
                                        [](const Worker& w) { return !w.state->done; });
        std::move(it, reg.workers.end(), std::back_inserter(finished));
        reg.workers.erase(it, reg.workers.end());
        reg.workers.push_back({std::move(t), state});
        reg.running.push_back(state);
    }
    // Joined after the lock is released, so other callers are not held up. These threads set
    // `done` as one of their last steps, so the wait is short.
    for (auto& w : finished) w.thread.join();
}

void Http::CancelAll() {
    cancelGeneration.fetch_add(1);
}

void Http::WaitAll() {
    Registry& reg = Workers();
    if (WorkerState* self = tCurrentWorker) {
        // From a worker's own completion: never join (the other side may be waiting for this one).
        // Wait until every other worker has finished or is itself waiting here.
        std::unique_lock<std::mutex> lock(reg.mutex);
        // Announced with a notify because it may be what another waiting worker needs. If A waits
        // here and B then calls WaitAll, B sees A waiting and returns; A goes on once B has
        // finished. Without the flag the two would wait for each other forever.
        self->waiting = true;
        reg.changed.notify_all();
        reg.changed.wait(lock, [&] {
            return std::all_of(reg.running.begin(), reg.running.end(),
                               [&](const auto& w) { return w.get() == self || w->waiting; });
        });
        self->waiting = false;
        return;
    }
    // Repeats until the registry is found empty, because a completion may send new requests while
    // its thread is being joined. Joining happens without the lock, which the workers need in
    // order to finish.
    for (;;) {
        std::vector<Worker> all;
        {
            std::lock_guard<std::mutex> lock(reg.mutex);
            all = std::move(reg.workers);
            reg.workers.clear();
        }
        if (all.empty()) return;
        for (auto& w : all) w.thread.join();
    }
}

int Http::RunningCount() {
    Registry& reg = Workers();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return static_cast<int>(reg.running.size());
}

}  // namespace engine
