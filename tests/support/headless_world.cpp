/*
 * Builds and tears down the world around each test. SetUp points the private folder at a new
 * directory and the real-time source at a fixture field, then starts the world; Step moves that
 * field and the world together. TearDown shuts the world down before resetting the facades and
 * deleting the directory.
 */
#include "support/headless_world.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace testing_support {

std::string MakeTempDir(const std::string& tag) {
    std::random_device rd;
    std::string base = std::filesystem::temp_directory_path().string();
    for (;;) {
        // create_directory returns false when the name is taken, so the loop draws another number;
        // other failures throw.
        std::string dir = base + "/drawgame-" + tag + "-" + std::to_string(rd());
        if (std::filesystem::create_directory(dir)) return dir;
    }
}

void HeadlessWorld::SetUp() {
    // Every registered facade was reset before the test started (main.cpp).
    log = std::make_shared<engine::CaptureSink>();
    engine::Log::AddSink(log);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = info ? info->name() : "test";
    for (char& c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    dataDir = MakeTempDir(tag);
    engine::PrivateFolder::SetPath(dataDir);
    // Must follow SetPath, so that preferences are reloaded with the new folder in place.
    engine::Prefs::Reload();
    realtime_ = 0;
    engine::Time::SetRealtimeSource([this] { return realtime_; });
    engine::World::Init();
}

void HeadlessWorld::TearDown() {
    engine::World::Shutdown();
    // Nothing the test installed (sources that call back into the fixture) outlives it.
    engine::ResetRegistry::ResetAll();
    engine::Prefs::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void HeadlessWorld::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        realtime_ += dt;
        engine::World::Step(dt);
    }
}

bool HeadlessWorld::StepUntil(const std::function<bool()>& done, int limit) {
    // Checks before each frame, so a condition that already holds costs none.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

}  // namespace testing_support
