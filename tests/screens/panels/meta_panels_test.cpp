// The theme panel's button states, the theme preview's show steps and ad popup, the daily cells'
// look, and the options popup's switches (stored in the ETC group, passed to the audio object)
// and links.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/anim/anim_scale.h"
#include "panels_fixture.h"
#include "screens/panels/daily_button.h"
#include "screens/panels/panel_theme.h"
#include "screens/panels/panel_theme_preview.h"
#include "screens/panels/pop_up_option.h"

using EButtonState = ThemeButton::EButtonState;
using EThemeType = PanelTheme::EThemeType;
using Script::Helper::ETCHelper;

namespace {

// The shared builder for the theme tests. Progress is stored before the panel is built, and a
// Step() must follow the build before button states are read.
class MetaPanelsTest : public panels_testing::PanelsTest {
  protected:
    // The six theme buttons, all listed, each with a title and a frame.
    PanelTheme* BuildThemePanel() {
        engine::Object* root = Node("PanelTheme");
        auto* panel = root->AddComponent<PanelTheme>();
        // The order here must match the numbers cast to ETheme below, so that index 2 is both
        // _libraryTheme and group 2. A swapped pair would make tests that store progress by number
        // look at the wrong button.
        engine::Ref<ThemeButton>* slots[] = {&panel->_defaultTheme, &panel->_playRoomTheme,
                                             &panel->_libraryTheme, &panel->_gardenTheme,
                                             &panel->_ParkTheme,    &panel->_moviesTheme};
        for (int g = 0; g < 6; ++g) {
            engine::Object* o = Node("Theme" + std::to_string(g), root->transform());
            auto* b = o->AddComponent<ThemeButton>();
            b->THEME = static_cast<ThemeButton::ETheme>(g);
            b->_themeTitle = Node("Title", o->transform())->AddComponent<engine::Text>();
            b->_frameImg = Node("Frame", o->transform())->AddComponent<engine::Image>();
            b->_adsImg = Node("Ads", o->transform())->AddComponent<engine::Image>();
            // Every button owns two separate sprites, so comparing pointers is enough to tell
            // which frame was drawn and on which button.
            b->_nomalFrameSprite = std::make_shared<engine::Sprite>();
            b->_targetFrameSprite = std::make_shared<engine::Sprite>();
            *slots[g] = b;
            // The panel refers to the same button twice, through its named member and through this
            // list, and both have to be filled.
            panel->_themeButtons.push_back(b);
        }
        return panel;
    }
};

// Group 2 is Library. It is stored as opened and as the chosen group, which gives Target. Default
// has no stored entry here and still comes out as Unlock, while Garden, with nothing stored, is
// Lock.
TEST_F(MetaPanelsTest, ThemeButtonsTakeTheirStateFromTheStoredProgress) {
    ETCHelper::UpdateUserThemeOpenInfos(2, true);
    ETCHelper::UpdateUserThemeGroup(2);
    PanelTheme* panel = BuildThemePanel();
    Step();
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Default), EButtonState::Unlock);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Library), EButtonState::Target);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Garden), EButtonState::Lock);
    // A locked button shows its ads image as well as the lock text color.
    EXPECT_TRUE(panel->_gardenTheme->_adsImg->gameObject()->activeSelf());
    EXPECT_EQ(panel->_libraryTheme->_frameImg->sprite, panel->_libraryTheme->_targetFrameSprite);
    EXPECT_EQ(panel->_libraryTheme->_themeTitle->color(), panel->_libraryTheme->_targetTmpColor);
    EXPECT_EQ(panel->_gardenTheme->_themeTitle->color(), panel->_gardenTheme->_lockTmpColor);
}

