/*
 * Turns a camera's picture into a PNG: it checks the arguments, picks a render target, reads its
 * pixels into a texture and writes the encoded bytes. A camera that already has a target is not
 * rendered again; what that target holds is read.
 */
#include "foundation/util/screen_shot_util.h"

#include <filesystem>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "foundation/util/texture_scale_util.h"

namespace Orbisk::Util {

void ScreenShotUtil::SaveScene(const std::string& folderIn, const std::string& fileNameIn,
                               engine::Camera* camera, int outputSize) {
    if (folderIn.empty()) {
        engine::Log::Error("[ScreenShotUtil.SaveScene] 폴더 경로가 정상적이지 않습니다.");
        return;
    }
    // The error_code overloads do not throw, and ec is not examined. The folder is made before the
    // later checks, so a call refused for its file name can still leave a new folder.
    std::error_code ec;
    if (!std::filesystem::exists(folderIn, ec)) std::filesystem::create_directories(folderIn, ec);
    std::string folder = folderIn;
    // The length test keeps a lone "/" from becoming an empty path.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();

    if (fileNameIn.empty()) {
        engine::Log::Error("[ScreenShotUtil.SaveScene] 파일 이름이 지정되지 않았습니다.");
        return;
    }
    std::string fileName = fileNameIn;
    if (fileName.find(".png") == std::string::npos) fileName += ".png";

    if (!camera) {
        engine::Log::Error("[ScreenShotUtil.SaveScene] 카메라가 지정되지 않았습니다.");
        return;
    }
    if (outputSize < 1) {
        engine::Log::Error("[ScreenShotUtil.SaveScene] outputSize must be positive: " +
                           std::to_string(outputSize));
        return;
    }

    engine::RenderTexture* previousTarget = camera->targetTexture();
    std::unique_ptr<engine::RenderTexture> temporary;
    engine::RenderTexture* source = previousTarget;
    if (!source) {
        temporary = std::make_unique<engine::RenderTexture>(outputSize, outputSize, 32);
        temporary->wrapMode = engine::WrapMode::Clamp;
        temporary->filterMode = engine::FilterMode::Bilinear;
        temporary->Create();
        // Render draws into the camera's target, so the temporary one must be attached first.
        camera->SetTargetTexture(temporary.get());
        camera->Render();
        source = temporary.get();
    }

    // ReadPixels takes its pixels from the active target. It copies a square of outputSize from
    // the corner, so a larger existing target is cropped, not scaled.
    engine::RenderTexture::SetActive(source);
    engine::Texture shot(outputSize, outputSize, engine::TextureFormat::RGBA32, false);
    shot.wrapMode = engine::WrapMode::Clamp;
    shot.filterMode = engine::FilterMode::Bilinear;
    engine::RenderTexture::ReadPixels(shot, {0, 0, outputSize, outputSize}, 0, 0);
    shot.Apply();
    if (outputSize < 1024) TextureScaleUtil::ChangeScale(&shot, outputSize, outputSize, true);

    const std::string path = folder + "/" + fileName;
    // A failed write does not return, because the camera still has to get its target back.
    if (!engine::Files::WriteAtomic(path, shot.EncodeToPNG()))
        engine::Log::Error("[ScreenShotUtil.SaveScene] failed to write " + path);

    // Put the camera back as it was and free the temporary target.
    engine::RenderTexture::SetActive(nullptr);
    // Done before Release, so the camera never points at a released target.
    camera->SetTargetTexture(previousTarget);
    if (temporary) temporary->Release();

    engine::Log::Info("<color=#00ff55>화면 저장을 완료했습니다.</color>\n" + folder + "/" + fileName);
}

}  // namespace Orbisk::Util
