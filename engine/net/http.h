#pragma once
// The HTTP client (libcurl): blocking requests, and asynchronous ones that run on a worker
// thread each. Only http and https addresses are allowed; an empty address fails at once.
#include <functional>

#include "engine/net/http_request.h"

namespace engine {

// Where the completion of an asynchronous request runs.
enum class HttpCompletion {
    MainThread,  // posted with MainThread::Post, runs at the start of a later frame
    Worker,      // called on the worker thread as soon as the request ends
};

class Http {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    // Sends the request and waits for its end (time-outs included). Any thread.
    static HttpResponse Send(const HttpRequest& request);
    static HttpResponse Get(const std::string& url, double timeoutSeconds = 30);
    static HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                             double timeoutSeconds = 30);
    static HttpResponse Put(const std::string& url, const std::string& body, const std::string& contentType,
                            double timeoutSeconds = 30);

    // Sends on a new worker thread; `done` (may be empty) runs exactly once with the answer.
    static void SendAsync(HttpRequest request, Callback done,
                          HttpCompletion where = HttpCompletion::MainThread);

    // Aborts every running transfer (their completions still run, with an error).
    static void CancelAll();
    // Waits until every worker has ended. Called at process exit too.
    static void WaitAll();
    // Workers not yet ended.
    static int RunningCount();
};

}  // namespace engine
