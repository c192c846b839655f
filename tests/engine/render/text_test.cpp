#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

using namespace engine;

class TextTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        settings.font = Font::Find("DejaVu Sans");
        ASSERT_TRUE(settings.font);
        settings.fontSize = 20;
    }
    float Width(const std::string& s) { return TextLayout::PreferredWidth(s, settings); }
    TextSettings settings;
};

TEST_F(TextTest, MeasuresByTheFontsAdvancesAtTheGivenSize) {
    // DejaVu Sans advances: 'i' 569/2048 em, 'W' 2025/2048 em (hinted to whole pixels).
    EXPECT_NEAR(Width("i"), 569.0f / 2048 * 20, 0.6f);
    EXPECT_NEAR(Width("W"), 2025.0f / 2048 * 20, 0.6f);
    EXPECT_FLOAT_EQ(Width("iiii"), 4 * Width("i"));
    // The longest line counts, trailing spaces do not.
    EXPECT_FLOAT_EQ(Width("ab\nabcd"), Width("abcd"));
    EXPECT_FLOAT_EQ(Width("abcd   "), Width("abcd"));
    settings.fontSize = 40;
    EXPECT_NEAR(Width("W"), 2025.0f / 2048 * 40, 0.6f);
    EXPECT_NEAR(settings.font->LineHeight(40), 2 * settings.font->LineHeight(20), 1.0f);
}

TEST_F(TextTest, ScriptsTheFontLacksComeFromTheFallbackFonts) {
    // Kana and Han advance one em per character in the CJK fallback; Hangul a little less.
    // (The missing-glyph box of the Latin font would be about 0.6 em.)
    for (const char* s : {"かな", "中文", "漢字"}) EXPECT_NEAR(Width(s), 40, 0.6f) << s;
    EXPECT_NEAR(Width("한글"), 2 * 0.92f * 20, 0.6f);
    for (const char* s : {"สังเกต", "يلاحظ"}) {
        TextLayout l = TextLayout::Build(s, settings);
        EXPECT_GT(l.glyphs().size(), 2u) << s;
        EXPECT_GT(l.width(), 20) << s;
    }
}

TEST_F(TextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    float twoWords = Width("aaa bbb");
    settings.boxSize = {twoWords + 1, 0};
    TextLayout l = TextLayout::Build("aaa bbb ccc", settings);
    ASSERT_EQ(l.lines().size(), 2u);
    EXPECT_FLOAT_EQ(l.lines()[0].width, twoWords);
    EXPECT_FLOAT_EQ(l.lines()[1].width, Width("ccc"));
    EXPECT_GT(l.lines()[1].baseline, l.lines()[0].baseline);
    // A word longer than the box breaks inside it rather than overflowing forever.
    settings.boxSize = {Width("aa") + 1, 0};
    EXPECT_EQ(TextLayout::Build("aaaaaa", settings).lines().size(), 3u);
    // Chinese has no spaces: it breaks between characters.
    settings.boxSize = {41, 0};
    EXPECT_EQ(TextLayout::Build("中文中文中", settings).lines().size(), 3u);
    // Without wrapping there is one line per line break.
    settings.wrap = false;
    EXPECT_EQ(TextLayout::Build("aaa bbb ccc\nd", settings).lines().size(), 2u);
    EXPECT_GT(TextLayout::PreferredHeight("a\nb", settings), TextLayout::PreferredHeight("a", settings));
}

