// The level overlays: guide hints and finger, the finish-magic choice, the fade cover, the
// special-level popup, the unlocked-pen panel and the gallery overlay.
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "framework/statics/locale.h"
#include "framework/statics/skin.h"
#include "panels_fixture.h"
#include "screens/panels/panel_fade.h"
#include "screens/panels/panel_finish_magic.h"
#include "screens/panels/panel_gallery.h"
#include "screens/panels/panel_guide.h"
#include "screens/panels/panel_special_level_pop_up.h"
#include "screens/panels/panel_unlock_item.h"

namespace {

using panels_testing::PanelsTest;

// The linear curve makes the object's scale x equal to the played fraction of the clip: 0 at the
// start, 0.5 half way, 1 at the end. Tests read localScale().x to learn where playback stands,
// whichever clip is current.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", engine::AnimProperty::LocalScaleX, engine::Curve::Linear(0, 0, length, 1));
    return clip;
}

// Automatic play is switched off before any clip is added, so movement seen in a test comes from a
// call on the panel. Each clip lasts one second, and the tests expect Step(30) to reach 0.5, so
// one step counts as a sixtieth of a second.
engine::ClipPlayer* Player(engine::Object* o, std::initializer_list<const char*> clips) {
    auto* p = o->AddComponent<engine::ClipPlayer>();
    p->playAutomatically = false;
    for (const char* c : clips) p->AddClip(Clip(c, 1));
    return p;
}

// Declares parameters without adding any transition, so setting a trigger leaves the machine in
// Idle until a test adds states that the trigger leads to. A null intParam adds no integer
// parameter.
std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<const char*> triggers,
                                                       const char* intParam = nullptr) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle");
    for (const char* t : triggers) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    if (intParam) c->AddParameter(intParam, engine::AnimatorParameterType::Int);
    return c;
}

using LevelOverlaysTest = PanelsTest;

// SetStatus has two visible results, the animator's Status integer and the text of one label, so
// both are checked for each step.
TEST_F(LevelOverlaysTest, GuideStepsWriteTheirHintAndOthersChangeNothing) {
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(
        R"([{"key":"key","en":"en"},{"key":"TUTORIAL_HOLD_TO_DRAW","en":"Hold to draw"},)"
        R"({"key":"TUTORIAL_RELEASE_YOUR_FINGER","en":"Release"},{"key":"TUTORIAL_TAP_UNDO","en":"Tap undo"}])");
    engine::Object* o = Node("PanelGuide");
    auto* guide = o->AddComponent<Script::PanelGuide>();
    guide->anim = o->AddComponent<engine::Animator>();
    guide->anim->SetController(Controller({}, "Status"));
    guide->labelForDrawing = Node("Drawing", o->transform())->AddComponent<engine::Text>();
    guide->labelForUndo = Node("Undo", o->transform())->AddComponent<engine::Text>();
    // The pen hint's text, "Choose a pen", is not among the rows parsed above, so this label's
    // expected text does not come from them.
    guide->labelForPenSelect = Node("Pen", o->transform())->AddComponent<engine::Text>();
    struct Case {
        int step, status;
        engine::Text* label;
        const char* text;
    };
    // Steps 0 and 1 share the drawing label, so the second overwrites the first. The cases must
    // run in this order for the checks after the loop to hold.
    const Case cases[] = {{0, 0, guide->labelForDrawing, "Hold to draw"},
                          {1, 1, guide->labelForDrawing, "Release"},
                          {2, 2, guide->labelForUndo, "Tap undo"},
                          {3, 3, guide->labelForPenSelect, "Choose a pen"}};
    for (const Case& c : cases) {
        guide->SetStatus(c.step);
        EXPECT_EQ(guide->anim->GetInteger("Status"), c.status);
        EXPECT_EQ(c.label->text(), c.text);
    }
    // Values just outside 0 to 3 on either side must be ignored. Status stays at 3 from the last
    // case, and the drawing label still reads "Release" from step 1.
    guide->SetStatus(4);
    guide->SetStatus(-1);
    EXPECT_EQ(guide->anim->GetInteger("Status"), 3);
    EXPECT_EQ(guide->labelForDrawing->text(), "Release");

    // Hiding works on the active flag of the panel's own object, so Show has to be callable while
    // that object is inactive.
    guide->Hide();
    EXPECT_FALSE(o->activeSelf());
    guide->Show();
    EXPECT_TRUE(o->activeSelf());
}

