#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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

struct Transfer {
    HttpResponse* response;
    size_t maxBody;
    bool tooLong = false;
    uint64_t generation;
};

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

long Millis(double seconds) {
    return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5);
}

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

struct Registry {
    std::mutex mutex;
    std::vector<Worker> workers;
    ~Registry() {
        Http::CancelAll();
        Http::WaitAll();
    }
};

Registry& Workers() {
    static Registry r;
    return r;
}

}  // namespace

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
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const std::string& method = request.method;
    if (method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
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
        if (transfer.tooLong)
            response.error = "Answer longer than " + std::to_string(request.maxBodyBytes) + " bytes";
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            response.error = "Request cancelled";
        else
            response.error = curl_easy_strerror(rc);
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
    auto flag = std::make_shared<std::atomic<bool>>(false);
    uint64_t generation = cancelGeneration.load();  // a CancelAll after this call aborts it
    std::thread t([request = std::move(request), done = std::move(done), where, flag, generation]() mutable {
        HttpResponse response = Perform(request, generation);
        if (done) {
            if (where == HttpCompletion::Worker) {
                done(response);
            } else {
                MainThread::Post(
                    [done = std::move(done), response = std::move(response)] { done(response); });
            }
        }
        flag->store(true);
    });
    Registry& reg = Workers();
    std::vector<Worker> finished;
    {
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = std::stable_partition(reg.workers.begin(), reg.workers.end(),
                                        [](const Worker& w) { return !w.done->load(); });
        std::move(it, reg.workers.end(), std::back_inserter(finished));
        reg.workers.erase(it, reg.workers.end());
        reg.workers.push_back({std::move(t), flag});
    }
    for (auto& w : finished) w.thread.join();
}

void Http::CancelAll() {
    cancelGeneration.fetch_add(1);
}

void Http::WaitAll() {
    Registry& reg = Workers();
    for (;;) {
        std::vector<Worker> all;
        {
            std::lock_guard<std::mutex> lock(reg.mutex);
            auto self = std::find_if(reg.workers.begin(), reg.workers.end(), [](const Worker& w) {
                return w.thread.get_id() == std::this_thread::get_id();
            });
            if (self != reg.workers.end()) {
                // Called from a worker's own completion: wait for the others only.
                Worker mine = std::move(*self);
                reg.workers.erase(self);
                all = std::move(reg.workers);
                reg.workers.clear();
                reg.workers.push_back(std::move(mine));
            } else {
                all = std::move(reg.workers);
                reg.workers.clear();
            }
        }
        if (all.empty()) return;
        for (auto& w : all) w.thread.join();
    }
}

int Http::RunningCount() {
    Registry& reg = Workers();
    std::lock_guard<std::mutex> lock(reg.mutex);
    int n = 0;
    for (const auto& w : reg.workers) n += w.done->load() ? 0 : 1;
    return n;
}

}  // namespace engine
