// Text lookup by language, line breaks, missing keys and composite formatting.
#include <gtest/gtest.h>

#include "framework/statics/locale.h"
#include "statics_fixture.h"

using namespace Orbisk::Statics;

namespace {
class LocaleTest : public StaticsTest {
  protected:
    void SetUp() override {
        StaticsTest::SetUp();
        // In the row "ALL" each column holds a text of its own, so reading the wrong column shows
        // up at once. The raw string keeps both backslashes of \\n and JSON turns them into one,
        // so the stored text holds a backslash and an n, not a line break.
        DataBase::Parse<Locale>(R"([{"id":0,"key":""},
            {"id":1,"key":"ALL","en":"en","zh_simp":"zs","zh_trad":"zt","ja":"ja","ko":"ko","de":"de",
             "fr":"fr","es":"es","po":"po","ar":"ar","it":"it","tu":"tu","th":"th","id_":"id","ru":"ru"},
            {"id":2,"key":"LINES","en":"one\\ntwo\\\\n","ko":"하나\\n둘"},
            {"id":3,"key":"COUNT","en":"Play {0} more levels to open {1}! {{0}} {2}"},
            {"id":4,"key":"ONLY_EN","en":"English"}])");
    }
};
}  // namespace

// Language 20 reads the column "id_", because "id" is already the row number.
TEST_F(LocaleTest, EachLanguageReadsItsColumn) {
    const std::pair<int, const char*> cases[] = {
        {1, "ar"},
        {10, "en"},
        {14, "fr"},
        {15, "de"},
        {20, "id"},
        {21, "it"},
        {22, "ja"},
        {23, "ko"},
        {28, "po"},
        {30, "ru"},
        {34, "es"},
        {36, "th"},
        {37, "tu"},
        {40, "zs"},
        {41, "zt"},
        // Languages without a column read English.
        {6, "en"},
        {42, "en"},
        {0, "en"},
        {-1, "en"},
    };
    for (auto [lang, text] : cases) {
        // The language source set by the fixture reads this member on each call, so assigning it
        // is enough to switch.
        language = lang;
        EXPECT_EQ(ExtensionMethod::Locale("ALL"), text) << lang;
    }
}

// English stands in only for languages that have no column. Korean has one, so its missing text
// stays empty.
TEST_F(LocaleTest, EmptyColumnGivesEmptyText) {
    language = 23;
    EXPECT_EQ(ExtensionMethod::Locale("ONLY_EN"), "");
    language = 10;
    EXPECT_EQ(ExtensionMethod::Locale("ONLY_EN"), "English");
}

TEST_F(LocaleTest, BackslashNBecomesALineBreak) {
    // The stored text ends in two backslashes and an n. Only the backslash next to the n is used
    // up, so one backslash remains before the final line break.
    EXPECT_EQ(ExtensionMethod::Locale("LINES"), "one\ntwo\\\n");
    language = 23;
    EXPECT_EQ(ExtensionMethod::Locale("LINES"), "하나\n둘");
}

// The key contains a backslash and an n to show that line breaks are replaced in found texts only.
// An empty key gives empty text and no log line.
TEST_F(LocaleTest, MissingKeyComesBackUnchangedWithAnInfoLine) {
    EXPECT_EQ(ExtensionMethod::Locale("NO_SUCH\\nKEY"), "NO_SUCH\\nKEY");
    EXPECT_EQ(log->Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"<color=#FF0000>Not Found : NO_SUCH\\nKEY</color>"}));
    log->Clear();
    EXPECT_EQ(ExtensionMethod::Locale(""), "");
    EXPECT_TRUE(log->Messages().empty());
}

TEST_F(LocaleTest, WithoutALanguageSourceTheLanguageIsEnglish) {
    ExtensionMethod::SetLanguageSource({});
    EXPECT_EQ(ExtensionMethod::CurrentLanguage(), 10);
    EXPECT_EQ(ExtensionMethod::Locale("ALL"), "en");
}

// With two parameters {0} and {1} are filled, the doubled braces of {{0}} shrink to a literal {0},
// and {2} stays as it is because it has no parameter.
TEST_F(LocaleTest, ParametersFillNumberedPlaceholders) {
    EXPECT_EQ(ExtensionMethod::Locale("COUNT", {"3", "Chapter 2"}),
              "Play 3 more levels to open Chapter 2! {0} {2}");
    // A surplus parameter is ignored when the text has no placeholder for it.
    EXPECT_EQ(ExtensionMethod::Locale("ALL", {"x"}), "en");
}
