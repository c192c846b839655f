// The game's entry point: the windowed game (SDL2) and the headless runner of the same game.
// The options are listed in app/options.cpp (`drawgame --help`).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/autoplay/auto_player.h"
#include "app/options.h"
#include "content/content.h"
#include "content/legacy_screens.h"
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
#include "sdk/ui_consent_presenter.h"

namespace {

// Window input into the engine's input queue (window pixels are top-left, the engine's bottom-left).
void FeedInput(const engine::WindowEvent& e) {
    using K = engine::WindowEvent::Kind;
    using engine::InputEvent;
    // The pointer and touch cases need the render height to turn a y counted from the top into one
    // counted from the bottom; key and text events carry no position and go through plain `Queue`.
    const int h = engine::Screen::height();
    const engine::Vector2 p{e.x, e.y};
    // SDL numbers the mouse buttons 1 left, 2 middle, 3 right, while the engine takes 0, 1 and 2
    // here, so 1 becomes 0, 3 becomes 1 and everything else, the middle button included, becomes
    // 2. For touches the same `id` is the finger, and `button` goes unused.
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
        // Quit and the focus changes land here on purpose of no input: the loop in `main` handles
        // them itself, right after calling this function.
        default:
            break;
    }
}

// One frame as PNG; false (with an error line) when it cannot be written.
bool WriteFrame(const std::string& path) {
    auto& fb = engine::Screen::frameBuffer();
    std::string png = engine::EncodePng(fb.data(), engine::Screen::width(), engine::Screen::height(), 4);
    // An empty string from the encoder counts as a failure, and the test stops there, so nothing
    // is written in that case.
    if (png.empty() || !engine::Files::WriteAtomic(path, png)) {
        engine::Log::Error("Cannot write the frame " + path);
        return false;
    }
    return true;
}

// Encodes the same frame buffer as `WriteFrame`, but also prints the path on success. The frame
// series uses the quiet variant, which would otherwise print a line for each picture.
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

// Command-line faults and unusable inputs: one line naming the problem, the usage, status 2.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "drawgame: %s\n%s", message.c_str(), app::Usage().c_str());
    return 2;
}

}  // namespace