// State and drawing are separate: ChangeButtonState moves the states, and RefreshButtonContents
// brings the sprites into line with them. A caller that skips the second leaves the old frame on
// screen.
TEST_F(MetaPanelsTest, ChangingTheTargetMovesStatesAndRedrawsOnlyWhenAsked) {
    // Both Library (2) and Garden (3) are opened so that the target can move between two unlocked
    // groups.
    ETCHelper::UpdateUserThemeOpenInfos(2, true);
    ETCHelper::UpdateUserThemeOpenInfos(3, true);
    ETCHelper::UpdateUserThemeGroup(2);
    PanelTheme* panel = BuildThemePanel();
    Step();
    panel->ChangeButtonState(EThemeType::Garden, EButtonState::Target);
    // At most one button may be the target, so choosing Garden turns Library back to Unlock.
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Library), EButtonState::Unlock);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Garden), EButtonState::Target);
    EXPECT_EQ(panel->_libraryTheme->_frameImg->sprite,
              panel->_libraryTheme->_targetFrameSprite);  // not redrawn
    // Although only Garden is named, the redraw must also cover Library, whose frame still shows
    // it as the target.
    panel->RefreshButtonContents(EThemeType::Garden, EButtonState::Target);
    EXPECT_EQ(panel->_libraryTheme->_frameImg->sprite, panel->_libraryTheme->_nomalFrameSprite);
    EXPECT_EQ(panel->_gardenTheme->_frameImg->sprite, panel->_gardenTheme->_targetFrameSprite);

    // An unknown group still demotes the former target, and changes nothing else.
    panel->ChangeButtonState(static_cast<EThemeType>(7), EButtonState::Target);
    // Garden lost its target state although group 7 matches no button, so after such a call none
    // of the groups checked here is the target.
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Garden), EButtonState::Unlock);
    EXPECT_EQ(panel->ReturnButtonState(EThemeType::Movies), EButtonState::Lock);
    // Reading a group outside the range gives the state of Default, so callers get a usable answer
    // for a bad number.
    EXPECT_EQ(panel->ReturnButtonState(static_cast<EThemeType>(-1)),
              panel->ReturnButtonState(EThemeType::Default));
}

// Garden and PlayRoom are locked here too, yet are expected to give false, so the result depends
// on the group as well as on its state.
TEST_F(MetaPanelsTest, OnlyTheLockedLibraryAndMoviesCountAsLockedChapters) {
    PanelTheme* panel = BuildThemePanel();
    Step();  // everything but the default group is locked
    EXPECT_TRUE(panel->CheckLockChapter(EThemeType::Library));
    EXPECT_TRUE(panel->CheckLockChapter(EThemeType::Movies));
    EXPECT_FALSE(panel->CheckLockChapter(EThemeType::Garden));
    EXPECT_FALSE(panel->CheckLockChapter(EThemeType::PlayRoom));
    // The answer follows the button's current state at once, with no redraw or step in between.
    panel->_moviesTheme->SetButtonState(EButtonState::Unlock);
    EXPECT_FALSE(panel->CheckLockChapter(EThemeType::Movies));
}

TEST_F(MetaPanelsTest, ThePreviewShowsItsStepsOneFrameApartAndSoldOutLeavesTheLastOut) {
    // Both variants build their own preview, so nothing from the first pass can affect the counts
    // of the second.
    for (bool soldOut : {false, true}) {
        SCOPED_TRACE(soldOut);
        engine::Object* root = Node("Preview");
        auto* preview = root->AddComponent<Script::PanelThemePreview>();
        preview->_group = root->AddComponent<engine::UIGroup>();
        preview->_purchaseBtn = Node("Purchase", root->transform())->AddComponent<engine::Button>();
        std::vector<Script::Anim::AnimScale*> steps;
        for (int i = 0; i < 4; ++i) {
            auto* s = Node("Step", root->transform())->AddComponent<Script::Anim::AnimScale>();
            // A length of 0 makes a step reach its end as soon as it is played. The curve runs
            // from 1 to 2, so scale 2 means played and scale 1 means rewound.
            s->timeLength = 0;
            s->factorCurve = engine::Curve::Linear(0, 1, 1, 2);
            preview->_animList.push_back(s);
            steps.push_back(s);
        }
        // Counts the steps whose scale has passed 1.5, half way between the two resting values.
        auto played = [&] {
            int n = 0;
            for (auto* s : steps) n += s->transform()->localScale().x > 1.5f;
            return n;
        };
        preview->Show(soldOut);
        EXPECT_EQ(preview->_group->alpha, 1);
        // The first step plays inside Show itself, and each later frame adds one more.
        EXPECT_EQ(played(), 1);
        Step();
        EXPECT_EQ(played(), 2);
        // Five more frames are more than the remaining steps need, so the count is final: 4
        // normally, or 3 when sold out, where the last step is left out and the purchase button is
        // hidden.
        Step(5);
        EXPECT_EQ(played(), soldOut ? 3 : 4);
        EXPECT_EQ(preview->_purchaseBtn->gameObject()->activeSelf(), !soldOut);
        // An immediate hide must rewind the steps as well as switch off the group, or the next
        // Show would begin with them already enlarged.
        preview->Hide(true);
        EXPECT_EQ(played(), 0);
        EXPECT_EQ(preview->_group->alpha, 0);
        EXPECT_FALSE(preview->_group->blocksRaycasts);
    }
}

