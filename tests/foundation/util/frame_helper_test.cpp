/*
 * Checks the frame rate meter and the on-screen log lines it writes to. Frames of a chosen length
 * drive the meter, whose figures are static and outlive a single test, and the result is read back
 * through the printer's "FPS" handler. The printer is one shared instance that keeps its handlers
 * and its on/off switch, so tests count existing lines instead of assuming none and switch the
 * screen on again afterwards.
 */
#include "foundation/util/frame_helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "foundation/util/development_build.h"
#include "foundation/util/screen_log_printer.h"
#include "support/headless_world.h"

using Orbisk::Util::DevelopmentBuild;
using Orbisk::Util::FrameHelper;
using Orbisk::Util::ScreenLogPrinter;

namespace {

class FrameHelperTest : public testing_support::HeadlessWorld {
  protected:
};

// Runs first: the warm-up happens once per process.
TEST_F(FrameHelperTest, AverageWarmsUpThenStartsMinMaxAfreshAndTellsListeners) {
    FrameHelper::Init(true, 30);
    std::vector<float> told;
    auto token = FrameHelper::AddOnChangeFrameListener([&](float avg) { told.push_back(avg); });
    Step(1, 0.1);                                         // meter starts and measures 10 fps
    EXPECT_FLOAT_EQ(FrameHelper::AvgFPS, 10.0f / 30.0f);  // empty slots count as 0
    Step(29, 0.1);
    EXPECT_TRUE(FrameHelper::ValidAvgFPS);
    // These are starting values, not measurements: the first later frame is below 300 and above 0,
    // so it replaces both. The 10 fps frames of the warm-up no longer count.
    EXPECT_FLOAT_EQ(FrameHelper::MinFPS, 300);
    EXPECT_FLOAT_EQ(FrameHelper::MaxFPS, 0);
    EXPECT_TRUE(told.empty());
    Step(1, 0.05);  // one frame at 20 fps: the average moves by 1/3
    EXPECT_TRUE(told.empty());
    Step(2, 0.05);  // moved by 1 in all
    ASSERT_EQ(told.size(), 1u);
    // Three of thirty slots now hold 20, so the average is (27 * 10 + 3 * 20) / 30 = 11. That is a
    // full 1 away from 10, which triggers the one call.
    EXPECT_NEAR(told[0], 11.0f, 1e-4f);
    EXPECT_FLOAT_EQ(FrameHelper::MinFPS, 20);
    // The listener refers to a local vector, so it must be removed before this test ends. A token
    // works once; the second removal finds nothing.
    EXPECT_TRUE(FrameHelper::RemoveOnChangeFrameListener(token));
    EXPECT_FALSE(FrameHelper::RemoveOnChangeFrameListener(token));
    auto line = ScreenLogPrinter::Instance().GetPrinterHandler("FPS");
    EXPECT_EQ(line->Log(), "MIN: 20,  MAX: 20,  AVG: 11");
}

TEST_F(FrameHelperTest, WithoutAverageShowsCurrentFigureAndZeroDeltaStaysFinite) {
    // Asking for an average over zero frames acts like asking for none, so both configurations
    // expect the same output.
    for (auto [useAvg, count] : {std::pair{false, 0}, std::pair{true, 0}}) {
        FrameHelper::Init(useAvg, count);
        Step();  // first frame starts the meter
        // Drops what the starting frame measured, so minimum and maximum come from the 1/60 s
        // frames alone.
        FrameHelper::Clear();
        Step(3, 1.0 / 60.0);
        EXPECT_FALSE(FrameHelper::GetComp()->UsesAverage());
        EXPECT_EQ(ScreenLogPrinter::Instance().GetPrinterHandler("FPS")->Log(),
                  "MIN: 60,  MAX: 60,  FPS: 60");
        // A frame of zero length would give 1 / 0, so it must leave the figures untouched.
        Step(2, 0.0);
        EXPECT_TRUE(std::isfinite(FrameHelper::FPS));
        EXPECT_TRUE(std::isfinite(FrameHelper::MaxFPS));
        EXPECT_EQ(ScreenLogPrinter::Instance().GetPrinterHandler("FPS")->Log(),
                  "MIN: 60,  MAX: 60,  FPS: 60");
        // Gives the second configuration a new world without the objects of the first.
        engine::World::Shutdown();
        engine::World::Init();
    }
}

TEST(FrameHelperFormat, RoundsHalvesToEvenAndPrintsShortest) {
    // 59.25 and 60.75 are exact in binary and therefore true ties: 59.2 and 60.8 are the
    // neighbours with an even last digit. 60.04 rounds to 60.0 and is printed without the ".0".
    EXPECT_EQ(FrameHelper::FormatLine(true, 59.25f, 60.75f, 60.04f), "MIN: 59.2,  MAX: 60.8,  AVG: 60");
    EXPECT_EQ(FrameHelper::FormatLine(false, 300, 0.25f, 33.333f), "MIN: 300,  MAX: 0.2,  FPS: 33.3");
}

TEST_F(FrameHelperTest, PrinterHandlersAndDrawingComponent) {
    auto& printer = ScreenLogPrinter::Instance();
    // Asking twice for the same key returns the same handler, so callers may look it up again
    // instead of keeping it.
    EXPECT_EQ(printer.GetPrinterHandler("FPS"), printer.GetPrinterHandler("FPS"));
    // A release build makes no drawing component, until the screen is switched off and on.
    printer.CreatePrinter();
    if (printer.GetPrinter()) printer.DestroyPrinter();
    printer.Init();
    EXPECT_EQ(printer.GetPrinter(), nullptr);
    printer.SetUseDebugLogScreen(false);
    printer.SetUseDebugLogScreen(true);
    ASSERT_NE(printer.GetPrinter(), nullptr);
    EXPECT_NE(engine::Object::Find("DISDebugScreenPrinter"), nullptr);
    printer.SetUseDebugLogScreen(false);
    EXPECT_EQ(printer.GetPrinter(), nullptr);
    printer.SetUseDebugLogScreen(true);
    // From here on the build counts as a development build, so Init alone creates the drawing
    // component that it left out above.
    DevelopmentBuild::SetSource([] { return true; });
    printer.DestroyPrinter();
    printer.Init();
    EXPECT_NE(printer.GetPrinter(), nullptr);
}

TEST_F(FrameHelperTest, LabelsSitBelowTheSafeAreaTopWithOutlinesFirst) {
    auto& printer = ScreenLogPrinter::Instance();
    printer.GetPrinterHandler("A");
    // Counted after "A" is added, since earlier tests may have left handlers behind. Each line
    // gives five labels, four outlines and then the text, so the text covers its outlines.
    size_t lines = printer.Handlers().size();
    printer.GetPrinterHandler("B")->SetLog("hello");
    auto labels = ScreenLogPrinter::Printer::BuildLabels(1000, 2000, engine::Rect(0, 100, 1000, 1800));
    ASSERT_EQ(labels.size(), 5 * (lines + 1));
    // Top = 2000 - 100 - 1800 + 15 = 115; the new line is the last one.
    const auto& text = labels.back();
    EXPECT_EQ(text.text, "[B] hello");
    // One line is 2000 * 0.025 = 50 high, and the lines before this one push it down by that much
    // each.
    EXPECT_FLOAT_EQ(text.rect.y, 115 + 2000 * 0.025f * static_cast<float>(lines));
    EXPECT_FLOAT_EQ(text.rect.x, 15);
    EXPECT_FLOAT_EQ(text.rect.width, 100);
    EXPECT_FLOAT_EQ(text.rect.height, 40);
    EXPECT_EQ(text.color, ScreenLogPrinter::Printer::_colors[lines % 6]);
    // Five from the end is the first outline of the last line: black and shifted 2 to the left,
    // from 15 to 13.
    EXPECT_EQ(labels[labels.size() - 5].color, engine::Color::black());
    EXPECT_FLOAT_EQ(labels[labels.size() - 5].rect.x, 13);
    // Full-height safe area: top is 15.
    auto plain = ScreenLogPrinter::Printer::BuildLabels(1000, 2000, engine::Rect(0, 0, 1000, 2000));
    // Index 4 is the text of the first line, after its four outlines.
    EXPECT_FLOAT_EQ(plain[4].rect.y, 15);
    printer.SetUseDebugLogScreen(false);
    EXPECT_TRUE(ScreenLogPrinter::Printer::BuildLabels(1000, 2000, engine::Rect(0, 0, 1000, 2000)).empty());
    printer.SetUseDebugLogScreen(true);
}

}  // namespace
