/*
 * Builds a line for each log call that passes the filter, hands it to the sinks on the calling
 * thread and then to the listeners on the main thread. Lines from other threads reach listeners
 * through MainThread::Post, so they arrive only when the queue is drained. Sinks, listeners and
 * filter live in one process-wide state. Sinks can be called from several threads at once, which
 * is why the file and capture sinks carry their own mutex.
 */
#include "engine/core/log.h"

#include <execinfo.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/main_thread.h"
#include "engine/core/reset_registry.h"

namespace engine {

namespace {
struct SinkEntry {
    ListenerToken token;
    std::shared_ptr<LogSink> sink;
};
// The mutex guards `sinks` and `lastToken`; the filter is atomic so that a dropped line costs no
// lock. Listeners number their own tokens, so a sink and a listener can hold equal ones: give each
// token back to the matching remove method.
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

// Leaves out the stack, which FileSink does write.
void StderrSink::Write(const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.message.c_str());
}

struct FileSink::Data {
    std::mutex mutex;
    std::ofstream out;
    size_t size = 0;
};

FileSink::FileSink(std::string path, LogLevel minLevel, size_t maxBytes)
    : d_(std::make_unique<Data>()), path_(std::move(path)), minLevel_(minLevel), maxBytes_(maxBytes) {}
FileSink::~FileSink() = default;

void FileSink::Write(const LogLine& line) {
    if (line.level < minLevel_) return;
    std::string text = "[" + std::string(LogLevelName(line.level)) + "] " + line.message + "\n";
    if (!line.stack.empty()) text += line.stack + "\n";
    std::lock_guard<std::mutex> lock(d_->mutex);
    if (!d_->out.is_open()) {
        d_->out.open(path_, std::ios::app | std::ios::binary);
        // Moves to the end so that tellp gives the size of what earlier runs left in the file; a
        // failed tellp gives -1 and counts as 0.
        d_->out.seekp(0, std::ios::end);
        auto at = d_->out.tellp();
        d_->size = at > 0 ? static_cast<size_t>(at) : 0;
    }
    // With a limit of 1000 and 950 bytes in the file, a text of 100 would make 1050, so the file
    // is rotated first. An empty file is never rotated, however long the line.
    if (d_->size > 0 && d_->size + text.size() > maxBytes_) {
        d_->out.close();
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        d_->out.clear();
        d_->out.open(path_, std::ios::trunc | std::ios::binary);
        d_->size = 0;
    }
    // When the file could not be opened the line is dropped, and the next Write tries to open it
    // again.
    if (!d_->out) return;
    // The 64 bytes leave room for the size note and newline: under a limit of 1000, a text of 5000
    // bytes keeps at most 936 and ends up at 953.
    if (text.size() > maxBytes_) text = Log::Cut(text, maxBytes_ > 64 ? maxBytes_ - 64 : maxBytes_) + "\n";
    d_->out << text;
    d_->out.flush();
    d_->size += text.size();
}

void CaptureSink::Write(const LogLine& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
}
// Returns a copy, so the caller can read it while other threads go on logging.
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
// Compares whole messages, not parts of them.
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
void Log::Error(const std::string& m, LogOrigin where) {
    // Write tests the filter again, but checking here spares a dropped line the cost of collecting
    // a call stack.
    if (static_cast<int>(LogLevel::Error) < State().filter.load()) return;
    Write(LogLevel::Error, m, Origin(where));
}
void Log::Exception(const std::string& m, LogOrigin where) {
    if (static_cast<int>(LogLevel::Exception) < State().filter.load()) return;
    Write(LogLevel::Exception, m, Origin(where));
}

// Captures at most 24 frames, the skipped ones included. With `skipFrames` 0 the first line is the
// direct caller.
std::string Log::CallStack(int skipFrames) {
    constexpr int kMaxFrames = 24;
    void* frames[kMaxFrames];
    int n = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, n);
    std::string out;
    // Frame 0 is this function.
    for (int i = 1 + std::max(0, skipFrames); i < n; ++i) {
        if (!out.empty()) out += "\n";
        out += "  ";
        out += symbols ? symbols[i] : "?";
    }
    // backtrace_symbols returns one block for all the texts, so a single free releases them; it
    // may also be null, in which case each frame shows as "?".
    std::free(symbols);
    return out;
}

std::string Log::Origin(LogOrigin where) {
    std::string out =
        std::string("at ") + where.function + " (" + where.file + ":" + std::to_string(where.line) + ")";
    // Frames 0 to 2 are CallStack, Origin and Error or Exception, so the output starts at frame 3,
    // the code that logged. Calling Origin through another layer shifts this.
    std::string stack = CallStack(2);  // not this function nor the log call
    if (!stack.empty()) out += "\n" + stack;
    return out;
}

void Log::Write(LogLevel level, const std::string& message, const std::string& stack) {
    LogState& s = State();
    if (static_cast<int>(level) < s.filter.load()) return;
    const bool error = level == LogLevel::Error || level == LogLevel::Exception;
    LogLine line{level, message, stack.empty() && error ? CallStack(1) : stack, MainThread::IsMainThread()};
    // The list is copied under the lock and the sinks run outside it, so a sink may add or remove
    // sinks without deadlock. The copied pointers keep a sink alive if it is removed meanwhile,
    // and it can still receive this line.
    std::vector<SinkEntry> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        sinks = s.sinks;
    }
    for (auto& e : sinks) e.sink->Write(line);
    if (MainThread::IsMainThread()) {
        s.listeners.Invoke(line);
    } else {
        // The line is captured by value because the task runs after this call has returned.
        MainThread::Post([line] { State().listeners.Invoke(line); });
    }
}

// The byte at `n` is the first one dropped; while it continues a character, the cut moves back.
// For "aéb" (4 bytes) and a limit of 2, byte 2 is the second half of "é", so the result is "a...
// (4 bytes)". The note comes on top of `maxBytes`.
std::string Log::Cut(const std::string& value, size_t maxBytes) {
    if (value.size() <= maxBytes) return value;
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;  // not inside a character
    return value.substr(0, n) + "... (" + std::to_string(value.size()) + " bytes)";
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

// Call it on the main thread, since the listeners have no lock. `lastToken` keeps counting, so an
// old sink token cannot match a sink added later.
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
