/*
 * Checks texture scaling, saving a camera's picture as a PNG, and the icon name lookup. Scaling
 * works in place on small checkerboards whose expected pixels can be worked out by hand. Saving is
 * checked by decoding the written file and then looking at the camera and the active render
 * texture, which must be left as they were found. Bad arguments are reported as error lines in the
 * captured log, so those tests compare the exact messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/object.h"
#include "engine/render/png.h"
#include "foundation/util/screen_shot_util.h"
#include "foundation/util/select_icon_util.h"
#include "foundation/util/texture_scale_util.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::ScreenShotUtil;
using Orbisk::Util::TextureScaleUtil;

// Neighbouring pixels always differ, with black at (0, 0), so any blending or shifted sampling
// shows up at once.
engine::Texture Checker(int w, int h) {
    engine::Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel32(x, y,
                         (x + y) % 2 ? engine::Color32{255, 255, 255, 255} : engine::Color32{0, 0, 0, 255});
    t.Apply();
    return t;
}

class CaptureUtilTest : public testing_support::HeadlessWorld {};

TEST_F(CaptureUtilTest, PointScaleToSameSizeKeepsPixelsBilinearSoftens) {
    engine::Texture a = Checker(8, 8);
    auto before = a.GetPixels32();
    TextureScaleUtil::ChangeScale(&a, 8, 8, false);
    EXPECT_EQ(a.GetPixels32(), before);
    engine::Texture b = Checker(8, 8);
    TextureScaleUtil::ChangeScale(&b, 8, 8, true);
    EXPECT_NE(b.GetPixels32(), before);
    EXPECT_EQ(b.width(), 8);
    // Each target pixel mixes neighbours (ratio 7/8), so no pixel of the middle stays pure.
    engine::Color mid = b.GetPixel(4, 4);
    EXPECT_GT(mid.r, 0.01f);
    EXPECT_LT(mid.r, 0.99f);
}

TEST_F(CaptureUtilTest, ScalesAcrossWorkersAndRefusesBadSizes) {
    engine::Texture t = Checker(4, 2);
    TextureScaleUtil::ChangeScale(&t, 8, 4, false);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    // Going from 4 to 8 columns, targets 0 and 1 both read source 0, and target 2 reads source 1,
    // which has the other colour.
    EXPECT_EQ(t.GetPixel32(0, 0), t.GetPixel32(1, 0));  // each source pixel doubled
    EXPECT_NE(t.GetPixel32(1, 0), t.GetPixel32(2, 0));
    TextureScaleUtil::ChangeScale(&t, 5, 1, true);
    EXPECT_EQ(TextureScaleUtil::LastWorkerCount(), 0);  // height 1 runs on the calling thread
    log->Clear();
    // Each refused call logs one error. With both sizes zero only the width is reported, so width
    // is checked before height.
    TextureScaleUtil::ChangeScale(&t, 0, 0, true);
    TextureScaleUtil::ChangeScale(&t, 3, -2, true);
    TextureScaleUtil::ChangeScale(nullptr, 3, 3, true);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[TextureScaleUtil.ChangeScale] width 가 정상적이지 않습니다.",
                                        "[TextureScaleUtil.ChangeScale] height 가 정상적이지 않습니다.",
                                        "[TextureScaleUtil.ChangeScale] 텍스쳐가 정상적이지 않습니다."}));
    // The refused calls leave the texture at the 5 columns of the last valid scaling.
    EXPECT_EQ(t.width(), 5);
}

// A source with one column or one row has no next neighbour to blend with, so sampling has to stay
// on the last valid index. Blending a single pixel with itself must give exactly its own colour.
TEST_F(CaptureUtilTest, BilinearFromOnePixelSourceStaysInside) {
    engine::Texture one(1, 1);
    one.SetPixel32(0, 0, {10, 20, 30, 255});
    one.Apply();
    TextureScaleUtil::ChangeScale(&one, 4, 3, true);
    for (const auto& c : one.GetPixels32()) EXPECT_EQ(c, (engine::Color32{10, 20, 30, 255}));
    engine::Texture row = Checker(5, 1);
    TextureScaleUtil::ChangeScale(&row, 3, 6, true);
    EXPECT_EQ(row.height(), 6);
}

class CaptureSceneTest : public testing_support::HeadlessWorld {
  protected:
    engine::Camera* MakeCamera() {
        // The solid red background gives a known colour for each pixel without placing anything in
        // the scene.
        auto* cam = engine::Object::Create("cam")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = {1, 0, 0, 1};
        return cam;
    }
    static std::string Read(const std::string& path) {
        // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CaptureSceneTest, SavesSquarePngAndGivesCameraBackItsTarget) {
    engine::Camera* cam = MakeCamera();
    const std::string folder = dataDir + "/shots/";
    ScreenShotUtil::SaveScene(folder, "a", cam, 16);
    // The extension is added only when the name lacks it: "a" is saved as a.png, while "b.png"
    // keeps its name.
    ScreenShotUtil::SaveScene(folder, "b.png", cam, 16);
    auto png = engine::DecodePng(Read(dataDir + "/shots/a.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 16);
    EXPECT_EQ(png->pixels[0], 255);  // the camera's red background
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/shots/b.png"));
    // The camera had no target before the calls, so any temporary one must be detached again, and
    // no render texture may stay active.
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_TRUE(
        log->Contains("<color=#00ff55>화면 저장을 완료했습니다.</color>\n" + dataDir + "/shots/a.png"));

    engine::RenderTexture own(16, 16);
    own.Create();
    // Blue differs from the camera's red background, so a blue file proves that the existing
    // target was read. A fresh render would have put 255 in the first byte.
    own.Clear({0, 0, 1, 1});
    cam->SetTargetTexture(&own);  // read as it is, without rendering again
    ScreenShotUtil::SaveScene(folder, "c", cam, 16);
    EXPECT_EQ(cam->targetTexture(), &own);
    auto blue = engine::DecodePng(Read(dataDir + "/shots/c.png"));
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->pixels[2], 255);
    EXPECT_EQ(blue->pixels[0], 0);
}

// Each call leaves out one argument, so the three messages also show which check answers for which
// argument.
TEST_F(CaptureSceneTest, RefusesMissingArguments) {
    engine::Camera* cam = MakeCamera();
    ScreenShotUtil::SaveScene("", "a", cam, 8);
    ScreenShotUtil::SaveScene(dataDir, "", cam, 8);
    ScreenShotUtil::SaveScene(dataDir, "a", nullptr, 8);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[ScreenShotUtil.SaveScene] 폴더 경로가 정상적이지 않습니다.",
                                        "[ScreenShotUtil.SaveScene] 파일 이름이 지정되지 않았습니다.",
                                        "[ScreenShotUtil.SaveScene] 카메라가 지정되지 않았습니다."}));
    // A null object is accepted here, and the icon's name is still returned.
    EXPECT_EQ(Orbisk::Util::SelectIconUtil::SetIcon(nullptr, Orbisk::Util::SelectIconUtil::Icon::DiamondRed),
              "sv_icon_dot14_pix16_gizmo");
}

}  // namespace
