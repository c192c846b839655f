/*
 * Connects canvas updates, event delivery and overlay drawing to the frame loop. Install registers
 * the hooks and the screen pass and stores their tokens in one shared ModuleData, from which
 * Uninstall removes them.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

namespace {
struct ModuleData {
    bool installed = false;
    std::vector<ListenerToken> hooks;
    ListenerToken screenPass = 0;
};
ModuleData& M() {
    static ModuleData m;
    return m;
}
}  // namespace

void UIModule::UpdateCanvases() {
    Canvas::ForceUpdateCanvases();
}

void UIModule::DrawOverlayCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : Canvas::All()) {
        // A nested canvas passes only if it is its own sorting canvas; the render mode is then
        // read from its root.
        if (c->sortingCanvas() != c) continue;
        Canvas* root = c->rootCanvas();
        // A camera-space canvas without a camera is drawn as an overlay.
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
        if (overlay) list.push_back(c);
    }
    // The sort is stable, so canvases of equal order keep their order in Canvas::All.
    std::stable_sort(list.begin(), list.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : list) c->DrawOverlay();
}

void UIModule::Install() {
    // Drops the hooks of an earlier Install, which would otherwise run twice per frame.
    Uninstall();
    Input::Install();
    if (!RenderModule::IsInstalled()) RenderModule::Install();
    ModuleData& m = M();
    m.hooks.push_back(World::AddHook(
        FramePhase::Input,
        [] {
            // Canvases come first, so that events are handled against current layouts.
            UpdateCanvases();
            if (EventSystem* es = EventSystem::current()) es->Process();
        },
        0));
    m.hooks.push_back(World::AddHook(
        FramePhase::Update, [] { UpdateCanvases(); }, 1000));
    // Before the render module draws (its hook has order 0), after delayed calls.
    m.hooks.push_back(World::AddHook(
        FramePhase::Render, [] { UpdateCanvases(); }, -100));
    m.screenPass = RenderModule::AddScreenPass(0, [](RenderTexture&) { DrawOverlayCanvases(); });
    m.installed = true;
    // Shutdown only forgets the tokens; the next Install then finds the flag cleared and does not
    // try to remove old hooks.
    World::AddShutdownHook([] {
        M().hooks.clear();
        M().screenPass = 0;
        M().installed = false;
    });
}

void UIModule::Uninstall() {
    ModuleData& m = M();
    if (!m.installed) return;
    for (ListenerToken t : m.hooks) World::RemoveHook(t);
    m.hooks.clear();
    if (m.screenPass) RenderModule::RemoveScreenPass(m.screenPass);
    m.screenPass = 0;
    m.installed = false;
}

bool UIModule::IsInstalled() {
    return M().installed;
}

}  // namespace engine
