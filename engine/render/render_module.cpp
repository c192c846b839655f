#include "engine/render/render_module.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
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
    ListenerToken lastPass = 0;
    std::vector<Pass> passes;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> captures;
    std::unique_ptr<RenderTexture> screen;
};
State& S() {
    static State s;
    return s;
}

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
        st.installed = false;
        st.passes.clear();
        st.captures.clear();
        RenderTexture::SetActive(nullptr);
        Graphics::ClearScissor();
        Graphics::ClearMask();
    });
    Resources::RegisterLoader<Texture>({".png"}, LoadTextureFile);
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
    s.screen->SetSize(Screen::width(), Screen::height());
    s.screen->Create();
    return *s.screen;
}

void RenderModule::RenderFrame() {
    RenderTexture& screen = ScreenTarget();
    RenderTexture::SetActive(nullptr);
    screen.Clear(Color::black(), true);
    auto resetClip = [] {
        Graphics::ClearScissor();
        Graphics::ClearMask();
    };
    for (Camera* c : Camera::AllByDepth()) {
        resetClip();
        c->Render();
    }
    auto passes = S().passes;
    for (auto& p : passes) {
        RenderTexture::SetActive(nullptr);
        resetClip();
        if (p.fn) p.fn(screen);
    }
    resetClip();
    RenderTexture::SetActive(nullptr);
    auto& fb = Screen::frameBuffer();
    if (fb.size() == screen.byteSize()) {
        std::memcpy(fb.data(), screen.data(), fb.size());
        // The screen shows no transparency: the finished frame is opaque.
        for (size_t i = 3; i < fb.size(); i += 4) fb[i] = 255;
    }
}

void RenderModule::CaptureScreenAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> done) {
    S().captures.push_back(std::move(done));
}

std::shared_ptr<Texture> RenderModule::CaptureScreenshotAsTexture() {
    auto t = std::make_shared<Texture>(Screen::width(), Screen::height(), TextureFormat::RGBA32, false);
    auto& fb = Screen::frameBuffer();
    if (fb.size() == t->byteSize()) std::memcpy(t->MutableData(), fb.data(), fb.size());
    return t;
}

}  // namespace engine
