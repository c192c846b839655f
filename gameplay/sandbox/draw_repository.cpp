/*
 * Copies the canvas render texture into a CPU texture, encodes that as PNG and writes it to disk,
 * reporting success to the caller.
 */
#include "gameplay/sandbox/draw_repository.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"

namespace SimpleDrawCanvas::Infrastructure {

DrawRepository::DrawRepository(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

std::string DrawRepository::FilePath() const {
    std::string folder = dataFolder_.empty() ? engine::Application::persistentDataPath() : dataFolder_;
    // A data folder "/data/files" gives "/data/files/../canvas.png", which resolves to
    // "/data/canvas.png".
    return folder + "/../canvas.png";
}

bool DrawRepository::Save(engine::RenderTexture* texture) {
    if (!texture || texture->width() < 1 || texture->height() < 1) {
        engine::Log::Error("canvas save: no picture");
        return false;
    }
    engine::Texture rgb(texture->width(), texture->height(), engine::TextureFormat::RGB24);
    // ReadPixels takes its pixels from the active render texture, so the canvas is made active for
    // the copy and the earlier target is put back afterwards for whatever renders next.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(texture);
    engine::RenderTexture::ReadPixels(rgb, {0, 0, texture->width(), texture->height()}, 0, 0);
    engine::RenderTexture::SetActive(previous);
    rgb.Apply();
    const std::string path = FilePath();
    if (!engine::Files::WriteAtomic(path, rgb.EncodeToPNG())) {
        engine::Log::Error("canvas save failed: " + path);
        return false;
    }
    return true;
}

}  // namespace SimpleDrawCanvas::Infrastructure
