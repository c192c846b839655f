// The game's entry point: the windowed game (SDL2) and the headless runner of the same game.
//
//   drawgame                          window, until closed
//   drawgame --headless --frames N    N frames without a window
//   --screenshot FILE                 write the last frame as PNG
//   --screenshot-default              write it to last_frame.png in the private folder
//   --data-dir DIR                    private folder (also $DRAWGAME_DATA_DIR)
//   --content DIR                     content folder (also $DRAWGAME_CONTENT_DIR)
//   --remote-config FILE              remote values the backend fetch delivers (JSON object)
//   --size WxH                        render size in pixels (default 540x960); the window
//                                     letterboxes the frame to its own size
//   --autoplay [--seed N]             the game plays itself through the input layer
//   --shots-every N DIR               writes every N-th frame as DIR/frame_NNNNNN.png
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/autoplay/auto_player.h"
#include "content/content.h"
#include "engine/audio/audio_module.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_audio.h"
#include "engine/platform/window.h"
#include "engine/render/png.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "sdk/backend_remote_config.h"
#include "sdk/local_ad_network.h"
#include "sdk/ui_ad_presenter.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    bool screenshotDefault = false;
    bool autoplay = false;
    uint32_t seed = 1;
    int shotsEvery = 0;
    std::string shotsDir;
};

// A whole number in 1..max; false for anything else.
bool ParseCount(const std::string& v, long long max, long long& out) {
    if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoll(v);
    return out >= 1 && out <= max;
}

// "WxH" with both sides 1..8192; false for anything else.
bool ParseSize(const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= v.size()) return false;
    auto side = [](const std::string& s, int& out) {
        if (s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 1 && out <= 8192;
    };
    return side(v.substr(0, x), w) && side(v.substr(x + 1), h);
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!next(v)) return false;
            o.frames = std::atoi(v.c_str());
        } else if (a == "--screenshot") {
            if (!next(o.screenshot)) return false;
        } else if (a == "--screenshot-default") {
            o.screenshotDefault = true;
        } else if (a == "--data-dir") {
            if (!next(v)) return false;
            engine::PrivateFolder::SetPath(v);
        } else if (a == "--content") {
            if (!next(v)) return false;
            engine::Resources::SetContentRoot(v);
        } else if (a == "--remote-config") {
            if (!next(v)) return false;
            sdk::LocalBackendRemoteConfig::Current().fetchFile = v;
        } else if (a == "--size") {
            if (!next(v)) return false;
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) {
                std::fprintf(stderr, "--size: expected WxH in pixels (1 to 8192 each), got '%s'\n",
                             v.c_str());
                return false;
            }
            engine::Screen::SetResolution(w, h);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seed") {
            long long n = 0;
            if (!next(v)) return false;
            if (!ParseCount(v, 4294967295LL, n)) {
                std::fprintf(stderr, "--seed: expected a whole number from 1 to 4294967295, got '%s'\n",
                             v.c_str());
                return false;
            }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--shots-every") {
            long long n = 0;
            if (!next(v)) return false;
            if (!ParseCount(v, 1000000, n)) {
                std::fprintf(stderr, "--shots-every: expected a frame count from 1 to 1000000, got '%s'\n",
                             v.c_str());
                return false;
            }
            o.shotsEvery = static_cast<int>(n);
            if (!next(o.shotsDir)) return false;
            if (!engine::Files::EnsureDirectory(o.shotsDir)) {
                std::fprintf(stderr, "--shots-every: cannot make the folder '%s'\n", o.shotsDir.c_str());
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            std::printf(
                "usage: drawgame [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] [--content "
                "DIR] [--size WxH] [--autoplay [--seed N]] [--shots-every N DIR]\n");
            std::exit(0);
        }
        // Unknown options are ignored.
    }
    return true;
}

// Window input into the engine's input queue (window pixels are top-left, the engine's bottom-left).
void FeedInput(const engine::WindowEvent& e) {
    using K = engine::WindowEvent::Kind;
    using engine::InputEvent;
    const int h = engine::Screen::height();
    const engine::Vector2 p{e.x, e.y};
    const int button = e.id == 1 ? 0 : e.id == 3 ? 1 : 2;
    const int finger = static_cast<int>(e.id);
    switch (e.kind) {
        case K::PointerDown:
            engine::Input::QueueFromTopLeft(InputEvent::PointerDown(button, p), h);
            break;
        case K::PointerUp:
            engine::Input::QueueFromTopLeft(InputEvent::PointerUp(button, p), h);
            break;
        case K::PointerMove:
            engine::Input::QueueFromTopLeft(InputEvent::PointerMove(p), h);
            break;
        case K::TouchDown:
            engine::Input::QueueFromTopLeft(InputEvent::TouchDown(finger, p), h);
            break;
        case K::TouchMove:
            engine::Input::QueueFromTopLeft(InputEvent::TouchMove(finger, p), h);
            break;
        case K::TouchUp:
            engine::Input::QueueFromTopLeft(InputEvent::TouchUp(finger, p), h);
            break;
        case K::KeyDown:
            engine::Input::Queue(InputEvent::KeyDown(e.key));
            break;
        case K::KeyUp:
            engine::Input::Queue(InputEvent::KeyUp(e.key));
            break;
        case K::TextInput:
            engine::Input::Queue(InputEvent::Typed(e.text));
            break;
        default:
            break;
    }
}