// The slots lie 106 units apart, starting at 193, so x is 193 - 106 * index: 193, 87 and -19.
TEST_F(LevelOverlaysTest, GuideFingerPointsAtOneOfThreeSlots) {
    engine::Object* o = Node("PanelGuide");
    auto* guide = o->AddComponent<Script::PanelGuide>();
    guide->SetPenSelectFinger(1);  // no finger: nothing
    guide->penSelectFinger = engine::UIBuilder::Rect(Node("Finger", o->transform()));
    // The last two cases are out of range and expect clamping: 5 lands on slot 2 at -19, and -3
    // lands on slot 0 at 193.
    const std::pair<int, float> cases[] = {{0, 193}, {1, 87}, {2, -19}, {5, -19}, {-3, 193}};
    for (auto [index, x] : cases) {
        guide->SetPenSelectFinger(index);
        EXPECT_EQ(guide->penSelectFinger->anchoredPosition(), engine::Vector2(x, 0)) << index;
    }
}

// The references are filled in one at a time, because Show reports the first one it finds null:
// the button, then the animator.
TEST_F(LevelOverlaysTest, FinishMagicShowsTheTapToFinishThreeSecondsLater) {
    engine::Object* o = Node("PanelFinishMagic");
    auto* panel = o->AddComponent<PanelFinishMagic>();
    panel->Show();
    EXPECT_TRUE(log->Contains("[PenelFinishMagicPen - Show] btnMagicStart is null!"));
    panel->btnMagicStart = Node("Magic", o->transform())->AddComponent<engine::Button>();
    panel->btnMagicTapToFinish = Node("Tap", o->transform())->AddComponent<engine::Button>();
    // Clearing the log ensures that the next check can be met only by what the second Show writes.
    log->Clear();
    panel->Show();
    EXPECT_TRUE(log->Contains("[PenelFinishMagicPen - Show] anim is null!"));
    panel->Hide(false);
    EXPECT_TRUE(log->Contains("[PenelFinishMagicPen - Hide] anim is null!"));

    // Triggers are seen through states they lead to.
    auto c = Controller({"SHOW", "HIDE", "SHOWTAPTOSTART", "HIDETAPTOSTART"});
    c->AddState("Shown");
    c->AddState("Tap");
    // Each transition starts from any state and needs one trigger, so the current state's name
    // tells which trigger was set last. The HIDE triggers lead nowhere and would not show here.
    c->AddAnyStateTransition("Shown", {{engine::AnimatorConditionMode::If, "SHOW"}});
    c->AddAnyStateTransition("Tap", {{engine::AnimatorConditionMode::If, "SHOWTAPTOSTART"}});
    panel->anim = o->AddComponent<engine::Animator>();
    panel->anim->SetController(c);
    panel->Show();
    // The animator moves between states when a frame runs, so the result of Show is read one step
    // later.
    Step();
    EXPECT_EQ(panel->anim->GetCurrentStateInfo().name, "Shown");
    // 171 frames have now passed since Show, about 2.85 seconds, so the tap button is not due yet.
    // The next 15 make 186 frames, or 3.1 seconds, and the three second mark at frame 180 lies
    // between the two checks.
    Step(170);
    EXPECT_EQ(panel->anim->GetCurrentStateInfo().name, "Shown");
    Step(15);
    EXPECT_EQ(panel->anim->GetCurrentStateInfo().name, "Tap");

    // With true the panel is expected to be gone when the call returns: no step is taken before
    // the scale and the button are checked.
    panel->Hide(true);
    EXPECT_EQ(o->transform()->localScale(), engine::Vector3::zero());
    EXPECT_FALSE(panel->btnMagicStart->interactable());
}

// The flag is group->blocksRaycasts, compared with the argument of Play. The scale set by the
// clips shows whether a call was ignored (still 1) or restarted the clip (back to 0).
TEST_F(LevelOverlaysTest, FadePlayIsSkippedOnlyWhileItsClipIsCurrentAndTheFlagDiffers) {
    engine::Object* o = Node("PanelFade");
    auto* fade = o->AddComponent<Script::PanelFade>();
    fade->anim = Player(o, {"Fade_In", "Fade_Out"});
    fade->group = o->AddComponent<engine::UIGroup>();

    fade->ForceFadeIn();
    EXPECT_EQ(fade->anim->clip()->name, "Fade_In");
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1);  // end state at once

    // Fade_In is current and the flag is false while Play asks for true, which is the combination
    // that gets skipped.
    fade->group->blocksRaycasts = false;
    fade->Play(true);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1);  // ignored
    // Now the flag equals the argument, so the same clip starts again from its first frame
    // although it is already current.
    fade->group->blocksRaycasts = true;
    fade->Play(true);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0);  // restarted
    EXPECT_TRUE(fade->IsPlaying());

    // This asks for the other clip, so the skip rule does not apply and Fade_Out replaces Fade_In.
    fade->Play(false);
    EXPECT_EQ(fade->anim->clip()->name, "Fade_Out");
    // Half of the one second clip gives 0.5. The tolerance of 0.05 allows for three frames of
    // difference in when playback begins.
    Step(30);
    EXPECT_NEAR(o->transform()->localScale().x, 0.5f, 0.05f);
}