TEST_F(MetaPanelsTest, TheAdPopupRewritesItsCoinsEvenWhenHidden) {
    engine::Object* root = Node("Preview");
    auto* preview = root->AddComponent<Script::PanelThemePreview>();
    preview->_popUpAds = Node("PopUp", root->transform())->AddComponent<engine::Image>();
    preview->_adsCoinCost = Node("Coins", root->transform())->AddComponent<engine::Text>();
    // The amount is set before the call because the popup's text is written from it on that call.
    ETCHelper::ThemeAdsCoin = 150;
    // The text is updated even though the popup is being hidden, so the two effects do not depend
    // on each other.
    preview->VisialbeAdsPopUp(false);
    EXPECT_EQ(preview->_adsCoinCost->text(), "150");
    EXPECT_FALSE(preview->_popUpAds->gameObject()->activeSelf());
    preview->_lockImage = Node("Lock", root->transform())->AddComponent<engine::Image>();
    preview->_purchaseArrow = Node("Arrow", root->transform())->AddComponent<engine::Image>();
    // The lock and the arrow exclude each other: one call turns on the first and turns off the
    // second.
    preview->VisiableThemePurchaseLockImage(true);
    EXPECT_TRUE(preview->_lockImage->gameObject()->activeSelf());
    EXPECT_FALSE(preview->_purchaseArrow->gameObject()->activeSelf());
}

// A cell keeps its state apart from its look. SetButtonState records the state, and
// ChangeButtonSprite then draws the sprite, the cover and the highlight from it.
TEST_F(MetaPanelsTest, DailyCellsDrawTheirStateOnlyWhenAskedAndKeepTheGreyCost) {
    engine::Object* o = Node("Day");
    auto* cell = o->AddComponent<Script::DailyButton>();
    cell->_btnImage = o->AddComponent<engine::Image>();
    cell->_costTmp = Node("Cost", o->transform())->AddComponent<engine::Text>();
    cell->_btnHideImage = Node("Cover", o->transform())->AddComponent<engine::Image>();
    cell->_impectImage = Node("Highlight", o->transform());
    cell->_lockSprite = std::make_shared<engine::Sprite>();
    cell->_unlockSprite = std::make_shared<engine::Sprite>();
    cell->_acheiveSprite = std::make_shared<engine::Sprite>();
    // A known starting text makes it possible to see that a call left the label alone.
    cell->_costTmp->SetText("authored");

    cell->SetDailyCost(0);  // no remote cost list: nothing changes
    EXPECT_EQ(cell->Cost(), 0);
    EXPECT_EQ(cell->_costTmp->text(), "authored");
    ETCHelper::DailyCosts = std::vector<int>{50, 75};
    // The day is an index into the list starting at 0, so day 1 of {50, 75} costs 75.
    cell->SetDailyCost(1);
    EXPECT_EQ(cell->Cost(), 75);
    EXPECT_EQ(cell->_costTmp->text(), "75");

    // The image still has no sprite after this call, which proves that setting the state draws
    // nothing.
    cell->SetButtonState(Script::DailyButton::EState::Unlock);
    EXPECT_EQ(cell->_btnImage->sprite, nullptr);
    cell->ChangeButtonSprite();
    EXPECT_EQ(cell->_btnImage->sprite, cell->_unlockSprite);
    EXPECT_TRUE(cell->_impectImage->activeSelf());
    // The achieved look turns the cover on and has to switch off the highlight left by the
    // unlocked look.
    cell->SetButtonState(Script::DailyButton::EState::Acheive);
    cell->ChangeButtonSprite();
    EXPECT_TRUE(cell->_btnHideImage->gameObject()->activeSelf());
    EXPECT_FALSE(cell->_impectImage->activeSelf());
    // Going back to Lock checks that drawing also undoes the cover of the previous state, since a
    // cell may pass through several states.
    cell->SetButtonState(Script::DailyButton::EState::Lock);
    cell->ChangeButtonSprite();
    EXPECT_EQ(cell->_btnImage->sprite, cell->_lockSprite);
    EXPECT_FALSE(cell->_btnHideImage->gameObject()->activeSelf());
    EXPECT_EQ(cell->_costTmp->color(), cell->gray);
}