// The last frame as PNG; false (with an error line) when it cannot be written.
bool WriteFrame(const std::string& path) {
    auto& fb = engine::Screen::frameBuffer();
    std::string png = engine::EncodePng(fb.data(), engine::Screen::width(), engine::Screen::height(), 4);
    if (png.empty() || !engine::Files::WriteAtomic(path, png)) {
        engine::Log::Error("Cannot write the frame " + path);
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::string& path) {
    auto& fb = engine::Screen::frameBuffer();
    std::string png = engine::EncodePng(fb.data(), engine::Screen::width(), engine::Screen::height(), 4);
    if (png.empty() || !engine::Files::WriteAtomic(path, png)) {
        engine::Log::Error("Cannot write the screenshot " + path);
        return false;
    }
    std::printf("Last frame written to %s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) return 2;
    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    engine::Log::AddSink(std::make_shared<engine::FileSink>(engine::PrivateFolder::File("crash.log")));

    engine::WorldOptions wo;
    wo.headless = opt.headless;
    engine::World::Init(wo);
    engine::RenderModule::Install();
    engine::UIModule::Install();
    content::RegisterAll();
    sdk::LocalAdNetwork::Install();
    engine::SceneManager::LoadScene(0);

    std::unique_ptr<engine::Window> window;
    if (!opt.headless) {
        window = engine::Window::Open("Draw Game", engine::Screen::width(), engine::Screen::height());
        if (!window) {
            std::fprintf(stderr, "No display could be opened; running headless.\n");
            opt.headless = true;
        } else {
            engine::Input::SetSimulateTouchesWithMouse(true);  // the mouse plays the touch game
        }
    }
    if (opt.headless && opt.frames < 0) opt.frames = 600;
    engine::AudioModule::Install(opt.headless ? nullptr : engine::SdlAudioBackend::Open());
    // Ads are drawn on screen; headless runs let each one close by itself.
    sdk::LocalAdNetwork::Instance().SetPresenter(std::make_shared<sdk::UiAdPresenter>(opt.headless));
    if (opt.autoplay) {
        auto player = std::make_shared<autoplay::AutoPlayer>(opt.seed);
        autoplay::AddCoreScreens(*player);
        player->onAction = [](const std::string& screen) {
            std::printf("[Autoplay] frame %llu: %s\n",
                        static_cast<unsigned long long>(engine::Time::frameCount()), screen.c_str());
        };
        engine::Input::AddSource(player);
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
        double dt = 1.0 / engine::World::targetFrameRate();
        if (window) {
            bool quit = false;
            window->PumpEvents([&](const engine::WindowEvent& e) {
                FeedInput(e);
                if (e.kind == engine::WindowEvent::Kind::Quit) quit = true;
                if (e.kind == engine::WindowEvent::Kind::FocusLost) engine::World::SetPaused(true);
                if (e.kind == engine::WindowEvent::Kind::FocusGained) engine::World::SetPaused(false);
            });
            if (quit) break;
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            if (elapsed < dt) std::this_thread::sleep_for(std::chrono::duration<double>(dt - elapsed));
            last = Clock::now();
        }
        engine::World::Step(dt);
        if (opt.shotsEvery > 0 && frame % opt.shotsEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            WriteFrame(engine::Files::Join(opt.shotsDir, name));
        }
        if (window) {
            auto& fb = engine::Screen::frameBuffer();
            window->Present(fb.data(), engine::Screen::width(), engine::Screen::height());
        }
        if (engine::World::QuitRequested()) break;
    }

    if (!opt.screenshot.empty()) WriteScreenshot(opt.screenshot);
    if (opt.screenshotDefault && opt.screenshot.empty())
        WriteScreenshot(engine::PrivateFolder::File("last_frame.png"));

    engine::World::Quit();
    engine::Prefs::Save();
    engine::World::Shutdown();
    return 0;
}
