/*
 * Prefixes a function's log lines with its name and a stage tag, then hands them to the parent
 * class printer. The stage methods go through Tagged, while Log, Warning and Error pass the text
 * on untagged at their own level. Without a parent every call does nothing.
 */
#include "foundation/util/func_log_printer.h"

#include "foundation/util/log_class_printer.h"

namespace Orbisk::Util {

FuncLogPrinter::FuncLogPrinter(const LogClassPrinter* parent, std::string funcName)
    : FuncName(std::move(funcName)), parent_(parent) {}

void FuncLogPrinter::Tagged(const std::string& tag, std::string_view log) const {
    if (!parent_) return;
    // An empty text leaves out the separator, so Begin with no text logs just "BEGIN".
    if (log.empty())
        parent_->Log(FuncName, tag);
    else
        parent_->Log(FuncName, tag + " | " + std::string(log));
}

void FuncLogPrinter::Begin(std::string_view log) const {
    Tagged("BEGIN", log);
}
void FuncLogPrinter::End(std::string_view log) const {
    Tagged("END", log);
}
void FuncLogPrinter::Stop(std::string_view log) const {
    Tagged("STOP", log);
}
void FuncLogPrinter::Proc(std::string_view log) const {
    Tagged("PROC", log);
}
void FuncLogPrinter::Call(std::string_view callFuncName, std::string_view log) const {
    // The called name becomes part of the tag: "Load" with text "x" gives "CALL | Load | x".
    Tagged("CALL | " + std::string(callFuncName), log);
}
void FuncLogPrinter::Callback(std::string_view callFuncName, std::string_view log) const {
    Tagged("CALLBACK | " + std::string(callFuncName), log);
}

void FuncLogPrinter::Log(std::string_view log) const {
    if (parent_) parent_->Log(FuncName, log);
}
void FuncLogPrinter::Warning(std::string_view log) const {
    if (parent_) parent_->Warning(FuncName, log);
}
void FuncLogPrinter::Error(std::string_view log) const {
    if (parent_) parent_->Error(FuncName, log);
}

}  // namespace Orbisk::Util
