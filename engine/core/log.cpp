#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

#include "engine/core/main_thread.h"
#include "engine/core/reset_registry.h"

namespace engine {

namespace {
struct SinkEntry {
    ListenerToken token;
    std::shared_ptr<LogSink> sink;
};
struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    std::atomic<int> filter{static_cast<int>(LogLevel::Info)};
    ListenerToken lastToken = 0;
    Event<const LogLine&> listeners;  // main thread only
};
LogState& State() {
    static LogState* s = new LogState();  // never destroyed: logging may happen during exit
    return *s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "?";
}

void StderrSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.message.c_str());
}

struct FileSink::Data {
    std::mutex mutex;
    std::ofstream out;
};

FileSink::FileSink(std::string path, LogLevel minLevel)
    : d_(std::make_unique<Data>()), path_(std::move(path)), minLevel_(minLevel) {}
FileSink::~FileSink() = default;

void FileSink::Write(const LogLine& line) {
    if (line.level < minLevel_) return;
    std::lock_guard<std::mutex> lock(d_->mutex);
    if (!d_->out.is_open()) d_->out.open(path_, std::ios::app);
    if (!d_->out) return;
    d_->out << "[" << LogLevelName(line.level) << "] " << line.message << "\n";
    if (!line.stack.empty()) d_->out << line.stack << "\n";
    d_->out.flush();
}

void CaptureSink::Write(const LogLine& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
}
std::vector<LogLine> CaptureSink::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}
std::vector<std::string> CaptureSink::Messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.message);
    return out;
}
std::vector<std::string> CaptureSink::Messages(LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.message);
    return out;
}
bool CaptureSink::Contains(const std::string& message) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.message == message; });
}
void CaptureSink::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

void Log::Info(const std::string& m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(const std::string& m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(const std::string& m) {
    Write(LogLevel::Error, m);
}
void Log::Exception(const std::string& m) {
    Write(LogLevel::Exception, m);
}

void Log::Write(LogLevel level, const std::string& message, const std::string& stack) {
    LogState& s = State();
    if (static_cast<int>(level) < s.filter.load()) return;
    LogLine line{level, message, stack, MainThread::IsMainThread()};
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        sinks = s.sinks;
    }
    for (auto& e : sinks) e.sink->Write(line);
    if (MainThread::IsMainThread()) {
        s.listeners.Invoke(line);
    } else {
        MainThread::Post([line] { State().listeners.Invoke(line); });
    }
}

void Log::SetFilter(LogLevel minLevel) {
    State().filter = static_cast<int>(minLevel);
}
LogLevel Log::Filter() {
    return static_cast<LogLevel>(State().filter.load());
}

ListenerToken Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    ListenerToken t = ++s.lastToken;
    s.sinks.push_back({t, std::move(sink)});
    return t;
}

void Log::RemoveSink(ListenerToken token) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(std::remove_if(s.sinks.begin(), s.sinks.end(), [&](auto& e) { return e.token == token; }),
                  s.sinks.end());
}

void Log::Reset() {
    LogState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.sinks.clear();
    }
    s.listeners.Clear();
    s.filter = static_cast<int>(LogLevel::Info);
}

ListenerToken Log::AddListener(std::function<void(const LogLine&)> fn) {
    return State().listeners.Add(std::move(fn));
}
void Log::RemoveListener(ListenerToken token) {
    State().listeners.Remove(token);
}

namespace {
const RegisteredReset kReset{"engine::Log", &Log::Reset};
}  // namespace

}  // namespace engine
