// The language picker: opening and closing its list, choosing a language, flag and caption;
// its buttons' check marks; the manager's sorting of helpers.
#include "screens/locale/locale_option.h"

#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "engine/ui/image.h"
#include "locale_fixture.h"
#include "screens/locale/locale_button.h"
#include "screens/locale/locale_form.h"
#include "screens/locale/locale_helper.h"
#include "screens/locale/locale_manager.h"

using Script::LocaleOption;
using Country = LocaleButton::ECountry;

namespace {

// Builds a picker with its list and language buttons wired by hand. Tests press the real Button
// components, so each press runs through the listeners that the picker and the language buttons
// attach themselves.
class LocaleOptionTest : public LocaleWorld {
  protected:
    engine::Button* NewButton(const std::string& name, engine::Transform* parent) {
        return NewRect(name, parent)->gameObject()->AddComponent<engine::Button>();
    }
    // Makes one language entry. The check mark is a child object whose active state is the mark
    // itself; it starts active, which the Thai test relies on.
    LocaleButton* NewLanguage(Country country, engine::Transform* parent) {
        engine::RectTransform* rt = NewRect("Lang", parent);
        auto* b = rt->gameObject()->AddComponent<LocaleButton>();
        b->_country = country;
        b->_languageBtn = rt->gameObject()->AddComponent<engine::Button>();
        b->_checkGo = NewRect("Check", rt)->gameObject();
        return b;
    }
    // A picker with English, Korean and French buttons; built inactive, as a scene would wire it.
    LocaleOption* Picker() {
        engine::RectTransform* root = NewRect("Picker");
        // While the root is inactive the picker does not start up, so its fields can be filled in
        // any order. It must be switched on only after the last one is set.
        root->gameObject()->SetActive(false);
        auto* option = root->gameObject()->AddComponent<LocaleOption>();
        option->_languageBtn = NewButton("Open", root);
        option->_outBtn = NewButton("Out", root);
        option->_outBtn->gameObject()->SetActive(false);
        option->_scollBox = NewRect("Box", root)->gameObject();
        // The list starts closed, which also keeps the language buttons inside it from starting
        // until it is opened.
        option->_scollBox->SetActive(false);
        for (Country c : {Country::English, Country::Korea, Country::France})
            option->_btnGroups.push_back(NewLanguage(c, option->_scollBox->transform()));
        option->_countryIcon = NewRect("Flag", root)->gameObject()->AddComponent<engine::Image>();
        option->_countryTmp = NewRect("Caption", root)->gameObject()->AddComponent<engine::Text>();
        root->gameObject()->SetActive(true);
        return option;
    }
    static bool Checked(LocaleButton* b) { return b->_checkGo->activeSelf(); }
};

TEST_F(LocaleOptionTest, LanguageButtonOpensTheListAndOutButtonClosesIt) {
    LocaleOption* option = Picker();
    Step();
    option->_languageBtn->Press();
    EXPECT_TRUE(option->_isScollClick);
    EXPECT_TRUE(option->_scollBox->activeSelf());
    EXPECT_TRUE(option->_outBtn->gameObject()->activeSelf());
    // The out button is shown only together with the list, and pressing it has to undo all three
    // changes: the flag, the list and the button itself.
    option->_outBtn->Press();
    EXPECT_FALSE(option->_isScollClick);
    EXPECT_FALSE(option->_scollBox->activeSelf());
    EXPECT_FALSE(option->_outBtn->gameObject()->activeSelf());
}

TEST_F(LocaleOptionTest, ChoosingALanguageSetsItMarksItAndRefreshesEveryLabel) {
    SetLanguage(10);
    // Registered before the press, because choosing French makes the picker load its flag from
    // this path.
    auto french = Picture("Country/France");
    LocaleOption* option = Picker();
    Step();
    EXPECT_EQ(option->_countryTmp->text(), "English");
    option->_languageBtn->Press();
    Step();  // the buttons start when their list first shows
    EXPECT_TRUE(Checked(option->_btnGroups[0]));
    EXPECT_FALSE(Checked(option->_btnGroups[1]));

    std::vector<bool> raised;
    // Records both how often the event is raised and with what value. The listener holds a
    // reference to a local vector while the event outlives the test, so it has to be removed
    // before the test ends.
    auto token = LocaleOption::OnChangedLanguageEvent()->AddListener([&](bool v) { raised.push_back(v); });
    option->_btnGroups[2]->_languageBtn->Press();
    LocaleOption::OnChangedLanguageEvent()->RemoveListener(token);

    EXPECT_EQ(static_cast<int>(Orbisk::Core::App::Language()), 14);
    // The choice is also written to Prefs, as the same number that App holds.
    EXPECT_EQ(engine::Prefs::GetInt("ky_l", 0), 14);
    EXPECT_EQ(raised, std::vector<bool>{true});
    // The mark has to move from English to French, so both buttons react to the choice and not
    // just the one pressed.
    EXPECT_FALSE(Checked(option->_btnGroups[0]));
    EXPECT_TRUE(Checked(option->_btnGroups[2]));
    EXPECT_TRUE(option->_isScollClick);  // the list stays open
    EXPECT_EQ(option->_countryIcon->sprite, french);
    EXPECT_EQ(option->_countryTmp->font, fonts["Fonts/France"]);
    EXPECT_EQ(option->_countryTmp->text(), "Français");
}

TEST_F(LocaleOptionTest, ChoosingTheCurrentLanguageStillRaisesAndRefreshes) {
    SetLanguage(23);
    LocaleOption* option = Picker();
    engine::RectTransform* rt = NewRect("Label");
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    auto* helper = rt->gameObject()->AddComponent<Script::LocaleHelper>();
    helper->_textType = Script::LocaleHelper::ETextType::TextMesh;
    helper->_localeKey = Script::LocaleHelper::EKey::LOBBY_DAILY;
    // This press comes before the first Step and still opens the list, so the picker attaches its
    // listener on activation. The Step after it then starts the label and the language buttons
    // together.
    option->_languageBtn->Press();
    Step();
    // Korean is already the language, so an unchanged label would prove nothing. Overwriting the
    // text makes the refresh visible: it must put the table's word back.
    text->SetText("changed by hand");
    int raised = 0;
    auto token = LocaleOption::OnChangedLanguageEvent()->AddListener([&](bool) { ++raised; });
    option->_btnGroups[1]->_languageBtn->Press();
    LocaleOption::OnChangedLanguageEvent()->RemoveListener(token);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(text->text(), "출석");
}

TEST_F(LocaleOptionTest, ThaiShowsTheTaiwanFlagAndKeepsAuthoredCheckMarks) {
    SetLanguage(36);
    auto taiwan = Picture("Country/Taiwan");
    LocaleOption* option = Picker();
    // None of the picker's buttons stands for Thai. The marks begin as on, off, on, so code that
    // set or cleared them all would be noticed.
    option->_btnGroups[1]->_checkGo->SetActive(false);
    option->_btnGroups[2]->_checkGo->SetActive(true);
    option->_languageBtn->Press();
    Step();
    EXPECT_EQ(option->_countryIcon->sprite, taiwan);
    EXPECT_EQ(option->_countryTmp->font, fonts["Fonts/Thai"]);
    EXPECT_EQ(option->_countryTmp->text(), "ไทย");
    EXPECT_TRUE(Checked(option->_btnGroups[0]));  // authored: active
    EXPECT_FALSE(Checked(option->_btnGroups[1]));
    EXPECT_TRUE(Checked(option->_btnGroups[2]));
}

TEST_F(LocaleOptionTest, UnlistedLanguageSetsOnlyTheCaptionText) {
    SetLanguage(20);
    auto flag = Picture("Authored");
    LocaleOption* option = Picker();
    // The authored flag must survive: an unlisted language has neither flag nor font, and only the
    // caption text is written, here with an empty string.
    option->_countryIcon->sprite = flag;
    Step();
    EXPECT_EQ(option->_countryIcon->sprite, flag);
    EXPECT_EQ(option->_countryTmp->font, nullptr);
    EXPECT_EQ(option->_countryTmp->text(), "");  // the table has no Indonesian caption
}

TEST_F(LocaleOptionTest, EveryCountrySetsItsLanguageAndNoneChangesNothing) {
    const std::pair<Country, int> cases[] = {
        {Country::English, 10}, {Country::China_Simp, 40}, {Country::China_Trad, 41}, {Country::Japan, 22},
        {Country::Korea, 23},   {Country::Germany, 15},    {Country::France, 14},     {Country::Portugal, 28},
        {Country::Arab, 1},     {Country::Italy, 21},      {Country::Turkey, 37},     {Country::Spain, 34},
    };
    // The button has no parent and no Step is run, since ChangeLanguage is called directly and
    // depends on _country alone.
    LocaleButton* b = NewLanguage(Country::None, nullptr);
    for (auto [country, language] : cases) {
        b->_country = country;
        b->ChangeLanguage();
        EXPECT_EQ(static_cast<int>(Orbisk::Core::App::Language()), language);
    }
    // None must leave the language from the last row of the table, Spain's 34.
    b->_country = Country::None;
    b->ChangeLanguage();
    EXPECT_EQ(static_cast<int>(Orbisk::Core::App::Language()), 34);
}

TEST_F(LocaleOptionTest, ManagerSortsActiveHelpersByType) {
    using Script::LocaleHelper;
    // Each helper is set up fully before the manager's first Step, because the manager sorts what
    // it finds then.
    auto make = [&](LocaleHelper::ETextType type, bool active) {
        engine::RectTransform* rt = NewRect("H");
        auto* h = rt->gameObject()->AddComponent<LocaleHelper>();
        h->_textType = type;
        rt->gameObject()->SetActive(active);
        return h;
    };
    LocaleHelper* text = make(LocaleHelper::ETextType::TextMesh, true);
    LocaleHelper* image = make(LocaleHelper::ETextType::Image, true);
    LocaleHelper* none = make(LocaleHelper::ETextType::None, true);
    // Left out of both groups because it is inactive; if it were counted, the text group would
    // hold two entries.
    make(LocaleHelper::ETextType::TextMesh, false);
    auto* manager = NewRect("Manager")->gameObject()->AddComponent<Script::LocaleManager>();
    Step();
    ASSERT_EQ(manager->_localeTmpGroups.size(), 1u);
    EXPECT_EQ(manager->_localeTmpGroups[0].get(), text);
    ASSERT_EQ(manager->_localeImgGroups.size(), 2u);
    // The image group takes everything that is not TextMesh, so a helper of type None lands there
    // too, in the order the helpers were made.
    EXPECT_EQ(manager->_localeImgGroups[0].get(), image);
    EXPECT_EQ(manager->_localeImgGroups[1].get(), none);
}

TEST_F(LocaleOptionTest, TextFormTakesItsOwnText) {
    engine::RectTransform* rt = NewRect("Form");
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    auto* form = rt->gameObject()->AddComponent<Script::LocaleTextMeshPro>();
    // The form's kind is known as soon as the component is added, whereas its text component is
    // checked only after the first frame.
    EXPECT_EQ(form->form, Script::LocaleForm::Eform::TextMeshPro);
    Step();
    EXPECT_EQ(form->_tmp.get(), text);
}

}  // namespace
