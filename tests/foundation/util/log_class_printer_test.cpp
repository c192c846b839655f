/*
 * Pins the exact text and severity that the step loggers write, by running them and reading back
 * the log captured by the headless world. A class printer hands out one printer per function name,
 * and lines from either of them carry the same "[Orbisk.Class.Func]" tag. Calls through the child
 * printer depend on its owner, both for the class name and for the Enable switch.
 */
#include "foundation/util/log_class_printer.h"

#include <gtest/gtest.h>

#include "support/headless_world.h"

namespace {

using engine::LogLevel;
using Orbisk::Util::FuncLogPrinter;
using Orbisk::Util::LogClassPrinter;

class LogPrinterTest : public testing_support::HeadlessWorld {
  protected:
    // Reduces the captured lines to level and message pairs, so one comparison checks text,
    // severity and order together.
    std::vector<std::pair<LogLevel, std::string>> Lines() {
        std::vector<std::pair<LogLevel, std::string>> out;
        for (const auto& l : log->Lines()) out.emplace_back(l.level, l.message);
        return out;
    }
};

TEST_F(LogPrinterTest, TaggedStepsLetterForLetter) {
    LogClassPrinter printer("UMPHelper", "9932cc");
    FuncLogPrinter* f = printer.GetFuncPrinter("RunUMPProc");
    f->Begin();
    f->Call("Init");
    f->Call("Init", "done");
    f->Begin("x");
    // Only an empty detail is dropped. Two spaces count as text, so the line ends in the separator
    // plus both spaces.
    f->End("  ");
    f->Stop();
    f->Proc("step 2");
    f->Callback("OnConsent", "");
    // An empty name keeps its separator, giving "CALLBACK | ", while the empty second argument
    // adds nothing.
    f->Callback("", "");
    f->Log("plain");
    f->Warning("careful");
    f->Error("broken");
    printer.Log("Direct", "");
    using V = std::vector<std::pair<LogLevel, std::string>>;
    EXPECT_EQ(Lines(), (V{
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] BEGIN"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] CALL | Init"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] CALL | Init | done"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] BEGIN | x"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] END |   "},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] STOP"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] PROC | step 2"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] CALLBACK | OnConsent"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] CALLBACK | "},
                           {LogLevel::Info, "[Orbisk.UMPHelper.RunUMPProc] plain"},
                           {LogLevel::Warning, "[Orbisk.UMPHelper.RunUMPProc] careful"},
                           {LogLevel::Error, "[Orbisk.UMPHelper.RunUMPProc] broken"},
                           {LogLevel::Info, "[Orbisk.UMPHelper.Direct] "},
                       }));
}

TEST_F(LogPrinterTest, EnableSilencesEveryLevelAndResumesAtOnce) {
    LogClassPrinter printer("AdManager", "#9932cc");
    FuncLogPrinter* f = printer.GetFuncPrinter("Init");
    // Switched off after f was obtained, so the silence below shows that the child reads its
    // owner's flag at the time of the call.
    printer.Enable = false;
    f->Begin();
    f->Error("e");
    printer.Error("Init", "e");
    printer.Warning("Init", "w");
    EXPECT_TRUE(log->Lines().empty());
    printer.Enable = true;
    f->End();
    EXPECT_EQ(log->Messages(), std::vector<std::string>{"[Orbisk.AdManager.Init] END"});
}

TEST_F(LogPrinterTest, ColourIsStoredWithHashAndNeverWritten) {
    // The hash sign is added only where it is missing, so both spellings end up equal.
    LogClassPrinter a("A", "9932cc"), b("A", "#9932cc");
    EXPECT_EQ(a.ColorHex, "#9932cc");
    EXPECT_EQ(b.ColorHex, "#9932cc");
    a.Log("F", "t");
    b.Log("F", "t");
    EXPECT_EQ(log->Messages(), (std::vector<std::string>{"[Orbisk.A.F] t", "[Orbisk.A.F] t"}));
}

TEST_F(LogPrinterTest, FuncPrintersAreCachedPerName) {
    LogClassPrinter printer("C", "fff");
    // Compares pointers: the same name must give the same object, not an equal one.
    EXPECT_EQ(printer.GetFuncPrinter("X"), printer.GetFuncPrinter("X"));
    EXPECT_NE(printer.GetFuncPrinter("X"), printer.GetFuncPrinter("Y"));
    // Without an owner there is no class name to tag with, and even errors are dropped without a
    // crash.
    FuncLogPrinter orphan(nullptr, "Z");
    orphan.Begin("x");
    orphan.Error("x");
    EXPECT_TRUE(log->Lines().empty());
}

}  // namespace
