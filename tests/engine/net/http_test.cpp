/*
 * Runs the HTTP client against a small server inside the test process and checks replies, errors,
 * time-outs and the thread on which completions run. SetUp registers the routes, then starts the
 * server, and the tests build their addresses from the base it returns. Synchronous calls hand
 * back a response to inspect. Asynchronous ones report through a callback that captures locals by
 * reference, so those tests call WaitAll before the locals leave scope. The /slow route keeps its
 * request open until ReleaseSlow, which lets a test order events without sleeping.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/main_thread.h"
#include "support/headless_world.h"
#include "support/local_http_server.h"

namespace {

using engine::Http;
using engine::HttpCompletion;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::LocalHttpServer;

class HttpTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        auto& s = server.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("KR\n", "text/plain");
        });
        // Packs method, content type and body into one string, so a single comparison checks all
        // three parts of a request.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        };
        s.Get("/echo", echo);
        s.Put("/echo", echo);
        s.Post("/echo", echo);
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"code\":500}", "application/json");
        });
        // Blocks the server's handler until ReleaseSlow. Each test that asks for this route has to
        // release it itself.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
        // 65536 bytes, 64 times the 1024 byte limit that the failure test puts on its answer.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        base = server.Start();
    }
    void TearDown() override {
        // The world goes last, after the server has stopped and the remaining requests have ended,
        // so none is still running while it is torn down.
        server.Stop();
        Http::WaitAll();
        HeadlessWorld::TearDown();
    }

    LocalHttpServer server;
    std::string base;
};

TEST_F(HttpTest, GetReadsStatusBodyAndHeaders) {
    HttpResponse r = Http::Get(base + "/text");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "KR\n");
    // The server sent X-Answer. Asking in lower case checks that header lookup ignores case.
    EXPECT_EQ(r.Header("x-answer"), "42");
    EXPECT_EQ(r.error, "");
}

TEST_F(HttpTest, MethodsSendTheirBodyAndContentType) {
    struct Case {
        const char* method;
        std::string expected;
    } cases[] = {
        {"PUT", "PUT|application/json|{\"a\":1}"},
        {"POST", "POST|application/json|{\"a\":1}"},
    };
    for (const auto& c : cases) {
        HttpResponse r = std::string(c.method) == "PUT"
                             ? Http::Put(base + "/echo", "{\"a\":1}", "application/json")
                             : Http::Post(base + "/echo", "{\"a\":1}", "application/json");
        EXPECT_TRUE(r.ok()) << c.method << " " << r.error;
        EXPECT_EQ(r.body, c.expected) << c.method;
    }
    // A GET with a header set by hand and no body: the echo ends in its second bar because the
    // third part is empty.
    HttpRequest get;
    get.url = base + "/echo";
    get.headers.emplace_back("Content-Type", "text/plain");
    EXPECT_EQ(Http::Send(get).body, "GET|text/plain|");
}

TEST_F(HttpTest, FailuresAreReportedNotThrown) {
    struct Case {
        const char* name;
        HttpResponse response;
        long status;
        bool transportError;
    };
    // The connection succeeds but the answer has no HTTP status line, so this fails later than a
    // refused connection does.
    testing_support::RawTcpServer garbage("\x01\x02 this is not HTTP \xff\xfe\r\n\r\n");
    HttpRequest big;
    big.url = base + "/big";
    big.maxBodyBytes = 1024;
    HttpRequest refused;
    // Nothing is expected to listen on port 1, so the connection itself fails.
    refused.url = "http://127.0.0.1:1/";
    // The requests run while this table is built; the loop below only inspects the results. Status
    // 0 stands for no usable HTTP answer.
    Case cases[] = {
        {"http error status", Http::Get(base + "/missing"), 404, false},
        {"server error on post", Http::Post(base + "/fail", "{}", "application/json"), 500, false},
        {"empty address", Http::Get(""), 0, true},
        {"not http", Http::Get("file:///etc/passwd"), 0, true},
        {"refused", Http::Send(refused), 0, true},
        {"garbage answer", Http::Get(garbage.BaseUrl() + "/"), 0, true},
        {"answer too long", Http::Send(big), 0, true},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.response.ok()) << c.name;
        EXPECT_EQ(c.response.status, c.status) << c.name;
        // The error text is filled exactly when the transport failed. A 404 is not ok but has an
        // empty error, while the answer over its size limit loses its 200 and reports status 0
        // with an error.
        EXPECT_EQ(!c.response.error.empty(), c.transportError) << c.name << ": " << c.response.error;
        EXPECT_FALSE(c.response.timedOut) << c.name;
    }
    EXPECT_EQ(Http::Get("").error, "No address configured");
}

TEST_F(HttpTest, SlowAnswerEndsWithTimeOut) {
    HttpResponse r = Http::Get(base + "/slow", 0.3);
    // Released only after the client gave up at 0.3 s, so "late" cannot have reached the response.
    server.ReleaseSlow();
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpTest, AsyncCompletionIsPostedToTheMainThread) {
    int calls = 0;
    bool onMain = false;
    HttpResponse got;
    HttpRequest req;
    req.url = base + "/text";
    Http::SendAsync(req, [&](const HttpResponse& r) {
        ++calls;
        onMain = engine::MainThread::IsMainThread();
        got = r;
    });
    // The transfer is over when this returns, but its completion is still queued. Waiting alone
    // does not deliver it; a frame has to follow.
    Http::WaitAll();
    EXPECT_EQ(calls, 0);  // not before the frame drains the queue
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(got.body, "KR\n");
    // Further frames show that the completion left the queue once it had run.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, WorkerCompletionRunsOnTheWorkerOnce) {
    std::atomic<int> calls{0};
    // Starts as true, so reading false at the end proves that the callback wrote it.
    std::atomic<bool> onMain{true};
    HttpRequest req;
    req.url = base + "/missing";
    Http::SendAsync(
        req,
        [&](const HttpResponse& r) {
            onMain = engine::MainThread::IsMainThread();
            // Counts only a 404, so one call at the end confirms both the status and the single
            // run.
            if (r.status == 404) ++calls;
        },
        HttpCompletion::Worker);
    Http::WaitAll();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_FALSE(onMain.load());
    EXPECT_EQ(Http::RunningCount(), 0);
}

TEST_F(HttpTest, CancelAllEndsAHungRequestWithAnError) {
    std::atomic<int> calls{0};
    std::string error;
    HttpRequest req;
    req.url = base + "/slow";
    // Far longer than the test should take, so the time limit is not what ends the request.
    req.timeoutSeconds = 60;
    Http::SendAsync(
        req,
        [&](const HttpResponse& r) {
            // Written before the counter and read by the test only after WaitAll, which is why a
            // plain string is enough here.
            error = r.error;
            ++calls;
        },
        HttpCompletion::Worker);
    Http::CancelAll();
    Http::WaitAll();
    // The handler is let go only after WaitAll has returned, so the request must have ended by
    // cancelling and not by an answer.
    server.ReleaseSlow();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(error, "Request cancelled");
}

TEST_F(HttpTest, WorkerCompletionsThatWaitForAllDoNotWaitForEachOther) {
    // Both completions run at the same time and each asks to wait for every request.
    std::mutex m;
    std::condition_variable cv;
    int arrived = 0;
    std::atomic<int> finished{0};
    auto completion = [&](const HttpResponse&) {
        {
            // The inner scope gives up the lock before WaitAll. The other completion needs the
            // mutex to return from its own wait, so holding it longer would keep that one blocked.
            std::unique_lock<std::mutex> lock(m);
            ++arrived;
            cv.notify_all();
            cv.wait(lock, [&] { return arrived == 2; });
        }
        // Both requests are still inside their completions here. If WaitAll counted them, each
        // would wait for the other without end.
        Http::WaitAll();
        ++finished;
    };
    HttpRequest req;
    req.url = base + "/text";
    Http::SendAsync(req, completion, HttpCompletion::Worker);
    Http::SendAsync(req, completion, HttpCompletion::Worker);
    // Called from the test's own thread, this does wait for both completions, so finished has
    // reached 2 when it returns.
    Http::WaitAll();
    EXPECT_EQ(finished.load(), 2);
    EXPECT_EQ(Http::RunningCount(), 0);
}

TEST_F(HttpTest, WaitAllFromAWorkerStillWaitsForTheOtherRequests) {
    std::atomic<bool> slowDone{false}, sawSlowDone{false}, fastStarted{false};
    HttpRequest slow;
    slow.url = base + "/slow";
    Http::SendAsync(
        slow, [&](const HttpResponse&) { slowDone = true; }, HttpCompletion::Worker);
    HttpRequest fast;
    fast.url = base + "/text";
    Http::SendAsync(
        fast,
        [&](const HttpResponse&) {
            fastStarted = true;
            Http::WaitAll();
            sawSlowDone = slowDone.load();
        },
        HttpCompletion::Worker);
    while (!fastStarted) std::this_thread::yield();
    // The slow answer is held until the fast completion has started. From there only the WaitAll
    // inside that completion makes its read of slowDone come after the slow request.
    server.ReleaseSlow();
    Http::WaitAll();
    EXPECT_TRUE(sawSlowDone.load());
}

TEST(HttpTimeoutTest, NonPositiveTimeOutsTakeTheDefault) {
    // Zero and below mean "use the default". -0.0 compares equal to 0 and so takes 30, while a
    // small positive value such as 0.3 is kept.
    struct Case {
        double given, expected;
    } cases[] = {{0, 30}, {-1, 30}, {-0.0, 30}, {0.3, 0.3}, {120, 120}};
    for (const Case& c : cases)
        EXPECT_EQ(HttpRequest::EffectiveTimeout(c.given, HttpRequest::kDefaultTimeoutSeconds), c.expected)
            << c.given;
    // The caller passes the default in, so the same rule yields 10 for the connect time-out.
    EXPECT_EQ(HttpRequest::EffectiveTimeout(0, HttpRequest::kDefaultConnectTimeoutSeconds), 10);
}

}  // namespace
