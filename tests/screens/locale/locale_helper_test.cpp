// Localised labels: text, font, per-language size, position and boldness, picture labels.
#include "screens/locale/locale_helper.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "locale_fixture.h"
#include "screens/locale/locale_option.h"

using Script::LocaleHelper;
using Key = LocaleHelper::EKey;
using Type = LocaleHelper::ETextType;

namespace {

// Builds labels and refreshes them without a picker. A helper does its first refresh in the first
// Step after it is added, so tests set the language and the helper's fields between Label and
// Step.
class LocaleHelperTest : public LocaleWorld {
  protected:
    // A UI label "authored" at size 24, position (10, 20), with the given style and text.
    LocaleHelper* Label(Key key, Type type = Type::TextMesh, bool bold = false) {
        engine::RectTransform* rt = NewRect("Label");
        rt->SetAnchoredPosition({10, 20});
        auto* text = rt->gameObject()->AddComponent<engine::Text>();
        text->fontSize = 24;
        text->bold = bold;
        text->SetText("authored");
        auto* helper = rt->gameObject()->AddComponent<LocaleHelper>();
        helper->_textType = type;
        helper->_localeKey = key;
        return helper;
    }
    static engine::Vector2 Pos(LocaleHelper* h) {
        return static_cast<engine::RectTransform*>(h->transform())->anchoredPosition();
    }
    // Refreshes the listening helpers by hand. Call it after SetLanguage, because the refresh
    // reads the language from App; the bool carries no language.
    static void Raise() { Script::LocaleOption::OnChangedLanguageEvent()->Invoke(true); }
};

TEST_F(LocaleHelperTest, EachLanguageTakesItsFontAndItsOwnLayoutFields) {
    struct Case {
        int language;
        const char* font;
        int size;  // the size given to that language's field below; 24 = the label's own
    } cases[] = {
        {10, "Fonts/English", 31}, {40, "Fonts/China_Simp", 32}, {41, "Fonts/China_Trad", 33},
        {22, "Fonts/Japan", 34},   {23, "Fonts/Korea", 35},      {15, "Fonts/Germany", 36},
        {14, "Fonts/France", 37},  {34, "Fonts/Spain", 38},      {28, "Fonts/Portugal", 39},
        {1, "Fonts/Arab", 40},     {21, "Fonts/Italia", 41},     {37, "Fonts/Turkey", 42},
        {36, "Fonts/Thai", 24},  // Thai: font only
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        LocaleHelper* h = Label(Key::LOBBY_DAILY);
        // Each field gets its own value, 31 to 42 for sizes and 1 to 12 for positions, so a helper
        // that read another language's field would be noticed.
        h->_usFontSize = 31;
        h->_csFontSize = 32;
        h->_ctFontSize = 33;
        h->_jaFontSize = 34;
        h->_koFontSize = 35;
        h->_deFontSize = 36;
        h->_frFontSize = 37;
        h->_esFontSize = 38;
        h->_poFontSize = 39;
        h->_arFontSize = 40;
        h->_itFontSize = 41;
        h->_tuFontSize = 42;
        h->_ustmpPos = {1, 1, 0};
        h->_cstmpPos = {2, 2, 0};
        h->_cttmpPos = {3, 3, 0};
        h->_jatmpPos = {4, 4, 0};
        h->_kotmpPos = {5, 5, 0};
        h->_detmpPos = {6, 6, 0};
        h->_frtmpPos = {7, 7, 0};
        h->_estmpPos = {8, 8, 0};
        h->_potmpPos = {9, 9, 0};
        h->_artmpPos = {10, 10, 0};
        h->_ittmpPos = {11, 11, 0};
        h->_tutmpPos = {12, 12, 0};
        Step();
        EXPECT_EQ(h->TextUgui()->font, fonts[c.font]) << c.language;
        EXPECT_EQ(h->TextUgui()->fontSize, c.size) << c.language;
        // The x given to a language is its size minus 30: Korean has size 35 and x 5. Thai has no
        // layout fields, so it keeps the authored 24 and x 10.
        float expectedX = c.size == 24 ? 10.0f : static_cast<float>(c.size - 30);
        EXPECT_FLOAT_EQ(Pos(h).x, expectedX) << c.language;
        // Removes the label at once, so no helper from this round is left when the language
        // changes for the next.
        engine::Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(LocaleHelperTest, TextFollowsTheLanguageAndMissingKeysShowTheirName) {
    SetLanguage(23);
    LocaleHelper* daily = Label(Key::LOBBY_DAILY);
    // This key is not in the fixture's table, so the label shows the key's own name and the lookup
    // logs it in red.
    LocaleHelper* missing = Label(Key::THEME_POPUP_GET_MORE_Coin);
    Step();
    EXPECT_EQ(daily->TextUgui()->text(), "출석");
    EXPECT_EQ(missing->TextUgui()->text(), "THEME_POPUP_GET_MORE_Coin");
    EXPECT_TRUE(log->Contains("<color=#FF0000>Not Found : THEME_POPUP_GET_MORE_Coin</color>"));
    SetLanguage(14);
    // The labels are already started, so this is a second refresh, and both the text and the font
    // have to change.
    Raise();
    EXPECT_EQ(daily->TextUgui()->text(), "Quotidien");
    EXPECT_EQ(daily->TextUgui()->font, fonts["Fonts/France"]);
}

TEST_F(LocaleHelperTest, UnlistedLanguageKeepsTheFontAndLayoutLoadedBefore) {
    SetLanguage(20);  // Indonesian: a text column but no font or layout
    LocaleHelper* h = Label(Key::LOBBY_DAILY);
    h->_koFontSize = 40;
    h->_kotmpPos = {50, 60, 0};
    Step();
    EXPECT_EQ(h->TextUgui()->text(), "Harian");
    // No listed language has been applied to this label yet, so there is no earlier font to keep.
    EXPECT_EQ(h->TextUgui()->font, nullptr);
    EXPECT_EQ(h->TextUgui()->fontSize, 24);
    EXPECT_FLOAT_EQ(Pos(h).x, 10);

    SetLanguage(23);
    Raise();
    // Russian supplies a text but no font or layout, so the label keeps what Korean set, size 40
    // at (50, 60), and does not go back to the authored values.
    SetLanguage(30);  // Russian
    Raise();
    EXPECT_EQ(h->TextUgui()->text(), "Ежедневно");
    EXPECT_EQ(h->TextUgui()->font, fonts["Fonts/Korea"]);
    EXPECT_EQ(h->TextUgui()->fontSize, 40);
    EXPECT_FLOAT_EQ(Pos(h).x, 50);
    EXPECT_FLOAT_EQ(Pos(h).y, 60);
}

TEST_F(LocaleHelperTest, ZeroLayoutValuesReturnToTheLabelsOwnSizeAndPosition) {
    SetLanguage(23);
    LocaleHelper* h = Label(Key::LOBBY_DAILY);
    h->_koFontSize = 40;
    h->_kotmpPos = {50, 60, 0};
    Step();
    ASSERT_EQ(h->TextUgui()->fontSize, 40);
    // English is a listed language whose fields were left at zero, and zero means the label's own
    // value. That is the difference from an unlisted language, which keeps the previous layout.
    SetLanguage(10);
    Raise();
    EXPECT_EQ(h->TextUgui()->fontSize, 24);
    EXPECT_FLOAT_EQ(Pos(h).x, 10);
    EXPECT_FLOAT_EQ(Pos(h).y, 20);
    // The helper holds the authored size in _fontSize; applying Korean's 40 must not overwrite it,
    // or there would be nothing to return to.
    EXPECT_FLOAT_EQ(h->_fontSize, 24);
}

TEST_F(LocaleHelperTest, UnBoldFlagAndRestoringTheLabelsOwnBold) {
    // Both starting styles are needed: with bold text the flag must turn bold off and English must
    // bring it back, and with plain text English must not turn bold on.
    for (bool ownBold : {true, false}) {
        SetLanguage(23);
        LocaleHelper* h = Label(Key::LOBBY_DAILY, Type::TextMesh, ownBold);
        h->_isKoTmpBold = true;  // Korean shows it not bold
        Step();
        EXPECT_FALSE(h->TextUgui()->bold) << ownBold;
        SetLanguage(10);
        Raise();
        EXPECT_EQ(h->TextUgui()->bold, ownBold);
        engine::Object::DestroyImmediate(h->gameObject());
    }
}

TEST_F(LocaleHelperTest, KeyNoneKeepsTheAuthoredTextButGetsFontAndLayout) {
    SetLanguage(23);
    // Key None skips the text lookup only; the language's font and size are still applied.
    LocaleHelper* h = Label(Key::None);
    h->_koFontSize = 30;
    Step();
    EXPECT_EQ(h->TextUgui()->text(), "authored");
    EXPECT_EQ(h->TextUgui()->font, fonts["Fonts/Korea"]);
    EXPECT_EQ(h->TextUgui()->fontSize, 30);
}

TEST_F(LocaleHelperTest, TypeNoneAndNewSkinTitleGetOnlyTheFontAndLogEachRefresh) {
    SetLanguage(23);
    LocaleHelper* typeNone = Label(Key::LOBBY_DAILY, Type::None);
    LocaleHelper* title = Label(Key::UI_NEWSKIN_TITLE);
    // Both helpers get a Korean size, so the unchanged 24 below shows that the layout step is
    // skipped and not merely empty.
    typeNone->_koFontSize = title->_koFontSize = 40;
    Step();
    for (LocaleHelper* h : {typeNone, title}) {
        EXPECT_EQ(h->TextUgui()->text(), "authored");
        EXPECT_EQ(h->TextUgui()->font, fonts["Fonts/Korea"]);
        EXPECT_EQ(h->TextUgui()->fontSize, 24);
    }
    Raise();
    int lines = 0;
    // The comparison adds 1 for each matching line. Two helpers refreshed twice, once in Step and
    // once by Raise, make 4.
    for (const auto& m : log->Messages()) lines += m == "NULL CALL!";
    EXPECT_EQ(lines, 4);
}

TEST_F(LocaleHelperTest, MissingFontSetsTheTextOnly) {
    // Drops the fonts that SetUp registered. The text is still set, but without a font the refresh
    // leaves the layout alone: the size stays 24 although Korean asks for 40.
    engine::Resources::Reset();  // no font resources at all
    SetLanguage(23);
    LocaleHelper* h = Label(Key::LOBBY_DAILY);
    h->_koFontSize = 40;
    Step();
    EXPECT_EQ(h->TextUgui()->text(), "출석");
    EXPECT_EQ(h->TextUgui()->font, nullptr);
    EXPECT_EQ(h->TextUgui()->fontSize, 24);
}

TEST_F(LocaleHelperTest, WorldTextGetsOnlyTheFont) {
    SetLanguage(23);
    // The label is built by hand here because it needs a world-space canvas as its parent, and
    // Label creates a rect without one.
    engine::RectTransform* canvasRt = NewRect("World");
    canvasRt->gameObject()->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    engine::RectTransform* rt = NewRect("Label", canvasRt);
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetText("words");
    text->fontSize = 24;
    auto* h = rt->gameObject()->AddComponent<LocaleHelper>();
    h->_textType = Type::TextMesh;
    h->_localeKey = Key::LOBBY_DAILY;
    h->_koFontSize = 40;
    Step();
    // Under a world-space canvas the component is reached through Text() and TextUgui() is null.
    // The Korean text and size set above must both be ignored.
    EXPECT_EQ(h->TextUgui(), nullptr);
    ASSERT_EQ(h->Text(), text);
    EXPECT_EQ(text->font, fonts["Fonts/Korea"]);
    EXPECT_EQ(text->text(), "words");
    EXPECT_EQ(text->fontSize, 24);
}

TEST_F(LocaleHelperTest, PictureLabelsLoadTheLanguagesPicture) {
    // Several languages share another's picture: Thai uses the China one, and 28 takes
    // Special_Spain. Languages without a picture name load the bare prefix, such as
    // "Fonts/Special_" for 20.
    struct Case {
        int language;
        Key key;
        const char* path;
    } cases[] = {
        {10, Key::GALLERY_BONUS, "Fonts/Special_English"}, {10, Key::MAGIC_TITLE, "Fonts/Magic_English"},
        {28, Key::GALLERY_BONUS, "Fonts/Special_Spain"},   {21, Key::MAGIC_TITLE, "Fonts/Magic_Italy"},
        {36, Key::GALLERY_BONUS, "Fonts/Special_China"},   {41, Key::MAGIC_TITLE, "Fonts/Magic_China"},
        {20, Key::GALLERY_BONUS, "Fonts/Special_"},        {30, Key::MAGIC_TITLE, "Fonts/Magic_"},
    };
    for (const Case& c : cases) {
        // Must be registered before Step, when the helper loads its picture. Each row gets a new
        // sprite, so an image left over from another row cannot match.
        auto picture = Picture(c.path);
        SetLanguage(c.language);
        engine::RectTransform* rt = NewRect("Picture");
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        auto* h = rt->gameObject()->AddComponent<LocaleHelper>();
        h->_textType = Type::Image;
        h->_localeKey = c.key;
        // Pictures take their position from this one field, whatever the language.
        h->_tmpPos = {7, 8, 0};
        Step();
        EXPECT_EQ(image->sprite, picture) << c.path;
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 7);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 8);
        engine::Object::DestroyImmediate(rt->gameObject());
    }
}

TEST_F(LocaleHelperTest, MissingPictureClearsTheSpriteAndOtherImageKeysAreLeftAlone) {
    SetLanguage(23);
    auto authored = Picture("Authored");
    engine::RectTransform* rt = NewRect("Picture");
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite = authored;
    rt->SetAnchoredPosition({3, 4});
    auto* h = rt->gameObject()->AddComponent<LocaleHelper>();
    h->_textType = Type::Image;
    // This key names a text and not a picture, so an Image helper must leave the authored sprite
    // in place.
    h->_localeKey = Key::LOBBY_DAILY;
    Step();
    EXPECT_EQ(image->sprite, authored);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 3);  // zero _tmpPos: not moved
    h->_localeKey = Key::GALLERY_BONUS;
    // Now the key does name a picture, but none is registered for Korean. The sprite becomes null,
    // so the old image is not left standing in for the missing one.
    Raise();
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(LocaleHelperTest, ListensFromItsFirstFrameUntilDestroyedAlsoWhileInactive) {
    auto event = Script::LocaleOption::OnChangedLanguageEvent();
    // The event is shared by the whole program, so the test compares with the count at its start
    // and does not assume zero.
    size_t before = event->listenerCount();
    SetLanguage(10);
    LocaleHelper* h = Label(Key::LOBBY_DAILY);
    EXPECT_EQ(event->listenerCount(), before);
    // Adding the component does not subscribe it; the first frame does.
    Step();
    EXPECT_EQ(event->listenerCount(), before + 1);
    // Deactivating must not unsubscribe the helper, otherwise a label hidden during a language
    // change would come back with the old text.
    h->gameObject()->SetActive(false);
    SetLanguage(23);
    Raise();
    EXPECT_EQ(h->TextUgui()->text(), "출석");
    engine::Object::Destroy(h->gameObject());
    // The count is read after this Step, by which time the destroyed helper must have removed its
    // listener; a leftover one would be called by the Raise below.
    Step();
    EXPECT_EQ(event->listenerCount(), before);
    Raise();  // no call into the destroyed helper
}

TEST_F(LocaleHelperTest, KeyNamesAreTheTableNames) {
    EXPECT_EQ(LocaleHelper::KeyName(Key::None), "None");
    EXPECT_EQ(LocaleHelper::KeyName(Key::UI_NEWSKIN_TITLE), "UI_NEWSKIN_TITLE");
    // The numbers are pinned at several places along the enum, so a key inserted or removed before
    // one of them shifts it and is noticed here.
    EXPECT_EQ(static_cast<int>(Key::UI_NEWSKIN_TITLE), 9);
    EXPECT_EQ(static_cast<int>(Key::GALLERY_BONUS), 32);
    EXPECT_EQ(static_cast<int>(Key::MAGIC_TITLE), 71);
    EXPECT_EQ(static_cast<int>(Key::SPECIAL_POPUP_NOTNANKS), 74);
    EXPECT_EQ(LocaleHelper::KeyName(Key::OFFLINECHECKER_TRYAGAIN), "OFFLINECHECKER_TRYAGAIN");
    EXPECT_EQ(static_cast<int>(Key::OFFLINECHECKER_TRYAGAIN), 84);
}

}  // namespace
