// The older title, name input and rank result screens.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "legacy_fixture.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/rank_cell.h"
#include "screens/legacy/readme.h"
#include "screens/legacy/result_view.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/title_view.h"
#include "screens/legacy/user_name_input.h"

namespace {

using Legacy::LegacyScenes;
using Legacy::LegacyScreen;
using Legacy::ResultView;
using Legacy::TitleView;
using Legacy::UserNameInput;
using Orbisk::Core::User;

// Puts together the older title screen with its name input, and the rank result screen, and checks
// their texts, rewards, buttons and profile changes. MakeTitle links the title and the input to
// each other, because the country list opens in one and is closed from the other. Tests that
// depend on start-up step one frame after building a screen, while RankText and the Readme parsing
// are called without one. Choices made on the screens are read back from User.
class TitleResultTest : public legacy_testing::LegacyTest {
  protected:
    TitleView* MakeTitle() {
        auto* title = Make<TitleView>("TitleView", {.img = 3, .btn = 7, .txt = 4, .rt = 2, .inputs = 1});
        auto* input = Make<UserNameInput>("UserNameInput",
                                          {.img = 3, .btn = 3, .txt = 3, .rt = 2, .inputs = 1, .go = 1},
                                          title->transform());
        // Close belongs to the title, but the name input shows it while the country list is open,
        // so it needs this reference.
        input->_closeBtn = (*title)[TitleView::BTN::Close]->gameObject();
        title->_userNameInput = input;
        return title;
    }
    ResultView* MakeResult() { return Make<ResultView>("ResultView", {.btn = 2, .txt = 6, .go = 3}); }
};

TEST_F(TitleResultTest, OnlyTheTopThreeRanksTakeTheirOwnEnding) {
    // The special endings go by the whole number, not its last digit: 21 gives 21th and 101 gives
    // 101th. Zero and negative ranks take th as well.
    const std::pair<int, const char*> cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
                                                 {10, "10th"},   {11, "11th"},   {12, "12th"}, {13, "13th"},
                                                 {21, "21th"},   {22, "22th"},   {23, "23th"}, {101, "101th"},
                                                 {111, "111th"}, {112, "112th"}, {0, "0th"},   {-1, "-1th"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(ResultView::RankText(rank), text) << rank;
    ResultView* view = MakeResult();
    view->SetRankText(12);
    EXPECT_EQ((*view)[ResultView::TXT::PlayerRank]->text(), "12th");
}

TEST_F(TitleResultTest, TopRanksCelebrate) {
    struct Case {
        int rank;
        bool confetti, first, second;
    };
    const Case cases[] = {
        {1, true, true, false}, {2, false, false, true}, {3, false, false, true}, {4, false, false, false}};
    for (const Case& c : cases) {
        ResultView* view = MakeResult();
        // All result objects are turned off first, so one found active was turned on by
        // ShowParticle.
        for (auto& go : view->m_Go) go->SetActive(false);
        view->ShowParticle(c.rank);
        EXPECT_EQ((*view)[ResultView::GO::Confetti_1st]->activeSelf(), c.confetti) << c.rank;
        EXPECT_EQ((*view)[ResultView::GO::Imoji_1st]->activeSelf(), c.first) << c.rank;
        EXPECT_EQ((*view)[ResultView::GO::Imoji_2st]->activeSelf(), c.second) << c.rank;
    }
}

TEST_F(TitleResultTest, ClaimPaysOnceAndTheBackKeyStopsWithIt) {
    ResultView* view = MakeResult();
    // 250 differs from the per-rank coins below, so the final balance shows which amount Claim
    // paid.
    view->_rewardCoin = 250;
    view->_rewardCoins = {500, 300, 100};
    EXPECT_EQ(ResultView::_instance(), view);
    // GetReward is static and finds the coins set on this view. Ranks count from 1, so rank 1
    // takes the first entry, 500, and rank 4, past the end of the list, gives 0.
    EXPECT_EQ(ResultView::GetReward(1), 500);
    EXPECT_EQ(ResultView::GetReward(3), 100);
    EXPECT_EQ(ResultView::GetReward(4), 0);
    Step();
    // The key is released between the rounds, so the second round is a new press and not a held
    // key.
    for (int press = 0; press < 2; ++press) {
        engine::Input::Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
        Step();
        engine::Input::Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
        Step();
    }
    // Two presses, one payment: the balance is 250 rather than 500, with a single currency event,
    // because the first press hid the buttons.
    EXPECT_EQ(User::Coin(), 250);
    EXPECT_EQ(EventCount("earn_virtual_currency"), 1);
    EXPECT_FALSE(LegacyScreen::IsShown((*view)[ResultView::BTN::Claim]));
    EXPECT_FALSE(LegacyScreen::IsShown((*view)[ResultView::BTN::ExtraReward]));
    // Called directly, this brings Claim back at once, without stepping a frame.
    view->DelayShowClose();
    EXPECT_TRUE(LegacyScreen::IsShown((*view)[ResultView::BTN::Claim]));
}

TEST_F(TitleResultTest, OptionButtonShowsOnlyInDevelopmentBuilds) {
    for (bool dev : {false, true}) {
        auto settings = std::make_unique<Orbisk::BuildTools::BuildSetting>();
        settings->_dev = dev;
        // The setting must be in place before the title's first frame, after which Option is
        // checked. SetInstance takes ownership, so settings is empty from here on.
        Orbisk::BuildTools::BuildSetting::SetInstance(std::move(settings));
        TitleView* title = MakeTitle();
        Step();
        EXPECT_EQ(LegacyScreen::IsShown((*title)[TitleView::BTN::Option]), dev);
        EXPECT_EQ(TitleView::singleton(), title);
        engine::Object::Destroy(title->gameObject());
        // Lets the destruction take effect before the next round's title registers as the
        // singleton.
        Step();
    }
}

TEST_F(TitleResultTest, NicknameFillsTheFieldUnlessEmptyOrNull) {
    // The word null is treated like an empty name, not as something a player typed.
    for (const char* name : {"", "null", "Mina"}) {
        User::SetNickName(name);
        TitleView* title = MakeTitle();
        auto* field = (*title->_userNameInput)[UserNameInput::IF::Name];
        // Text planted before the first frame: it must survive for the two names that count as
        // missing and be replaced by Mina.
        field->SetTextWithoutNotify("as authored");
        Step();
        EXPECT_EQ(field->text(), std::string(name) == "Mina" ? "Mina" : "as authored") << name;
        engine::Object::Destroy(title->gameObject());
        Step();
    }
    TitleView* title = MakeTitle();
    Step();
    auto* field = (*title->_userNameInput)[UserNameInput::IF::Name];
    field->SetText("Jun");
    // Ends the edit by hand, since no key or focus change does so here; the name must then be in
    // the profile.
    field->onEndEdit.Invoke(field->text());
    EXPECT_EQ(User::NickName(), "Jun");
}

TEST_F(TitleResultTest, CountryListOpensClosesAndPicksAFlag) {
    TitleView* title = MakeTitle();
    UserNameInput* input = title->_userNameInput;
    Step();
    // With nothing unlocked yet, the lock picture and the UnlockAll button are both expected.
    EXPECT_TRUE(LegacyScreen::IsShown((*input)[UserNameInput::IMG::Locked]));
    EXPECT_TRUE(LegacyScreen::IsShown((*input)[UserNameInput::BTN::UnlockAll]));
    (*input)[UserNameInput::BTN::Country]->Press();
    EXPECT_TRUE((*input)[UserNameInput::GO::SelectCountry]->activeSelf());
    // The arrow is turned over by a negative y scale while the list is open and goes back to 1
    // when it closes.
    EXPECT_EQ((*input)[UserNameInput::RT::MarkDown]->localScale().y, -1);
    EXPECT_TRUE(LegacyScreen::IsShown((*title)[TitleView::BTN::Close]));

    // The country comes from an object name: the button's child is called Korea, and that name
    // ends up in User::Country while the child's sprite goes to the country picture.
    engine::Object* flagBtn = engine::UIBuilder::Node("FlagBtn", input->transform(), {10, 10});
    auto* btn = flagBtn->AddComponent<engine::Button>();
    auto* flag =
        engine::UIBuilder::Node("Korea", flagBtn->transform(), {10, 10})->AddComponent<engine::Image>();
    // A real sprite, because comparing two null ones would pass even if nothing had been copied.
    flag->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
    input->OnSelecetedCountry(btn);
    EXPECT_EQ(User::Country(), "Korea");
    EXPECT_EQ((*input)[UserNameInput::IMG::Country]->sprite, flag->sprite);

    title->OnButtonEvent(static_cast<int>(TitleView::BTN::Close));
    EXPECT_FALSE((*input)[UserNameInput::GO::SelectCountry]->activeSelf());
    EXPECT_EQ((*input)[UserNameInput::RT::MarkDown]->localScale().y, 1);
    EXPECT_FALSE(LegacyScreen::IsShown((*title)[TitleView::BTN::Close]));
    // Picking a country changed the profile, so it must have been saved by now.
    EXPECT_FALSE(User::IsDirty());
}

TEST_F(TitleResultTest, ShopButtonsChooseTheShopAndStartTapHidesItself) {
    TitleView* title = MakeTitle();
    Step();
    const std::pair<TitleView::BTN, Legacy::SkinShop::ESHOP> cases[] = {
        {TitleView::BTN::SwordSkin, Legacy::SkinShop::ESHOP::SWORD},
        {TitleView::BTN::CharacterSkin, Legacy::SkinShop::ESHOP::SKIN}};
    for (const auto& [button, kind] : cases) {
        (*title)[button]->Press();
        // Checked before the Step, so the shop kind is already set by the press and ready when the
        // shop scene loads.
        EXPECT_EQ(Legacy::SkinShop::shop, kind);
        Step();
        EXPECT_EQ(loads.back(), LegacyScenes::SKIN_SHOP);
    }
    (*title)[TitleView::BTN::Start]->Press();
    EXPECT_FALSE(LegacyScreen::IsShown((*title)[TitleView::BTN::Start]));
}

TEST_F(TitleResultTest, BlinkFadesTheTapPictureOutAndIn) {
    TitleView* title = MakeTitle();
    Step();
    title->StartRoutine(title->Co_BlinkImage());
    auto alpha = [&] { return (*title)[TitleView::IMG::Taptostart]->color().a; };
    // Fading out takes about a second and fading in another: alpha is near 0.5 after 30 frames, 0
    // after 60 and 0.5 again after 90. The tolerance of 0.05 amounts to about three frames of
    // fading.
    Step(30);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    Step(30);
    EXPECT_NEAR(alpha(), 0.0f, 0.05f);
    Step(30);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
}

TEST_F(TitleResultTest, ReadmeReadsItsSections) {
    // The second entry of sections is a bare number, not an object; it is skipped, which leaves
    // one section.
    auto r = Legacy::Readme::FromJson(nlohmann::json::parse(
        R"({"title":"Template","loadedLayout":true,"sections":[{"heading":"Start","url":"x"},3]})"));
    EXPECT_EQ(r.title, "Template");
    EXPECT_TRUE(r.loadedLayout);
    ASSERT_EQ(r.sections.size(), 1u);
    EXPECT_EQ(r.sections[0].heading, "Start");
    EXPECT_EQ(r.sections[0].url, "x");
    // A document that is an array at the top yields an empty Readme instead of an error.
    EXPECT_TRUE(Legacy::Readme::FromJson(nlohmann::json::array()).sections.empty());
}

}  // namespace