// The first two calls run before any reference is set and must return quietly. After that the
// group and the animation are tested apart, since SetActiveSpecialPopUp and ShowPopUpAni are
// separate calls.
TEST_F(LevelOverlaysTest, SpecialPopUpShowsHidesAndSwitchesItsGroup) {
    engine::Object* o = Node("PanelSpecialLevelPopUp");
    auto* popup = o->AddComponent<PanelSpecialLevelPopUp>();
    popup->SetActiveSpecialPopUp(true);  // no group: nothing
    popup->ShowPopUpAni();               // no clips: nothing
    popup->popUpGroup = o->AddComponent<engine::UIGroup>();
    popup->popUpAnim = Player(o, {PanelSpecialLevelPopUp::CLIP_SHOW, PanelSpecialLevelPopUp::CLIP_HIDE});
    popup->specialParticle = Node("FX", o->transform())->AddComponent<engine::Particles>();
    // The particles are stopped first, so finding them playing later proves that ShowPopUpAni
    // started them.
    popup->specialParticle->Stop();
    popup->SetActiveSpecialPopUp(false);
    EXPECT_EQ(popup->popUpGroup->alpha, 0);
    EXPECT_FALSE(popup->popUpGroup->blocksRaycasts);
    popup->SetActiveSpecialPopUp(true);
    EXPECT_TRUE(popup->popUpGroup->interactable);

    popup->ShowPopUpAni();
    EXPECT_TRUE(popup->popUpAnim->IsPlaying(PanelSpecialLevelPopUp::CLIP_SHOW));
    EXPECT_TRUE(popup->specialParticle->isPlaying());
    // Hiding swaps the clip and stops the particles in the same call, as no frame passes before
    // the checks.
    popup->HidePopUpAni();
    EXPECT_TRUE(popup->popUpAnim->IsPlaying(PanelSpecialLevelPopUp::CLIP_HIDE));
    EXPECT_FALSE(popup->specialParticle->isPlaying());
}