TEST_F(TextTest, RichTagsSetSizeColourBoldAndSprites) {
    TextLayout l = TextLayout::Build("<color=#FF0000>a</color>b<color=#00FF0080>c</color>", settings);
    ASSERT_EQ(l.glyphs().size(), 3u);
    EXPECT_EQ(l.glyphs()[0].color, Color::red());
    EXPECT_EQ(l.glyphs()[1].color, Color::white());
    EXPECT_NEAR(l.glyphs()[2].color.a, 128 / 255.0f, 1e-4f);

    EXPECT_GT(Width("<size=40>W</size>"), 1.8f * Width("W"));
    EXPECT_GT(TextLayout::Build("<size=40>W</size>W", settings).lines()[0].height,
              TextLayout::Build("WW", settings).lines()[0].height);
    // A text drawn at another scale scales its size tags with its font size.
    const float plain = Width("<size=40>W</size>");
    settings.sizeScale = 0.5f;
    EXPECT_FLOAT_EQ(Width("<size=80>W</size>"), plain);
    settings.sizeScale = 1;
    EXPECT_GT(Width("<b>Wide</b>"), Width("Wide"));
    settings.bold = true;
    EXPECT_FLOAT_EQ(Width("Wide"), Width("<b>Wide</b>"));
    settings.bold = false;

    auto tex = std::make_shared<Texture>(8, 4);
    settings.sprites.push_back(Sprite::Create(tex));
    TextLayout s = TextLayout::Build("a<sprite=0>b", settings);
    ASSERT_EQ(s.glyphs().size(), 3u);
    EXPECT_TRUE(s.glyphs()[1].isSprite);
    EXPECT_FLOAT_EQ(s.glyphs()[1].rect.width, 40);  // the sprite's aspect at the font size
    EXPECT_EQ(s.glyphs()[1].texture, tex.get());

    // Unknown or malformed tags stay as text; known ones are removed.
    EXPECT_EQ(TextLayout::StripTags("<b>x</b><size=9>y</size><color=#0000FF>z</color><q>"), "xyz<q>");
    EXPECT_EQ(TextLayout::StripTags("<size=big>a"), "<size=big>a");
    // A '<' before a tag is text; so is every '<' of a long run, the tag after them still counts.
    EXPECT_EQ(TextLayout::StripTags("a<<b>c</b>"), "a<c");
    const std::string run(100000, '<');
    EXPECT_EQ(TextLayout::StripTags(run + "<b>x</b>" + run), run + "x" + run);
    settings.richText = false;
    EXPECT_GT(Width("<b>a</b>"), Width("a") * 3);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    settings.boxSize = {200, 100};
    settings.alignment = TextAnchor::UpperRight;
    TextLayout right = TextLayout::Build("Hi", settings);
    float rightEdge = 0;
    for (auto& g : right.glyphs()) rightEdge = std::max(rightEdge, g.rect.xMax());
    EXPECT_NEAR(rightEdge, 200, 3);
    settings.alignment = TextAnchor::MiddleCenter;
    TextLayout mid = TextLayout::Build("Hi", settings);
    float line = mid.lines()[0].height;
    TextSettings top;
    top.font = settings.font;
    top.fontSize = 20;
    EXPECT_NEAR(mid.lines()[0].baseline - TextLayout::Build("Hi", top).lines()[0].baseline, (100 - line) / 2,
                0.01f);
}

TEST_F(TextTest, DrawsGlyphCoverageInTheTextColourInsideItsBox) {
    RenderTexture target(40, 30);
    target.Clear(Color::black());
    RenderTexture::SetActive(&target);
    settings.color = Color::red();
    TextLayout l = TextLayout::Build("H", settings);
    l.Draw({5, 2});
    RenderTexture::SetActive(nullptr);
    ASSERT_EQ(l.glyphs().size(), 1u);
    Rect g = l.glyphs()[0].rect;
    int lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            Color32 c = target.GetPixel32(x, y);
            EXPECT_EQ(c.g, 0);
            if (c.r == 0) continue;
            ++lit;
            EXPECT_TRUE(Rect(g.x + 5, g.y + 2, g.width, g.height).Contains({x + 0.5f, y + 0.5f}))
                << x << "," << y;
        }
    // The stems of an H at 20 px cover dozens of pixels fully.
    EXPECT_GT(lit, 30);
}

TEST_F(TextTest, SizesAreKeptToWhatFreeTypeCanRender) {
    EXPECT_GT(Width("<size=0>W</size>"), 0);
    settings.fontSize = -5;
    EXPECT_GT(Width("W"), 0);
    EXPECT_LT(Width("W"), 3);
}

TEST_F(TextTest, MalformedUtf8LaysOutWithoutReadingPastTheEnd) {
    for (std::string bad :
         {std::string("a\xC3"), std::string("\xE2\x82"), std::string("\xFFz"), std::string("\xC3(")}) {
        TextLayout l = TextLayout::Build(bad, settings);
        EXPECT_FALSE(l.glyphs().empty()) << bad.size();
    }
}

TEST_F(TextTest, AMissingFontIsReportedAndDefaultsStay) {
    EXPECT_EQ(Font::Find("No Such Font"), nullptr);
    EXPECT_TRUE(log->Contains("Font not found: No Such Font"));
    EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
    ASSERT_TRUE(Font::Default());
    // No font in the settings: the default font is used.
    TextSettings plain;
    plain.fontSize = 20;
    EXPECT_GT(TextLayout::PreferredWidth("abc", plain), 10);
}

}  // namespace
