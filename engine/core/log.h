#pragma once
// Thread-safe logging with four levels, a level filter and pluggable sinks.
// Sinks are called on the thread that logged; listeners of `Log::OnLine` are always called on
// the main thread (lines logged elsewhere are queued to it). Error and exception lines carry
// their origin: the source location of the call and the call stack.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogLevelName(LogLevel level);

// Where a log call was written (filled by the compiler at the call).
struct LogOrigin {
    const char* file = "";
    int line = 0;
    const char* function = "";
    static constexpr LogOrigin Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                    const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stack;           // origin: source location and call stack (errors and exceptions)
    bool fromMainThread = true;  // false: written on a worker thread (listeners get it later)
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// Writes "[level] message" lines to standard error.
class StderrSink : public LogSink {
  public:
    void Write(const LogLine& line) override;
};

// Appends every line it is given to a file (the crash log); opened lazily, flushed per line.
// The file stays bounded: once it would pass `maxBytes` it becomes "<path>.1" (replacing the
// older one) and a new file starts, so at most about twice `maxBytes` are kept.
class FileSink : public LogSink {
  public:
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;
    explicit FileSink(std::string path, LogLevel minLevel = LogLevel::Error,
                      size_t maxBytes = kDefaultMaxBytes);
    ~FileSink() override;
    void Write(const LogLine& line) override;
    const std::string& path() const { return path_; }

  private:
    struct Data;
    std::unique_ptr<Data> d_;
    std::string path_;
    LogLevel minLevel_;
    size_t maxBytes_;
};

// Keeps every line in memory; for tests.
class CaptureSink : public LogSink {
  public:
    void Write(const LogLine& line) override;
    std::vector<LogLine> Lines() const;
    // Messages only, optionally of one level.
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(const std::string& message) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

class Log {
  public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message, LogOrigin where = LogOrigin::Here());
    static void Exception(const std::string& message, LogOrigin where = LogOrigin::Here());
    // An error or exception line written without a stack gets the call stack of this call.
    static void Write(LogLevel level, const std::string& message, const std::string& stack = "");
    // `value` for a log line: longer texts are cut to `maxBytes` (at a UTF-8 boundary) with a note
    // of the full size, so outside input cannot make one line of megabytes.
    static std::string Cut(const std::string& value, size_t maxBytes = 256);

    // "at FUNCTION (FILE:LINE)" followed by the call stack of the caller, one frame a line.
    static std::string Origin(LogOrigin where);
    static std::string CallStack(int skipFrames = 0);

    // Lines below the filter are dropped before they reach sinks or listeners.
    static void SetFilter(LogLevel minLevel);
    static LogLevel Filter();

    static ListenerToken AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(ListenerToken token);
    // Removes every sink and listener and resets the filter (used between tests).
    static void Reset();

    // Main-thread listeners of every line that passes the filter.
    static ListenerToken AddListener(std::function<void(const LogLine&)> fn);
    static void RemoveListener(ListenerToken token);
};

}  // namespace engine
