#include "framework/analytics/logger.h"

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/net/http.h"
#include "foundation/util/development_build.h"
#include "framework/analytics/analytics_settings.h"

namespace Orbisk::Analytics::Server {

struct Logger::Data {
    std::optional<std::string> _log;
    int _counter = 0;
    std::string _url;
};

namespace {

std::mutex gMutex;
std::function<void(int)> gSleep;

struct Threads {
    std::mutex mutex;
    std::vector<std::thread> threads;
    void JoinAll() {
        for (;;) {
            std::vector<std::thread> all;
            {
                std::lock_guard<std::mutex> lock(mutex);
                all.swap(threads);
            }
            if (all.empty()) return;
            for (auto& t : all) t.join();
        }
    }
    ~Threads() { JoinAll(); }
};

Threads& Running() {
    static Threads t;
    return t;
}

void Sleep(int ms) {
    std::function<void(int)> s;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        s = gSleep;
    }
    if (s)
        s(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Delivered(const engine::HttpResponse& r) {
    if (!r.ok()) return false;
    nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    Logger::LogRespose answer;
    if (j.contains("code") && j["code"].is_number_integer()) answer.code = j["code"].get<int>();
    if (j.contains("msg") && j["msg"].is_string()) answer.msg = j["msg"].get<std::string>();
    return answer.code == 200;
}

void SendLoop(std::shared_ptr<Logger::Data> d, std::string json) {
    double timeout = AnalyticsSettings::Get().requestTimeoutSeconds;
    int failed = 0;
    while (d->_log && failed < 3) {
        engine::HttpRequest request;
        request.method = "POST";
        request.url = d->_url;
        request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
        request.body = json;
        request.timeoutSeconds = timeout;
        if (Delivered(engine::Http::Send(request))) d->_log.reset();
        if (d->_log) {
            ++failed;
            Sleep(1000);
        }
    }
}

}  // namespace

Logger::Logger() : d_(std::make_shared<Data>()) {
    d_->_url = AnalyticsSettings::Get().serverLogUrl;
}

void Logger::SetUrl(const std::string& url) {
    d_->_url = url;
}

void Logger::Log(const Model::IaaData& data) {
    Log("{\"t_id\":\"iaa\",\"data\":" + data.ToJson() + "}");
}

void Logger::Log(const std::string& json) {
    if (Orbisk::Util::DevelopmentBuild::IsDev())
        engine::Log::Info("[Orbisk.Analytics.Server.Logger] - " + json);
    d_->_log = json;
    auto d = d_;
    std::thread t([d, json] { SendLoop(d, json); });
    Threads& r = Running();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.threads.push_back(std::move(t));
}

void Logger::SetSleepForTests(std::function<void(int)> sleep) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSleep = std::move(sleep);
}

void Logger::WaitAll() {
    Running().JoinAll();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Analytics::Server::Logger",
                                     [] { Logger::SetSleepForTests({}); }};
}  // namespace

}  // namespace Orbisk::Analytics::Server