// Exit statuses: 0 for help or a good run, 2 for a faulty command line, 1 for an unusable private
// folder or a picture that could not be written. The faults found before `World::Init` return
// directly, as there is nothing to shut down yet; later exits from the loop go through the closing
// steps at the end.
int main(int argc, char** argv) {
    app::Options opt;
    if (std::string why = app::ParseOptions(argc, argv, opt); !why.empty()) return UsageError(why);
    // Looked at only after the whole line has parsed, so `--help` together with an unknown option
    // still ends in the usage error and status 2.
    if (opt.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    // An empty string means the option was not given, because `Text` refuses empty values. The
    // folder has to be set before `PrivateFolder::Problem` and the log file below use it.
    if (!opt.dataDir.empty()) engine::PrivateFolder::SetPath(opt.dataDir);
    if (!opt.contentDir.empty()) engine::Resources::SetContentRoot(opt.contentDir);
    // `Size` stores both sides or neither, so a positive width implies a valid height.
    if (opt.width > 0) engine::Screen::SetResolution(opt.width, opt.height);
    if (!opt.remoteConfig.empty()) {
        // Checked here, not at the fetch, so a bad file is told whatever the log filter.
        std::vector<std::pair<std::string, std::string>> values;
        std::string why;
        if (!sdk::LocalBackendRemoteConfig::ReadFetchFile(opt.remoteConfig, values, why))
            return UsageError("--remote-config " + opt.remoteConfig + ": " + why);
        sdk::LocalBackendRemoteConfig::Current().fetchFile = opt.remoteConfig;
    }
    if (opt.shotsEvery > 0 && !engine::Files::EnsureDirectory(opt.shotsDir))
        return UsageError("--shots-every: cannot make the folder " + opt.shotsDir);
    // Reported straight to stderr, since no log sink has been added at this point, and checked
    // before the log file is placed in that folder.
    if (std::string why = engine::PrivateFolder::Problem(); !why.empty()) {
        std::fprintf(stderr,
                     "drawgame: the private folder cannot be used: %s (choose another with --data-dir)\n",
                     why.c_str());
        return 1;
    }
    engine::Files::RemoveStaleTemporaries(engine::PrivateFolder::Path());
    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    engine::Log::AddSink(std::make_shared<engine::FileSink>(engine::PrivateFolder::File("crash.log")));

    engine::WorldOptions wo;
    wo.headless = opt.headless;
    engine::World::Init(wo);
    engine::RenderModule::Install();
    engine::UIModule::Install();
    content::RegisterAll();
    sdk::LocalAdNetwork::Install();
    if (!opt.openScene.empty()) {
        // Once start-up has loaded the game scene, the development scene opens over it.
        auto token = std::make_shared<engine::ListenerToken>();
        *token = engine::SceneManager::sceneLoaded().Add(
            [name = opt.openScene, token](engine::Scene* scene, engine::LoadSceneMode) {
                // Loads of other scenes, and a null scene, leave the listener in place, so it
                // keeps waiting until the scene with build index 1 arrives.
                if (!scene || scene->buildIndex() != 1) return;
                // The listener removes itself before opening the development scene, so later loads
                // do not run it again. It needs its own token for that, and the token exists only
                // once `Add` has returned; the shared holder lets the lambda read the value filled
                // in afterwards.
                engine::SceneManager::sceneLoaded().Remove(*token);
                if (content::OpenDevelopmentScene(name))
                    std::printf("Development scene %s opened\n", name.c_str());
                else
                    engine::Log::Error("No development scene " + name);
            });
    }
    // Comes after the listener is in place and the content is registered, so the start-up load
    // cannot slip past either.
    engine::SceneManager::LoadScene(0);

    // Stays null in headless runs; the frame loop tests this pointer to decide on events, pacing
    // and presenting.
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
    // Placed after the window attempt, so a run that fell back to headless gets the limit too and
    // cannot loop forever. An explicit `--frames 30` stays 30; only the default -1 becomes 600.
    if (opt.headless && opt.frames < 0) opt.frames = 600;
    engine::AudioModule::Install(opt.headless ? nullptr : engine::SdlAudioBackend::Open());
    // Ads are drawn on screen; headless runs let each one close by itself.
    sdk::LocalAdNetwork::Instance().SetPresenter(std::make_shared<sdk::UiAdPresenter>(opt.headless));
    // The autoplay player is registered as an input source, so it does not depend on the window
    // and can drive a headless run as well.
    if (opt.autoplay) {
        auto player = std::make_shared<autoplay::AutoPlayer>(opt.seed);
        autoplay::AddMetaScreens(*player);
        autoplay::AddShopScreens(*player);
        autoplay::AddGalleryScreens(*player);
        autoplay::AddCoreScreens(*player);
        player->onAction = [](const std::string& screen) {
            std::printf("[Autoplay] frame %llu: %s\n",
                        static_cast<unsigned long long>(engine::Time::frameCount()), screen.c_str());
        };
        engine::Input::AddSource(player);
    }
    // In the window the player answers the consent form; headless and autoplay runs answer it by
    // the settings.
    if (!opt.headless && !opt.autoplay)
        sdk::LocalAdNetwork::Instance().SetConsentPresenter(std::make_shared<sdk::UiConsentPresenter>());

    // One failed picture does not stop the run. `&=` still evaluates its right side, so later
    // pictures are attempted, and a single false sticks until the exit status is chosen.
    bool shotsWritten = true;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
        // The game advances by the nominal frame time, not the measured one: at a target of 60
        // each step is 1/60 s. The rate is read again each frame, so a change takes effect on the
        // next one.
        double dt = 1.0 / engine::World::targetFrameRate();
        if (window) {
            bool quit = false;
            // Events are pumped before `World::Step`, so input that arrived since the last frame
            // is queued for this step.
            window->PumpEvents([&](const engine::WindowEvent& e) {
                FeedInput(e);
                if (e.kind == engine::WindowEvent::Kind::Quit) quit = true;
                if (e.kind == engine::WindowEvent::Kind::FocusLost) engine::World::SetPaused(true);
                if (e.kind == engine::WindowEvent::Kind::FocusGained) engine::World::SetPaused(false);
            });
            // Leaves before the step, yet still passes through the screenshot and shutdown code
            // below.
            if (quit) break;
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            // Waits out the rest of the frame: with a 16.7 ms frame and 10 ms already spent, it
            // sleeps 6.7 ms. A slow frame is not made up for, so the game slows down instead of
            // taking a larger step. Headless runs skip this and go as fast as they can.
            if (elapsed < dt) std::this_thread::sleep_for(std::chrono::duration<double>(dt - elapsed));
            last = Clock::now();
        }
        engine::World::Step(dt);
        // Frame 0 counts, so `--shots-every 10` writes frames 0, 10, 20 and so on, each after its
        // step.
        if (opt.shotsEvery > 0 && frame % opt.shotsEvery == 0) {
            char name[32];
            // Six digits are a minimum width: frame 120 gives `frame_000120.png`, and a
            // seven-digit number simply makes the name longer, still well within the buffer.
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            shotsWritten &= WriteFrame(engine::Files::Join(opt.shotsDir, name));
        }
        if (window) {
            auto& fb = engine::Screen::frameBuffer();
            window->Present(fb.data(), engine::Screen::width(), engine::Screen::height());
        }
        // Tested last, so the frame in which the game asked to quit is still saved and presented.
        if (engine::World::QuitRequested()) break;
    }

    // The picture is taken before the world is shut down, while the frame buffer still holds the
    // last frame.
    if (!opt.screenshot.empty()) shotsWritten &= WriteScreenshot(opt.screenshot);
    // A path given with `--screenshot` wins; with both options only that file is written.
    if (opt.screenshotDefault && opt.screenshot.empty())
        shotsWritten &= WriteScreenshot(engine::PrivateFolder::File("last_frame.png"));

    // Preferences are saved after `Quit`, so changes made while quitting are kept, and before
    // `Shutdown` takes the world down.
    engine::World::Quit();
    engine::Prefs::Save();
    engine::World::Shutdown();
    return shotsWritten ? 0 : 1;
}
