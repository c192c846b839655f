/*
 * Builds the line prefix in one place and passes the finished text to the engine log at the chosen
 * level, testing Enable on each call so that a disabled printer does not even build the string.
 */
#include "foundation/util/log_class_printer.h"

#include "engine/core/log.h"

namespace Orbisk::Util {

LogClassPrinter::LogClassPrinter(std::string className, std::string_view colorHex)
    : ClassName(std::move(className)),
      ColorHex(!colorHex.empty() && colorHex.front() == '#' ? std::string(colorHex)
                                                            : "#" + std::string(colorHex)) {}

std::string LogClassPrinter::Line(std::string_view funcName, std::string_view log) const {
    std::string line = "[Orbisk.";
    line += ClassName;
    line += '.';
    line += funcName;
    line += "] ";
    line += log;
    return line;
}

void LogClassPrinter::Log(std::string_view funcName, std::string_view log) const {
    if (Enable) engine::Log::Info(Line(funcName, log));
}

void LogClassPrinter::Warning(std::string_view funcName, std::string_view log) const {
    if (Enable) engine::Log::Warning(Line(funcName, log));
}

void LogClassPrinter::Error(std::string_view funcName, std::string_view log) const {
    if (Enable) engine::Log::Error(Line(funcName, log));
}

// The map lookup creates an empty slot for a new name, which is then filled. The unique_ptr keeps
// the handed-out address stable while the map grows.
FuncLogPrinter* LogClassPrinter::GetFuncPrinter(const std::string& funcName) {
    auto& slot = funcPrinters_[funcName];
    if (!slot) slot = std::make_unique<FuncLogPrinter>(this, funcName);
    return slot.get();
}

}  // namespace Orbisk::Util
