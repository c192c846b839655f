// The reset registry: the engine's facades come back to their start-up state, resets run latest
// first, and a reset added while the registry runs waits for the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/date_time.h"
#include "engine/core/layers.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/core/time.h"

namespace {

using engine::ResetRegistry;

TEST(ResetRegistryTest, EngineFacadesReturnToTheirStartUpState) {
    const int width = engine::Screen::width();
    const std::string identifier = engine::Application::identifier();
    const std::string root = engine::Resources::ContentRoot();

    engine::Screen::SetResolution(width + 7, 3);
    engine::Layers::SetName(20, "Scratch");
    engine::Secrets::Set("reset_test_secret", "value");
    engine::Application::SetInfo("com.example.other", "9.9.9", "Other", "Other");
    engine::DateTime::SetNowSource([] { return engine::DateTime::FromCivil(2001, 2, 3, 4, 5, 6); });
    engine::Time::SetTimeScale(0.5);
    engine::Resources::SetContentRoot("/nowhere");
    engine::Resources::RegisterJson("ResetTest/asset", {{"a", 1}});

    ResetRegistry::ResetAll();

    EXPECT_EQ(engine::Screen::width(), width);
    EXPECT_EQ(engine::Layers::NameToLayer("Scratch"), -1);
    EXPECT_EQ(engine::Secrets::Get("reset_test_secret"), "");
    EXPECT_EQ(engine::Application::identifier(), identifier);
    EXPECT_NE(engine::DateTime::Now().Year(), 2001);
    EXPECT_EQ(engine::Time::timeScale(), 1.0);
    EXPECT_EQ(engine::Resources::ContentRoot(), root);
    EXPECT_EQ(engine::Resources::Load<engine::JsonAsset>("ResetTest/asset"), nullptr);
}

TEST(ResetRegistryTest, LatestFirstAndResetsAddedDuringARunWaitForTheNext) {
    // Registrations last for the whole program: those of an earlier run of this test do nothing.
    static int run = 0;
    static std::vector<std::string> order;
    const int mine = ++run;
    order.clear();
    ResetRegistry::Add("first", [mine] {
        if (run == mine) order.push_back("first");
    });
    ResetRegistry::Add("second", [mine] {
        if (run != mine) return;
        order.push_back("second");
        static int addedIn = 0;
        if (addedIn == mine) return;
        addedIn = mine;
        ResetRegistry::Add("late", [mine] {
            if (run == mine) order.push_back("late");
        });
    });

    ResetRegistry::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    order.clear();
    ResetRegistry::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "second", "first"}));
    const auto names = ResetRegistry::Names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"first", "second", "late"}));
    ++run;  // later resets of the program find these inactive
}

}  // namespace
