#pragma once
// Fixture of the older screens' tests: a headless world with the UI module, a fresh profile, an
// empty skin table, recorded analytics, a loading overlay with a real fade, and stand-in scenes for
// every older scene name (each records its loads) beside a live scene "Game".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "foundation/ui/ui_mono.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_social.h"
#include "support/headless_world.h"

namespace legacy_testing {

class LegacyTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Adds skin rows: {id, shop, tap} each.
    struct Row {
        int id;
        std::string shop, tap;
    };
    static void SetSkins(const std::vector<Row>& rows);

    // Fills the screen's element arrays with `n...` fresh elements under its object; buttons are
    // bound to OnButtonEvent with their index, input fields to OnInputFieldEnd.
    struct Counts {
        int img = 0, btn = 0, txt = 0, rt = 0, inputs = 0, go = 0;
    };
    static void Fill(Orbisk::UI::UIMono* screen, Counts counts);
    // An object with a rectangle and the component T, elements filled as counted.
    template <class T>
    static T* Make(const std::string& name, Counts counts, engine::Transform* parent = nullptr) {
        engine::Object* o = engine::UIBuilder::Node(name, parent, {100, 100});
        T* screen = o->AddComponent<T>();
        Fill(screen, counts);
        return screen;
    }

    // What the stand-in scene of an older name builds when it loads (nothing by default).
    void OnLoad(const std::string& olderName, std::function<void()> build) { builders[olderName] = build; }
    // Older names in the order their scenes loaded.
    std::vector<std::string> loads;
    int LoadCount(const std::string& olderName) const;
    bool Loaded(const std::string& olderName) const;

    // Backend events of that name, in order.
    int EventCount(const std::string& name) const;
    // The placement of every rewarded-ad event with that action ("start", "prompt", ...).
    std::vector<std::string> AdPlacements(const std::string& action) const;
    // Steps frames of 1/60 s for about `seconds`.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
    std::map<std::string, std::function<void()>> builders;
};

}  // namespace legacy_testing
