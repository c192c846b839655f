/*
 * Runs the drawing of a frame and passes the result to the screen's frame buffer. Install hooks
 * RenderFrame to the render phase and ProcessCaptures to the end of the frame. RenderFrame renders
 * the cameras, runs the screen passes on top in ascending order, then copies the screen target out
 * with full alpha; captures read that copy, not the target. The hooks, passes, pending captures
 * and screen target live in one static State.
 */
#include "engine/render/render_module.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
struct Pass {
    int order;
    ListenerToken token;
    std::function<void(RenderTexture&)> fn;
};
struct State {
    bool installed = false;
    ListenerToken renderHook = 0, endHook = 0;
    // Neither Uninstall nor the shutdown hook resets this counter, so a token from before cannot
    // match a pass added later.
    ListenerToken lastPass = 0;
    std::vector<Pass> passes;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> captures;
    std::unique_ptr<RenderTexture> screen;
};
State& S() {
    static State s;
    return s;
}

// Drops the folder and extension: "maps/hero.png" becomes "hero".
std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::shared_ptr<Texture> LoadTextureFile(const std::string& bytes, const std::string& path) {
    auto t = std::make_shared<Texture>();
    if (!t->LoadImage(bytes)) return nullptr;
    t->name = Stem(path);
    return t;
}

void ProcessCaptures() {
    auto& s = S();
    if (s.captures.empty()) return;
    // The list is taken out before the callbacks run, so a callback that asks for another capture
    // queues it for the next round instead of changing the vector being walked.
    auto pending = std::move(s.captures);
    s.captures.clear();
    for (auto& fn : pending)
        if (fn) fn(RenderModule::CaptureScreenshotAsTexture());
}
}  // namespace

void RenderModule::Install() {
    auto& s = S();
    if (s.installed) {
        // Again in the same world: new hooks, the screen passes stay.
        World::RemoveHook(s.renderHook);
        World::RemoveHook(s.endHook);
    }
    s.installed = true;
    s.renderHook = World::AddHook(FramePhase::Render, [] { RenderFrame(); });
    s.endHook = World::AddHook(FramePhase::EndOfFrame, [] { ProcessCaptures(); });
    World::AddShutdownHook([] {
        auto& st = S();
        // With this cleared, a later Install does not try to remove hooks that belonged to the
        // world now shutting down.
        st.installed = false;
        st.passes.clear();
        st.captures.clear();
        RenderTexture::SetActive(nullptr);
        Graphics::ClearScissor();
        Graphics::ClearMask();
    });
    Resources::RegisterLoader<Texture>({".png"}, LoadTextureFile);
    // The same file extension serves two asset types; here the decoded texture is wrapped in a
    // sprite that takes its name.
    Resources::RegisterLoader<Sprite>(
        {".png"}, [](const std::string& bytes, const std::string& path) -> std::shared_ptr<Sprite> {
            auto t = LoadTextureFile(bytes, path);
            if (!t) return nullptr;
            auto sp = Sprite::Create(t);
            sp->name = t->name;
            return sp;
        });
}

void RenderModule::Uninstall() {
    auto& s = S();
    if (!s.installed) return;
    World::RemoveHook(s.renderHook);
    World::RemoveHook(s.endHook);
    s.installed = false;
    s.passes.clear();
    s.captures.clear();
}

bool RenderModule::IsInstalled() {
    return S().installed;
}

ListenerToken RenderModule::AddScreenPass(int order, std::function<void(RenderTexture& screen)> pass) {
    auto& s = S();
    ListenerToken t = ++s.lastPass;
    s.passes.push_back({order, t, std::move(pass)});
    // The stable sort keeps passes of equal order in the order they were added: adding order 0 to
    // passes of 0 and 10 puts the new one between them.
    std::stable_sort(s.passes.begin(), s.passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return t;
}

void RenderModule::RemoveScreenPass(ListenerToken token) {
    auto& p = S().passes;
    p.erase(std::remove_if(p.begin(), p.end(), [&](const Pass& x) { return x.token == token; }), p.end());
}

RenderTexture& RenderModule::ScreenTarget() {
    auto& s = S();
    if (!s.screen) s.screen = std::make_unique<RenderTexture>(Screen::width(), Screen::height(), 24);
    // Repeated on each call so that the target follows changes of the screen size.
    s.screen->SetSize(Screen::width(), Screen::height());
    s.screen->Create();
    return *s.screen;
}

namespace {
// True when the first camera to draw on the screen paints all of it with its background colour,
// so the frame's own black clear would be painted over unseen.
bool FirstScreenCameraClearsAll(const std::vector<Camera*>& cameras, const RenderTexture& screen) {
    for (Camera* c : cameras) {
        // A camera with its own target texture leaves the screen untouched, so it has no say in
        // whether the clear is needed.
        if (c->targetTexture()) continue;
        if (c->clearFlags != CameraClearFlags::SolidColor) return false;
        Rect r = c->pixelRect();
        return r.x <= 0 && r.y <= 0 && r.width >= screen.width() && r.height >= screen.height();
    }
    // No camera draws on the screen, so the black clear must happen.
    return false;
}
}  // namespace

void RenderModule::RenderFrame() {
    RenderTexture& screen = ScreenTarget();
    RenderTexture::SetActive(nullptr);
    const std::vector<Camera*> cameras = Camera::AllByDepth();
    // One clear per frame; nothing reads the screen's depth, so it is not cleared.
    if (!FirstScreenCameraClearsAll(cameras, screen)) screen.Clear(Color::black(), false);
    auto resetClip = [] {
        Graphics::ClearScissor();
        Graphics::ClearMask();
    };
    for (Camera* c : cameras) {
        // The scissor and mask are shared Graphics state; without a reset, clipping left by one
        // camera would cut into the next.
        resetClip();
        c->Render();
    }
    // Works on a copy, so a pass may add or remove passes while it runs. Such changes count from
    // the next frame, and a pass removed midway still runs in this one.
    auto passes = S().passes;
    for (auto& p : passes) {
        RenderTexture::SetActive(nullptr);
        resetClip();
        if (p.fn) p.fn(screen);
    }
    resetClip();
    RenderTexture::SetActive(nullptr);
    // If the sizes differ the copy is skipped and the frame buffer keeps its earlier contents.
    auto& fb = Screen::frameBuffer();
    // The screen shows no transparency: the finished frame is opaque.
    if (fb.size() == screen.byteSize())
        pixel::CopyOpaque(reinterpret_cast<uint32_t*>(fb.data()),
                          reinterpret_cast<const uint32_t*>(screen.data()), fb.size() / 4);
}

// Only queues the request; ProcessCaptures later calls it once and drops it. An empty function is
// accepted here and skipped there.
void RenderModule::CaptureScreenAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> done) {
    S().captures.push_back(std::move(done));
}

// Takes whatever the frame buffer holds at the time of the call, so before RenderFrame's final
// copy it does not show the current frame.
std::shared_ptr<Texture> RenderModule::CaptureScreenshotAsTexture() {
    auto t = std::make_shared<Texture>(Screen::width(), Screen::height(), TextureFormat::RGBA32, false);
    auto& fb = Screen::frameBuffer();
    if (fb.size() == t->byteSize()) std::memcpy(t->MutableData(), fb.data(), fb.size());
    return t;
}

}  // namespace engine
