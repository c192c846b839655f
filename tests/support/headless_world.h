#pragma once
// Test fixture: a fresh headless world per test, a temporary private folder, a log capture,
// and clocks that follow the stepped frames (real time included) so no test sleeps. Every
// process-wide facade (engine::ResetRegistry) is reset before each test starts and again when
// the world ends, so fixtures reset nothing by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace testing_support {

class HeadlessWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of `dt` seconds (unscaled); real time advances with them.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    // Steps frames until `done` holds (at most `limit` frames); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 2000);
    // Advances the fake real-time clock without running a frame.
    void AdvanceRealtime(double seconds) { realtime_ += seconds; }

    std::shared_ptr<engine::CaptureSink> log;
    std::string dataDir;
    double realtime_ = 0;
};

// A fresh empty folder under the system temp folder; removed with the fixture.
std::string MakeTempDir(const std::string& tag);

}  // namespace testing_support
