/*
 * Pins down the pixel rules of Texture: row order, wrapping, filtering, mip levels, PNG encoding
 * and decoding, derived views and change tracking. Many tests start from the same 2 by 2 picture
 * with four different texels, so a wrong row, column or channel changes the value read. Failure
 * cases also check that the texture keeps its old size or contents, and some look for the error in
 * the fixture's log.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/render/png.h"
#include "support/headless_world.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture;

class TextureTest : public testing_support::HeadlessWorld {
  protected:
    bool Logged(const std::string& part) const {
        for (auto& m : log->Messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

// Red and green on the top row, blue and fully transparent white below. The expected values in the
// wrapping, sampling and failed-load tests depend on these colours and places.
Texture Checker2x2() {
    Texture t(2, 2);
    t.SetPixel32(0, 0, {255, 0, 0, 255});
    t.SetPixel32(1, 0, {0, 255, 0, 255});
    t.SetPixel32(0, 1, {0, 0, 255, 255});
    t.SetPixel32(1, 1, {255, 255, 255, 0});
    return t;
}

TEST_F(TextureTest, PixelsAreTopRowFirstAndWrapFollowsTheMode) {
    Texture t = Checker2x2();
    EXPECT_EQ(t.GetPixels32()[1], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixels32()[2], (Color32{0, 0, 255, 255}));
    // Clamp moves each coordinate to the nearest edge, so (7, 9) reads (1, 1). Repeat takes it
    // modulo the size, also below zero: 3 becomes 1, and (-2, -1) becomes (0, 1), the blue texel.
    t.wrapMode = engine::WrapMode::Clamp;
    EXPECT_EQ(t.GetPixel32(-5, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel32(7, 9), (Color32{255, 255, 255, 0}));
    t.wrapMode = engine::WrapMode::Repeat;
    EXPECT_EQ(t.GetPixel32(3, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixel32(-2, -1), (Color32{0, 0, 255, 255}));
}

TEST_F(TextureTest, BlocksAndFloatColoursRoundTrip) {
    Texture t(3, 3);
    std::vector<Color> block = {Color(1, 0, 0, 1), Color(0, 1, 0, 0.5f), Color(0, 0, 1, 1),
                                Color(0.2f, 0.4f, 0.6f, 0.8f)};
    t.SetPixels(1, 1, 2, 2, block.data());
    auto back = t.GetPixels(1, 1, 2, 2);
    ASSERT_EQ(back.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Storage has 8 bits a channel, so a value such as 0.5, which is 127.5 / 255, can come
        // back up to one step away.
        EXPECT_NEAR(back[i].r, block[i].r, 1.0f / 255) << i;
        EXPECT_NEAR(back[i].a, block[i].a, 1.0f / 255) << i;
    }
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    // Writes outside the texture are dropped.
    t.SetPixels(2, 2, 2, 2, block.data());
    // Of the 2 by 2 block placed at (2, 2) in a 3 by 3 texture, just the first element falls
    // inside.
    EXPECT_EQ(t.GetPixel32(2, 2), Color32::FromColor(block[0]));
    // A short array is refused with an error.
    t.SetPixels(std::vector<Color>(2));
    EXPECT_TRUE(Logged("SetPixels"));
}

TEST_F(TextureTest, BilinearSamplingAtCentresBetweenAndAtEdges) {
    // Texel centres sit at (i + 0.5) / size, here 0.25 and 0.75, so u = 0.5 weighs both columns
    // equally. Channels are averaged without regard to alpha: in the middle, red is (1 + 0 + 0 +
    // 1) / 4 = 0.5 although the white texel is transparent, and alpha is 3 / 4.
    Texture t = Checker2x2();
    struct Case {
        float u, v;
        Color expect;
    } cases[] = {
        {0.25f, 0.25f, Color(1, 0, 0, 1)},             // texel centre
        {0.75f, 0.75f, Color(1, 1, 1, 0)},             // texel centre
        {0.5f, 0.25f, Color(0.5f, 0.5f, 0, 1)},        // between the two top texels
        {0.5f, 0.5f, Color(0.5f, 0.5f, 0.5f, 0.75f)},  // the middle
        {0.0f, 0.25f, Color(1, 0, 0, 1)},              // left edge clamps
        {1.0f, 0.25f, Color(0, 1, 0, 1)},              // right edge clamps
    };
    for (auto& c : cases) EXPECT_EQ(t.GetPixelBilinear(c.u, c.v), c.expect) << c.u << "," << c.v;
    t.wrapMode = engine::WrapMode::Repeat;
    // The left edge blends with the right column when repeating.
    EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.25f), Color(0.5f, 0.5f, 0, 1));
}

TEST_F(TextureTest, ApplyBuildsTheMipChain) {
    Texture t(4, 2, engine::TextureFormat::RGBA32, true);
    // Each level halves both sides but never goes below 1: 4x2, 2x1, 1x1.
    EXPECT_EQ(t.mipmapCount(), 3);
    t.Fill({200, 100, 0, 255});
    t.SetPixel32(0, 0, {0, 0, 0, 255});
    t.Apply();
    EXPECT_EQ(t.MipWidth(1), 2);
    EXPECT_EQ(t.MipHeight(1), 1);
    const uint8_t* l1 = t.MipData(1);
    EXPECT_EQ(l1[0], 150);  // (0 + 200 * 3) / 4
    // Byte 4 is the red of the second texel, whose four source texels are all 200.
    EXPECT_EQ(l1[4], 200);
    EXPECT_EQ(t.MipWidth(2), 1);
}

TEST_F(TextureTest, PngRoundTripKeepsEveryPixel) {
    Texture t = Checker2x2();
    std::string png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    Texture back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());

    // RGB24 drops alpha on encode and decodes as RGB.
    Texture rgb(2, 1, engine::TextureFormat::RGB24);
    rgb.SetPixel32(0, 0, {10, 20, 30, 7});
    EXPECT_EQ(rgb.GetPixel32(0, 0).a, 255);
    auto img = engine::DecodePng(rgb.EncodeToPNG(), true);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->channels, 3);
    EXPECT_EQ(img->pixels[0], 10);
}

TEST_F(TextureTest, BadOrTruncatedImagesFailCleanly) {
    Texture t = Checker2x2();
    std::string png = t.EncodeToPNG();
    for (const std::string& bad : {std::string("not a png"), png.substr(0, png.size() / 2), std::string()}) {
        // Clearing the log makes sure the message found below comes from this attempt and not from
        // the one before.
        log->Clear();
        EXPECT_FALSE(t.LoadImage(bad));
        EXPECT_TRUE(Logged("PNG decode failed"));
        EXPECT_EQ(t.width(), 2);  // unchanged
        EXPECT_EQ(t.GetPixel32(1, 0), (Color32{0, 255, 0, 255}));
    }
}

// The IHDR chunk of `png` rewritten to claim another size (its CRC made right again).
std::string ClaimSize(std::string png, uint32_t w, uint32_t h) {
    // PNG stores integers with the high byte first. After the 8-byte signature and the 4-byte
    // chunk length, the type starts at 12, the width at 16, the height at 20 and the CRC at 29.
    // The CRC covers the type and the 13 data bytes, 17 in all, and must be renewed or the file
    // would be refused for a bad checksum instead of its size.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);
    put(20, h);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put(29, static_cast<uint32_t>(crc));
    return png;
}

TEST_F(TextureTest, AClaimedSizeTheFileCannotHoldIsRefusedBeforeAllocating) {
    Texture t = Checker2x2();
    std::string png = t.EncodeToPNG();
    ASSERT_LT(png.size(), 100u);
    // Deflate expands by at most about 1032 to 1, so a file under 100 bytes can yield roughly 100
    // KB, while 16384 x 16384 RGBA pixels need 1 GiB.
    EXPECT_FALSE(engine::DecodePng(ClaimSize(png, 16384, 16384)));
    EXPECT_TRUE(Logged("claims 16384x16384")) << log->Messages().back();
    EXPECT_FALSE(t.LoadImage(ClaimSize(png, 4000, 3000)));
    EXPECT_EQ(t.width(), 2);

    // A plain picture packs far tighter than most, and still loads.
    Texture plain(1024, 1024);
    plain.Fill(Color32{200, 10, 10, 255});
    Texture back;
    ASSERT_TRUE(back.LoadImage(plain.EncodeToPNG()));
    EXPECT_EQ(back.width(), 1024);
    EXPECT_EQ(back.GetPixel32(1023, 1023), (Color32{200, 10, 10, 255}));
}

TEST_F(TextureTest, PremultipliedAndCoverageViewsFollowThePixels) {
    Texture t(4, 1);
    t.SetPixel32(0, 0, {255, 128, 10, 128});
    t.SetPixel32(1, 0, {200, 100, 50, 0});
    t.SetPixel32(2, 0, {7, 8, 9, 255});
    t.SetPixel32(3, 0, {51, 51, 51, 51});
    const uint8_t* p = t.PremultipliedData(0);
    // Each colour is multiplied by alpha / 255 and rounded: 128 * 128 / 255 gives 64 and 51 * 51 /
    // 255 gives 10. Zero alpha wipes the colour, and 255 leaves it as it is.
    const uint8_t expect[] = {128, 64, 5, 128, 0, 0, 0, 0, 7, 8, 9, 255, 10, 10, 10, 51};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], expect[i]) << i;
    EXPECT_EQ(t.CoverageData(0, false), nullptr);
    // Grey everywhere (r == g == b == a): one byte per texel; a change is seen at once.
    t.Fill({90, 90, 90, 90});
    const uint8_t* c = t.CoverageData(0, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c[3], 90);
    t.SetPixel32(1, 0, {1, 2, 3, 4});
    EXPECT_EQ(t.CoverageData(0, false), nullptr);
}

TEST_F(TextureTest, RowChangesAreTrackedAgainstAnEarlierVersion) {
    Texture t(4, 10);
    int y0, y1;
    const uint64_t start = t.version();
    t.RowsChangedSince(start, y0, y1);
    EXPECT_EQ(y1 - y0, 0);
    // Ranges exclude their end row. The two edits are reported as one span from 2 to 8, which
    // takes in the untouched rows 3 to 5.
    t.MutableRows(6, 8);
    t.MutableRows(2, 3);
    t.RowsChangedSince(start, y0, y1);
    EXPECT_EQ(y0, 2);
    EXPECT_EQ(y1, 8);
    const uint64_t mid = t.version();
    t.MutableRows(-5, 1);  // clamped to the image
    // Asking from mid leaves out the earlier edits, so just row 0 is reported.
    t.RowsChangedSince(mid, y0, y1);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 1);
    t.MutableRows(12, 20);  // past the image: no rows
    t.RowsChangedSince(t.version() - 1, y0, y1);
    EXPECT_EQ(y1 - y0, 0);
    EXPECT_GT(t.version(), mid);
    // A change of the whole image counts every row.
    const uint64_t late = t.version();
    // Even a single texel written this way marks all ten rows; the narrower ranges above come from
    // MutableRows.
    t.SetPixel32(0, 0, {1, 2, 3, 4});
    t.RowsChangedSince(late, y0, y1);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(y1, 10);
}

TEST_F(TextureTest, ResizeClearsAndRefusesEmptySizes) {
    Texture t = Checker2x2();
    EXPECT_TRUE(t.Resize(3, 1));
    EXPECT_EQ(t.GetPixels32().size(), 3u);
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    // A refused size must leave the texture at its previous 3 by 1.
    EXPECT_FALSE(t.Resize(0, 4));
    EXPECT_EQ(t.width(), 3);
}

}  // namespace
