#pragma once
// `FuncLogPrinter`: tagged step lines ("BEGIN", "END", "STOP", "PROC", "CALL | f", "CALLBACK | f")
// for one function, written through its parent `LogClassPrinter`. Without a parent it writes nothing.
#include <string>
#include <string_view>

namespace Orbisk::Util {

class LogClassPrinter;

class FuncLogPrinter {
  public:
    // `parent` is not owned and may be null.
    FuncLogPrinter(const LogClassPrinter* parent, std::string funcName);

    std::string FuncName;

    // Info lines: the tag alone for an empty text, else tag + " | " + text.
    void Begin(std::string_view log = {}) const;
    void End(std::string_view log = {}) const;
    void Stop(std::string_view log = {}) const;
    void Proc(std::string_view log = {}) const;
    void Call(std::string_view callFuncName, std::string_view log = {}) const;
    void Callback(std::string_view callFuncName, std::string_view log = {}) const;

    // Untagged lines at info, warning and error level.
    void Log(std::string_view log) const;
    void Warning(std::string_view log) const;
    void Error(std::string_view log) const;

  private:
    void Tagged(const std::string& tag, std::string_view log) const;
    const LogClassPrinter* parent_;
};

}  // namespace Orbisk::Util
