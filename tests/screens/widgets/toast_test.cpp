// The toast: its scene loaded on the first message, one instance across messages and scene
// changes, restarts while on screen; and the ad-failure toast by result code.
#include "screens/widgets/toast.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/locale.h"
#include "screens/widgets/common_helper.h"
#include "support/headless_world.h"

using Script::Toast;

namespace {

// The registered scene is a small hand-built toast, and builds counts how often it was loaded. The
// tests follow a message from the static reservedMessage, where it waits while there is no toast,
// to the text of the one instance.
class ToastTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        builds = 0;
        // The toast scene: a holder with the toast under it; a 1-second clip that hides it.
        engine::SceneManager::Register(Toast::SCENE_NAME, -1, [this](engine::Scene&) {
            // This runs on every load, including one whose toast is not kept because another
            // already serves.
            ++builds;
            engine::Object* holder = engine::Object::CreateWith<engine::RectTransform>("ToastCanvas");
            engine::Object* o =
                engine::Object::CreateWith<engine::RectTransform>("Toast", holder->transform());
            auto clip = std::make_shared<engine::AnimationClip>("Show");
            clip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 0, 1, 1));
            // Switches the toast's object off at 1 s. OnScreen reads exactly that state, so a
            // showing lasts 60 frames.
            clip->AddEvent(engine::AnimationEvent::Deactivate(1));
            auto* anim = o->AddComponent<engine::ClipPlayer>();
            anim->AddClip(clip);
            auto* toast = o->AddComponent<Toast>();
            toast->anim = anim;
            toast->notice = o->AddComponent<engine::Text>();
        });
        engine::SceneManager::Register("Other", 7, [](engine::Scene&) {});
    }
    // Shown and OnScreen both go through the instance, so they may be called only after a frame
    // has built the toast.
    static std::string Shown() { return Toast::instance()->notice->text(); }
    static bool OnScreen() { return Toast::instance()->gameObject()->activeSelf(); }

    int builds = 0;
};

TEST_F(ToastTest, FirstMessageLoadsTheSceneAndShowsOnceTheToastExists) {
    EXPECT_EQ(Toast::instance(), nullptr);
    // Show cannot display anything yet: it reserves the text and asks for the scene. The next
    // frame builds the toast, which takes the text over and leaves the reserve empty.
    Toast::Show("hello");
    EXPECT_EQ(Toast::instance(), nullptr);
    EXPECT_EQ(Toast::reservedMessage(), "hello");
    Step();
    ASSERT_NE(Toast::instance(), nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Shown(), "hello");
    EXPECT_TRUE(OnScreen());
    EXPECT_TRUE(Toast::instance()->anim->isPlaying());
    EXPECT_EQ(Toast::reservedMessage(), "");
    // 70 frames are 1.17 s, past the end of the clip.
    Step(70);  // the clip ends with the toast inactive
    EXPECT_FALSE(OnScreen());
}

TEST_F(ToastTest, TwoMessagesBeforeTheToastExistsGiveOneToastWithTheSecond) {
    Toast::Show("first");
    Toast::Show("second");
    Step(2);
    // Neither call finds a toast, so each one loads the scene, but only one toast survives. The
    // second text replaced the first in the reserve before anything was shown.
    EXPECT_EQ(builds, 2);
    // The true includes inactive objects, so a hidden duplicate would be counted as well.
    EXPECT_EQ(engine::Object::FindObjectsOfType<Toast>(true).size(), 1u);
    EXPECT_EQ(Shown(), "second");
}

TEST_F(ToastTest, MessageOnScreenReplacesTheTextAndRestartsTheClip) {
    Toast::Show("first");
    Step(40);
    Toast* toast = Toast::instance();
    // 40 frames put the clip at about 0.67 s, far enough from the start for the rewind to be
    // plain.
    ASSERT_GT(toast->anim->GetState("Show")->time, 0.5f);
    Toast::Show("second");
    EXPECT_EQ(Shown(), "second");
    EXPECT_LT(toast->anim->GetState("Show")->time, 0.05f);
    // Without the restart the clip would have ended 20 frames into this wait, since 80 frames are
    // 1.33 s in total.
    Step(40);  // a full showing from the restart: still on screen at 0.67 s
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(builds, 1);
}

TEST_F(ToastTest, MessageAfterTheLastHasEndedReactivatesTheSameToast) {
    Toast::Show("first");
    Step(70);
    Toast* toast = Toast::instance();
    ASSERT_FALSE(OnScreen());
    // The clip left the object inactive, so showing again has to activate it as well as play the
    // clip, and no new scene is loaded.
    Toast::Show("again");
    EXPECT_EQ(Toast::instance(), toast);
    EXPECT_TRUE(OnScreen());
    EXPECT_EQ(Shown(), "again");
    EXPECT_TRUE(toast->anim->isPlaying());
}

TEST_F(ToastTest, TheSameToastServesAfterASceneChange) {
    Toast::Show("first");
    Step();
    Toast* toast = Toast::instance();
    engine::SceneManager::LoadScene("Other");
    Step(2);
    // The same pointer means the toast outlived the scene it was created in, so the next message
    // needs no second build.
    ASSERT_EQ(Toast::instance(), toast);
    Toast::Show("after");
    Step();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Shown(), "after");
}

TEST_F(ToastTest, AdFailureCodesShowTheUnavailableTextAndLogTheirWarning) {
    // With this language value the "ko" text of the row is the one expected below.
    Orbisk::Statics::ExtensionMethod::SetLanguageSource([] { return 23; });
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(
        R"([{"id":0,"key":""},{"id":1,"key":"UI_TOAST_UNAVAILABLE_ADS","en":"No ads","ko":"광고 없음"}])");
    // Only codes 3 to 6 give a toast, each with its own warning in the log. The neighbours 2 and 7
    // and the negative code mark the edges of that range.
    struct Case {
        int code;
        const char* warning;  // nullptr: no toast
    } cases[] = {
        {0, nullptr},
        {1, nullptr},
        {2, nullptr},
        {3, "Failed to watch the ad."},
        {4, "The ad viewing has been canceled."},
        {5, "The ad load failed."},
        {6, "The ad viewing failed due to timeout."},
        {7, nullptr},
        {-1, nullptr},
    };
    for (const Case& c : cases) {
        log->Clear();
        // No frame runs inside the loop, so no toast takes the text away and it would still be
        // there for the next case.
        Toast::reservedMessage().clear();
        Script::CommonHelper::ShowFailedToast_Ads(c.code);
        if (c.warning) {
            EXPECT_EQ(Toast::reservedMessage(), "광고 없음") << c.code;
            // Comparing the whole list demands exactly one warning, not merely that this one is
            // among them.
            EXPECT_EQ(log->Messages(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
        } else {
            EXPECT_EQ(Toast::reservedMessage(), "") << c.code;
            EXPECT_TRUE(log->Messages(engine::LogLevel::Warning).empty()) << c.code;
        }
    }
    Script::CommonHelper::ShowFailedToast_Ads(4);
    // One frame lets the toast come up, showing that the reserved text also reaches the screen.
    Step();
    ASSERT_NE(Toast::instance(), nullptr);
    EXPECT_EQ(Shown(), "광고 없음");
}

}  // namespace
