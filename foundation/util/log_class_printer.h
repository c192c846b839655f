#pragma once
// `LogClassPrinter`: writes framework log lines of the fixed shape "[Orbisk.<Class>.<Func>] text"
// for one class, and hands out one `FuncLogPrinter` per function name for tagged steps.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/util/func_log_printer.h"

namespace Orbisk::Util {

class LogClassPrinter {
  public:
    // `colorHex` is kept with a leading "#"; it is never written into a line.
    LogClassPrinter(std::string className, std::string_view colorHex);
    LogClassPrinter(const LogClassPrinter&) = delete;
    LogClassPrinter& operator=(const LogClassPrinter&) = delete;

    std::string ClassName;
    std::string ColorHex;
    // While false, this printer and all its function printers write nothing.
    bool Enable = true;

    // Info, warning and error lines "[Orbisk." + ClassName + "." + funcName + "] " + log.
    void Log(std::string_view funcName, std::string_view log) const;
    void Warning(std::string_view funcName, std::string_view log) const;
    void Error(std::string_view funcName, std::string_view log) const;

    // The printer for `funcName`, made on first request; it lives as long as this printer.
    FuncLogPrinter* GetFuncPrinter(const std::string& funcName);

  private:
    std::string Line(std::string_view funcName, std::string_view log) const;
    std::map<std::string, std::unique_ptr<FuncLogPrinter>> funcPrinters_;
};

}  // namespace Orbisk::Util