// The scale is the larger of the width ratio and the height ratio, but at least 1, and it is
// applied evenly so the picture keeps its shape.
TEST_F(LevelOverlaysTest, UnlockBackgroundCoversThePanel) {
    struct Case {
        engine::Vector2 panel, bg;
        float scale;
    };
    // Case one: 1080/1080 is 1 and 2400/1920 is 1.25, so height decides. Case two: 1200/1000 is
    // 1.2 and 1600/1920 is about 0.83, so width decides. Case three: both ratios are below 1, and
    // the background is not shrunk.
    const Case cases[] = {{{1080, 2400}, {1080, 1920}, 1.25f},
                          {{1200, 1600}, {1000, 1920}, 1.2f},
                          {{800, 1000}, {1000, 1920}, 1}};
    for (const Case& c : cases) {
        engine::Object* o = Node("PanelUnlockItem", nullptr, c.panel);
        auto* panel = o->AddComponent<Script::PanelUnlockItem>();
        panel->background = engine::UIBuilder::Rect(Node("Background", o->transform(), c.bg));
        panel->Initialize();
        EXPECT_FLOAT_EQ(panel->background->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(panel->background->localScale().z, c.scale);
    }
}

TEST_F(LevelOverlaysTest, UnlockedItemIsPlacedOnTheOverlayLayerAndDestroyedAgain) {
    // The layer gets its name before Initialize runs, since overlayLayer is expected to hold 12
    // right after that call.
    engine::Layers::SetName(12, "OverlayUI");
    // The prefab has a child so that the test can tell what is applied to the copy's root from
    // what reaches the objects below it.
    engine::Resources::RegisterPrefab("Pens/TestPen", [] {
        engine::Object* pen = engine::Object::Create("TestPen");
        engine::Object::Create("Body", pen->transform());
        return pen;
    });
    engine::Object* o = Node("PanelUnlockItem");
    auto* panel = o->AddComponent<Script::PanelUnlockItem>();
    panel->pivot = Node("Pivot", o->transform());
    panel->itemName = Node("Name", o->transform())->AddComponent<engine::Text>();
    panel->Initialize();
    EXPECT_EQ(panel->overlayLayer, 12);
    Script::ObjectTemplate pen("Pens/TestPen");
    // Repeated calls add copies and do not replace the earlier one, so three calls leave three
    // children. Clearing them is the job of DestroyUnlockItem.
    for (int i = 0; i < 3; ++i) panel->SetUnlockItem(pen, "Glitter pen");
    ASSERT_EQ(panel->pivot->transform()->childCount(), 3);
    EXPECT_EQ(panel->itemName->text(), "Glitter pen");
    // The root of the copy takes the position and the turn of 148 degrees about z, while its child
    // takes 270 degrees about x. Both must be on the overlay layer.
    engine::Transform* copy = panel->pivot->transform()->GetChild(0);
    EXPECT_EQ(copy->gameObject()->layer, 12);
    EXPECT_EQ(copy->GetChild(0)->gameObject()->layer, 12);
    EXPECT_EQ(copy->localPosition(), engine::Vector3(-157, -240, 0));
    EXPECT_NEAR(copy->localEulerAngles().z, 148, 1e-3);
    EXPECT_NEAR(copy->GetChild(0)->localEulerAngles().x, 270, 1e-3);

    panel->DestroyUnlockItem();
    Step();
    EXPECT_EQ(panel->pivot->transform()->childCount(), 0);

    // A path with no registered prefab must leave the pivot empty.
    panel->SetUnlockItem(Script::ObjectTemplate("Pens/Missing"), "none");
    EXPECT_EQ(panel->pivot->transform()->childCount(), 0);
}

TEST_F(LevelOverlaysTest, GalleryShowAndHideAreOneShotAndImmediateHideEndsAtOnce) {
    engine::Object* o = Node("PanelGallery");
    auto* gallery = o->AddComponent<Script::PanelGallery>();
    gallery->anim = Player(o, {Script::PanelGallery::CLIP_SHOW, Script::PanelGallery::CLIP_HIDE});
    // isShowing guards both directions: Hide does nothing before a Show, even when asked to be
    // immediate.
    gallery->Hide(true);  // hidden already: nothing
    EXPECT_FALSE(gallery->anim->isPlaying());

    gallery->Show();
    Step(30);
    // Had the clip restarted, the scale would be back near 0 instead of half way.
    gallery->Show();  // a second show does not restart
    EXPECT_NEAR(o->transform()->localScale().x, 0.5f, 0.05f);
    EXPECT_TRUE(gallery->isShowing);

    gallery->Hide(true);
    EXPECT_FALSE(gallery->isShowing);
    EXPECT_EQ(gallery->anim->clip()->name, Script::PanelGallery::CLIP_HIDE);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1);  // the hide clip's end state
}

// The coin event is shared by everything that listens to the user's coins, so the counts are
// compared with the value taken before the panel exists.
TEST_F(LevelOverlaysTest, GalleryBadgesFollowCoinsWithOneListenerRemovedWithThePanel) {
    // The one priced row belongs to the PEN shop, so coins should light the pen badge and leave
    // the theme badge dark.
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Skin>(
        R"([{"id":"id"},{"id":1,"cost":100,"price_type":0,"shop":"PEN","tap":"SKIN"}])");
    auto& coinEvent = Orbisk::Core::User::OnChangedCoinEvent();
    const size_t before = coinEvent.Count();
    engine::Object* o = Node("PanelGallery");
    auto* gallery = o->AddComponent<Script::PanelGallery>();
    gallery->purchasablePenShop = Node("PenBadge", o->transform());
    gallery->purchasableThemeShop = Node("ThemeBadge", o->transform());
    gallery->Initialize();
    // A second Initialize must not subscribe again, otherwise each coin change would run the
    // refresh twice.
    gallery->Initialize();
    EXPECT_EQ(coinEvent.Count(), before + 1);
    EXPECT_FALSE(gallery->purchasablePenShop->activeSelf());
    // 100 coins equal the cost exactly, so this also fixes the boundary: having just enough counts
    // as purchasable.
    Orbisk::Core::User::SetCoin(100);
    EXPECT_TRUE(gallery->purchasablePenShop->activeSelf());
    EXPECT_FALSE(gallery->purchasableThemeShop->activeSelf());

    gallery->btnLobbyGroup = o->AddComponent<engine::UIGroup>();
    gallery->SetActiveToLobbyButton(false);
    EXPECT_FALSE(gallery->btnLobbyGroup->blocksRaycasts);

    // The listener has to leave with the panel, because a later coin change would otherwise call
    // into a destroyed object. One step is run before counting.
    engine::Object::Destroy(o);
    Step();
    EXPECT_EQ(coinEvent.Count(), before);
}

}  // namespace
