// Image geometry: fill methods and amounts, slicing, aspect and native size; raw image uvs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Adds up half the absolute cross product of two edges for each triangle. Taking the absolute
// value makes the winding irrelevant, but triangles that overlap count twice, so an overlap shows
// up as too large an area. An empty mesh gives 0.
float MeshArea(const UIMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Gives each test a 100 x 100 image centred on its pivot, so local coordinates run from -50 to 50,
// with a 64 x 32 sprite that covers its whole texture.
class ImageTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        image = Rect("image", {0, 0}, {100, 100})->gameObject()->AddComponent<Image>();
        auto tex = std::make_shared<Texture>(64, 32);
        // Opposite borders add up to 16 across and 8 down, the numbers the slicing test subtracts.
        sprite = Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 4, 8, 4});
        image->sprite = sprite;
        image->type = Image::Type::Filled;
    }
    // Builds the mesh directly, so a changed field shows at once without a frame in between.
    UIMesh Mesh() {
        UIMesh m;
        image->PopulateMesh(m);
        return m;
    }
    Image* image = nullptr;
    std::shared_ptr<Sprite> sprite;
};

// Radial fills sweep an angle, and in a square the share of the angle equals the share of the area
// at these amounts but not in general. One eighth of a full turn is 45 degrees, a triangle of 50 x
// 50 / 2 = 1250, which is 0.125 of 10000. A tenth would be 36 degrees and cover about 0.091, so
// new radial rows need multiples of an eighth.
TEST_F(ImageTest, FilledAreaFollowsTheFillAmount) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // share of the 100 x 100 rectangle
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
        {Image::FillMethod::Horizontal, 1, true, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 0, true, 0.75f, 0.75f},
        {Image::FillMethod::Radial360, 0, true, 0.125f, 0.125f},
        {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 2, false, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 3, true, 0.875f, 0.875f},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 0, true, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        EXPECT_NEAR(MeshArea(Mesh()) / 10000.0f, c.area, 1e-4f);
    }
    // Amounts outside 0 to 1 are clamped when set, so the getter gives back the clamped value.
    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(ImageTest, HorizontalFillCropsTheTextureWithTheQuad) {
    image->fillMethod = Image::FillMethod::Horizontal;
    image->SetFillAmount(0.25f);
    UIMesh m = Mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // Starting far outside the real range makes the first vertex replace both values.
    float maxX = -1e9f, maxU = -1e9f;
    for (auto& v : m.vertices) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(maxX, -25);  // from the left edge at -50
    // The u coordinate stops at a quarter along with the quad: the texture is cut off, not
    // squeezed into the narrower shape.
    EXPECT_FLOAT_EQ(maxU, 0.25f);
    // Radial 360 from the bottom, clockwise, a quarter: the lower-left quadrant of the circle.
    image->fillMethod = Image::FillMethod::Radial360;
    // The amount of 0.25 is still in force from above. Going clockwise from the bottom leads to
    // the left, so no vertex may lie right of the centre.
    image->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
    m = Mesh();
    for (auto& v : m.vertices) EXPECT_LE(v.position.x, 0.0f + 1e-4f);
}

TEST_F(ImageTest, SlicedKeepsBordersAndCanDropTheCentre) {
    image->type = Image::Type::Sliced;
    UIMesh m = Mesh();
    // A three by three grid of quads, each made of two triangles with 6 indices.
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_NEAR(MeshArea(m), 10000, 1e-2f);
    image->fillCenter = false;
    m = Mesh();
    EXPECT_EQ(m.indices.size(), 8u * 6);
    // The centre measures 84 x 92 = 7728, which leaves 2272 for the frame.
    EXPECT_NEAR(MeshArea(m), 10000 - (100 - 16) * (100 - 8), 1e-2f);
    // Borders wider than the rectangle shrink to fit.
    image->rectTransform()->SetSizeDelta({10, 100});
    m = Mesh();
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : m.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 10);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspect) {
    image->type = Image::Type::Simple;
    canvas->referencePixelsPerUnit = 50;  // the sprite's 100 ppu make 2 pixels a unit
    image->SetNativeSize();
    // The 64 x 32 pixels are divided by 100 / 50 = 2.
    EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(32, 16));
    // Back to one unit a pixel, which the preferred width of 64 at the end depends on.
    canvas->referencePixelsPerUnit = 100;
    image->rectTransform()->SetSizeDelta({100, 100});
    image->preserveAspect = true;
    UIMesh m = Mesh();
    float minY = 1e9f, maxY = -1e9f;
    for (auto& v : m.vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // The smaller of the scales 100 / 64 and 100 / 32 wins: 1.5625 fills the width and gives a
    // height of 32 x 1.5625 = 50.
    EXPECT_FLOAT_EQ(maxY - minY, 50);  // 64 x 32 fitted into 100 x 100
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64);
}

TEST_F(ImageTest, RawImageUsesItsUvRectangle) {
    auto* raw = Rect("raw", {0, 0}, {40, 20})->gameObject()->AddComponent<RawImage>();
    auto tex = std::make_shared<Texture>(8, 8);
    raw->SetTexture(tex);
    raw->uvRect = {0.5f, 0.25f, 0.5f, 0.5f};
    UIMesh m;
    raw->PopulateMesh(m);
    ASSERT_EQ(m.vertices.size(), 4u);
    // Lower-left corner takes the uv rectangle's bottom-left (v runs down).
    EXPECT_EQ(m.vertices[0].position, Vector3(-20, -10, 0));
    // The rectangle counts v from the bottom and the mesh from the top, so the lower edge becomes
    // 1 - 0.25 = 0.75 and the upper edge 1 - 0.75 = 0.25.
    EXPECT_EQ(m.vertices[0].uv, Vector2(0.5f, 0.75f));
    EXPECT_EQ(m.vertices[2].uv, Vector2(1.0f, 0.25f));
    raw->SetNativeSize();
    // Native size follows the part shown: half of 8 pixels in each direction.
    EXPECT_EQ(raw->rectTransform()->rect().size(), Vector2(4, 4));
    EXPECT_EQ(raw->mainTexture(), tex.get());
}

}  // namespace
}  // namespace engine
