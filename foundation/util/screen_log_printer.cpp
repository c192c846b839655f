/*
 * Holds keyed text lines in one lazily made instance and draws them from a screen pass. Instance()
 * fills the slot and, in a development build, makes a persistent object whose component registers
 * the pass while enabled. Each pass asks the static BuildLabels for fresh labels, so text written
 * through a handler shows at the next draw without any notice.
 */
#include "foundation/util/screen_log_printer.h"

#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/screen.h"
#include "engine/math/mathf.h"
#include "engine/render/render_module.h"
#include "engine/render/text_layout.h"
#include "foundation/util/development_build.h"

namespace Orbisk::Util {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const Vector2 ScreenLogPrinter::Printer::_shadowOffsets[4] = {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}};
const Color ScreenLogPrinter::Printer::_colors[6] = {
    {1, 235.0f / 255.0f, 4.0f / 255.0f, 1},
    {0, 1, 1, 1},
    {0, 1, 0, 1},
    {1, 0, 1, 1},
    {1, 1, 1, 1},
    {0, 0, 1, 1},
};

// The reset is registered on the first call and empties the slot, so a later Instance() starts
// with no lines. Handlers that callers still hold stay alive but belong to no list that is drawn.
std::unique_ptr<ScreenLogPrinter>& ScreenLogPrinter::Slot() {
    static std::unique_ptr<ScreenLogPrinter> inst;
    static const engine::RegisteredReset reset{"Orbisk::Util::ScreenLogPrinter", [] { inst.reset(); }};
    return inst;
}

bool ScreenLogPrinter::HasInstance() {
    return Slot() != nullptr;
}

ScreenLogPrinter& ScreenLogPrinter::Instance() {
    auto& s = Slot();
    if (!s) {
        // The slot is filled before CreatePrinter runs, so a call to Instance() during creation
        // finds this object.
        s.reset(new ScreenLogPrinter());
        if (DevelopmentBuild::IsDev()) s->CreatePrinter();
    }
    return *s;
}

void ScreenLogPrinter::Init() {
    if (DevelopmentBuild::IsDev()) CreatePrinter();
}

void ScreenLogPrinter::SetUseDebugLogScreen(bool value) {
    if (value == _useDebugLogScreen) return;
    // Set before CreatePrinter, which returns early while the flag is false.
    _useDebugLogScreen = value;
    if (value)
        CreatePrinter();
    else
        DestroyPrinter();
}

void ScreenLogPrinter::CreatePrinter() {
    if (_printer || !_useDebugLogScreen) return;
    engine::Object* go = engine::Object::Create("DISDebugScreenPrinter");
    _printer = go->AddComponent<Printer>();
    engine::Object::DontDestroyOnLoad(go);
}

void ScreenLogPrinter::DestroyPrinter() {
    // Destroys the whole object made by CreatePrinter. The handlers stay, so their lines return
    // with the next printer.
    if (Printer* p = _printer.get()) engine::Object::Destroy(p->gameObject());
    _printer.reset();
}

std::shared_ptr<IPrinterHandler> ScreenLogPrinter::GetPrinterHandler(const std::string& key) {
    size_t h = std::hash<std::string>{}(key);
    auto it = _handlerSet.find(h);
    if (it != _handlerSet.end()) return it->second;
    auto handler = std::make_shared<PrinterHandler>(key);
    _handlerSet[h] = handler;
    // The map serves lookup; the vector keeps creation order, which decides a line's row and
    // colour.
    _handlers.push_back(handler);
    return handler;
}

std::vector<ScreenLogPrinter::Printer::Label> ScreenLogPrinter::Printer::BuildLabels(int screenWidth,
                                                                                     int screenHeight,
                                                                                     Rect safeArea) {
    std::vector<Label> out;
    // Checked first because Instance() would create the instance just to draw nothing.
    if (!HasInstance()) return out;
    ScreenLogPrinter& inst = Instance();
    if (!inst._useDebugLogScreen || inst._handlers.empty()) return out;
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float top = 15;
    // The safe area's y counts up from the bottom, so this is the gap above it plus the margin:
    // height 2400, y 100 and area height 2200 give 115.
    if (!engine::Mathf::Approximately(safeArea.height, h)) top = h - safeArea.y - safeArea.height + 15;
    for (size_t i = 0; i < inst._handlers.size(); ++i) {
        const auto& handler = inst._handlers[i];
        std::string text = "[" + handler->Key() + "] " + handler->Log();
        // Rows are 2.5% of the height apart: 27 pixels at 1080.
        float y = top + h * 0.025f * static_cast<float>(i);
        for (const Vector2& d : _shadowOffsets)
            out.push_back({Rect(15 + d.x, y + d.y, w * 0.1f, h * 0.02f), text, Color::black()});
        // Pushed after its four black copies so that it covers them. Colours repeat from the
        // seventh line on.
        out.push_back({Rect(15, y, w * 0.1f, h * 0.02f), text, _colors[i % 6]});
    }
    return out;
}

void ScreenLogPrinter::Printer::OnEnable() {
    // Drawn after every other screen pass, over everything.
    pass_ = engine::RenderModule::AddScreenPass(1 << 30, [](engine::RenderTexture&) {
        for (const Label& l :
             BuildLabels(engine::Screen::width(), engine::Screen::height(), engine::Screen::safeArea())) {
            engine::TextSettings s;
            s.fontSize = FontSize;
            s.bold = true;
            s.alignment = engine::TextAnchor::UpperLeft;
            s.color = l.color;
            // Markup inside a log is drawn as plain characters.
            s.richText = false;
            s.boxSize = l.rect.size();
            engine::TextLayout::Build(l.text, s).Draw(l.rect.position());
        }
    });
}

void ScreenLogPrinter::Printer::OnDisable() {
    engine::RenderModule::RemoveScreenPass(pass_);
    pass_ = 0;
}

}  // namespace Orbisk::Util