class OptionsTest : public MetaPanelsTest {
  protected:
    void SetUp() override {
        MetaPanelsTest::SetUp();
        engine::Object* root = Node("PopUpOption");
        option = root->AddComponent<PopUpOption>();
        option->_popupPanel = Node("Window", root->transform());
        // The window starts closed so that the opening test can see it become active.
        option->_popupPanel->SetActive(false);
        // Each switch consists of two buttons, one for on and one for off, and showing a setting
        // means activating one and deactivating the other.
        auto face = [&](const char* name) {
            return Node(name, option->_popupPanel->transform())->AddComponent<engine::Button>();
        };
        option->_vibrationOnBtn = face("VibOn");
        option->_vibrationOffBtn = face("VibOff");
        option->_sfxOnBtn = face("SfxOn");
        option->_sfxOffBtn = face("SfxOff");
        option->_bgmOnBtn = face("BgmOn");
        option->_bgmOffBtn = face("BgmOff");
    }
    // Reads the button's own flag, not that of its parents, so the switches can be checked while
    // the window is still closed.
    static bool On(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
    // The ETC group as the next launch reads it.
    static void Reload() { Script::Cache::AppCache::LoadFromFile(); }
    PopUpOption* option = nullptr;
};

// The stored values mean "off": true for music shows the off button. Sound effects and vibration
// have nothing stored by this test and appear as on.
TEST_F(OptionsTest, OpeningShowsEachSwitchFromItsStoredOffFlag) {
    ETCHelper::OnOffBgmOptionOn(true);  // music off
    option->VisiablePopupPanel(true);
    EXPECT_TRUE(option->_popupPanel->activeSelf());
    EXPECT_FALSE(On(option->_bgmOnBtn));
    EXPECT_TRUE(On(option->_bgmOffBtn));
    EXPECT_TRUE(On(option->_sfxOnBtn));
    EXPECT_FALSE(On(option->_sfxOffBtn));
    EXPECT_TRUE(On(option->_vibrationOnBtn));
}

TEST_F(OptionsTest, SoundSwitchesAreStoredAndReachTheAudioObject) {
    using Orbisk::Core::Audio::AudioManager;
    // The argument means "on" while the stored and audio flags mean "muted", so false here has to
    // become true there.
    option->OnOffSfx(false);
    EXPECT_FALSE(On(option->_sfxOnBtn));
    EXPECT_TRUE(AudioManager::IsMuteSFX());
    // The fallback is the opposite of the expected value, here and in the check after switching
    // back on, so an entry that was not written would fail the test.
    EXPECT_EQ(engine::Prefs::GetInt("IsMuteSFX", 0), 1);
    option->OnOffBgm(false);
    EXPECT_TRUE(AudioManager::IsMuteBGM());
    // Loading again from the file shows that the options were saved and not just changed in
    // memory.
    Reload();
    EXPECT_TRUE(ETCHelper::ReturnSfxOption());
    EXPECT_TRUE(ETCHelper::ReturnBgmOption());

    option->OnOffSfx(true);
    option->OnOffBgm(true);
    EXPECT_FALSE(AudioManager::IsMuteSFX());
    EXPECT_EQ(engine::Prefs::GetInt("IsMuteSFX", 1), 0);
    Reload();
    EXPECT_FALSE(ETCHelper::ReturnSfxOption());
    EXPECT_FALSE(ETCHelper::ReturnBgmOption());
}

TEST_F(OptionsTest, VibrationIsStoredWithItsLogLine) {
    option->OnOffVibration(false);
    // The log line gives the requested setting first and the stored off flag second, so the two
    // words are opposites.
    EXPECT_TRUE(log->Contains("VIBRATION ISON = False True"));
    Reload();
    EXPECT_TRUE(ETCHelper::ReturnVibrationOption());
    option->OnOffVibration(true);
    EXPECT_TRUE(log->Contains("VIBRATION ISON = True False"));
    EXPECT_TRUE(On(option->_vibrationOnBtn));
    EXPECT_FALSE(On(option->_vibrationOffBtn));
}

TEST_F(OptionsTest, OnlyDefinedSitesOpenTheirSetPage) {
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    option->youtubeUrl = "https://video.example/channel";
    option->instagramUrl = "https://photo.example/page";
    // 0, 4 and -1 are outside the defined sites, and 3 is a defined site whose address is unset.
    // Neither kind may reach the opener.
    for (int type : {0, 4, -1, 3}) option->OpenOrbiskWeb(type);  // tiktok has no address set
    EXPECT_TRUE(opened.empty());
    option->OpenOrbiskWeb(1);
    option->OpenOrbiskWeb(2);
    // Comparing the whole list also checks the order and that each address was opened once.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://video.example/channel", "https://photo.example/page"}));
}

}  // namespace
