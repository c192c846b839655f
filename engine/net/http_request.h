#pragma once
// One HTTP request and its answer, as the HTTP client sends and receives them.
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // GET, PUT, POST (any token curl accepts)
    std::string url;             // http or https only; empty fails at once
    HttpHeaders headers;
    std::string body;
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr double kDefaultConnectTimeoutSeconds = 10;
    // A time-out of 0 or less takes the default (there is no "no limit").
    double timeoutSeconds = kDefaultTimeoutSeconds;                // whole transfer
    double connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;  // connection set-up
    size_t maxBodyBytes = 4 * 1024 * 1024;                         // longer answers fail

    // `seconds` when positive, else `fallback`.
    static double EffectiveTimeout(double seconds, double fallback);
};

struct HttpResponse {
    long status = 0;  // HTTP status, 0 when no answer came
    std::string body;
    HttpHeaders headers;
    std::string error;  // transport failure text; empty when an answer came
    bool timedOut = false;

    // An answer came and its status is 2xx.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // The first header of that name (case-insensitive), or "".
    std::string Header(const std::string& name) const;
};

}  // namespace engine
