#pragma once
// A headless world with a level controller wired like the game scene (camera, touch area, pen
// holder, buttons, guides, pop-ups, magic-pen button and stand-ins for the screens' panels),
// fixture levels built in code (straight, dot and arc edges, pens of several types, a drawing
// space per pen type), the save groups loaded, recording analytics and the local ad network.
// Frames are 1/64 s so distances along an edge come out exact.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/play/level_views.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_play.h"
#include "sdk/haptic_patterns.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"

namespace play_test {

using State = Script::GameManager::State;
using EventType = Script::GameManager::EventType;

/* STAND-INS FOR THE SCREENS' PANELS */

class FakeLobby : public Script::IPanelLobby {
  public:
    ENGINE_CLONEABLE(FakeLobby)
    engine::UIEvent<> start, gallery, frameShop, penShop, daily;
    bool showing = false;
    bool dailyShown = false;
    int refreshDaily = 0;
    std::vector<bool> initialized;  // isBlack per Initialize
    engine::UIEvent<>& OnClickTapToStartReal() override { return start; }
    engine::UIEvent<>& OnClickGallery() override { return gallery; }
    engine::UIEvent<>& OnClickFrameShop() override { return frameShop; }
    engine::UIEvent<>& OnClickPenShop() override { return penShop; }
    engine::UIEvent<>& OnClickBtnDaily() override { return daily; }
    void Initialize(bool isBlack) override { initialized.push_back(isBlack); }
    void Hide(bool) override { showing = false; }
    bool IsShowing() const override { return showing; }
    void VisiablePanelDaily(bool isShow) override { dailyShown = isShow; }
    void RefreshPanelDaily() override { ++refreshDaily; }
};

class FakeGuide : public Script::IPanelGuide {
  public:
    ENGINE_CLONEABLE(FakeGuide)
    bool shown = false;
    std::vector<int> statuses;
    int finger = -99;
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void SetStatus(int step) override { statuses.push_back(step); }
    void SetPenSelectFinger(int penIndex) override { finger = penIndex; }
};

class FakeFinishMagic : public Script::IPanelFinishMagic {
  public:
    ENGINE_CLONEABLE(FakeFinishMagic)
    engine::UIEvent<> start, tap;
    int shows = 0, hides = 0;
    engine::UIEvent<>& OnClickMagicStart() override { return start; }
    engine::UIEvent<>& OnClickMagicTapToFinish() override { return tap; }
    void Show() override { ++shows; }
    void Hide(bool) override { ++hides; }
};

class FakeGallery : public Script::IGallerySpecialParticles {
  public:
    ENGINE_CLONEABLE(FakeGallery)
    std::vector<std::pair<bool, bool>> calls;
    void ChangeGallerySpecialParticle(bool isLeft, bool isPlay) override {
        calls.push_back({isLeft, isPlay});
    }
};

// A drawing space that keeps every stamp it bakes (the queue is emptied every frame).
struct StampLog {
    std::vector<Script::BrushDrawnData> baked;
};
template <class Base>
class CountingSpace : public Base, public StampLog {
  public:
    ENGINE_CLONEABLE(CountingSpace)
    void CacheTexture() override {
        baked.insert(baked.end(), this->drawnList.begin(), this->drawnList.end());
        Base::CacheTexture();
    }
};

/* FIXTURE LEVELS */

struct EdgeSetup {
    int curve = 0, from = 1, to = 2;
    bool rotate = false;
    int startAngle = 0, endAngle = 0;
};

struct MapSetup {
    std::vector<std::vector<engine::Vector3>> curves;  // linear curves
    std::vector<EdgeSetup> edges;
    int preDrawingCount = 0;
};

struct PenEntry {
    int edgeIndex = 0;
    std::string pen;  // "Neon", "FeltTip", "Marker", "Rake"
};

struct GroupSetup {
    std::vector<PenEntry> entries;
    bool recommended = false;
};

struct LevelSetup {
    MapSetup map;
    std::vector<GroupSetup> groups{{{{0, "Neon"}}}};
    bool autoPenSelect = true;
    float speed = 2;  // world units (radians on arcs) per second
    float intervalFactor = 1;
    bool blackNote = false;
};

// A straight edge of `length` along y = 0 from x = -length/2, preceded by `pre` short pre-drawn
// edges on the same line.
MapSetup StraightMap(float length, int pre = 0);

class PlayTest : public testing_support::HeadlessWorld {
  protected:
    static constexpr double kDt = 1.0 / 64;
    static constexpr float kPenInterval = 0.0625f;  // world units between stamps

    void SetUp() override;
    void TearDown() override;

    /* LEVELS */
    // Adds the level at (chapter, level) with key chapter * 100 + level.
    void AddLevel(int chapter, int level, const LevelSetup& setup);
    // Builds the controller once the levels are added (its creation steps run here).
    void BuildRig();
    // Initialize and Play.
    bool Start(int chapter, int level);
    // Hold levels and the guided one: from Play to the first edge ready to draw.
    void ToDrawing();

    /* FRAMES AND INPUT */
    void Frames(int n) { Step(n, kDt); }
    // Steps until `done` holds (at most `limit` frames); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 4000);
    bool StepUntilState(State s, int limit = 4000) {
        return StepUntil([&] { return gm->currentState == s; }, limit);
    }
    // The screen point of a world point.
    engine::Vector2 Screen(engine::Vector3 world) const;
    // One finger down for `frames` frames at a point of the touch area, then up; returns once the
    // stroke and its judgement are over (the per-edge loop waits again or the drawing ended).
    void Hold(int frames);
    // Ends a waiting undo step with a tap, then steps until the loop waits for the finger.
    bool WaitForFinger();
    // Steps until the stroke is judged and accepted or waits in the undo step.
    bool StrokeOver();
    // A finger dragged through the world points, one point per frame, then lifted.
    void Trace(const std::vector<engine::Vector3>& points);
    void Tap(engine::Vector2 screen);
    std::shared_ptr<engine::ScriptedInput> Script();

    /* ADS */
    enum class AdOutcome { Watched, Refused, Failed };
    // The next rewarded ads end this way (Watched: shown to its end; Refused: closed early;
    // Failed: the show fails).
    void SetAdOutcome(AdOutcome outcome);
    // Runs frames until no rewarded ad is pending (the result reached its caller).
    void FinishAd();

    /* READING */
    std::vector<std::string> LoggedEvents() const;  // backend event names in order
    // Stamps laid for a player edge (-1: the pre-drawn ones), baked or still queued.
    std::vector<Script::BrushDrawnData> Stamps(int edgeIndex) const;
    int StampsOfEdge(int edgeIndex) const { return static_cast<int>(Stamps(edgeIndex).size()); }
    const std::vector<sdk::HapticRequest>& Haptics() const;

    std::shared_ptr<Script::GameSettings> settings;
    Script::GameManager* gm = nullptr;
    FakeLobby* lobby = nullptr;
    FakeGuide* guide = nullptr;
    FakeFinishMagic* finishMagic = nullptr;
    FakeGallery* gallery = nullptr;
    std::vector<EventType> events;
    std::vector<int> toasts;
    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingPlayAnalytics> play;
    engine::DateTime clock;

  private:
    std::map<int, std::shared_ptr<Script::ChapterSettings>> chapters_;
    std::vector<std::shared_ptr<engine::Prefab>> prefabs_;
    int mapSerial_ = 0;
    AdOutcome adOutcome_ = AdOutcome::Watched;
};

// The play rig for a player who has seen the first-drawing guide.
class UnguidedPlayTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        Script::GameManager::FIRST_DRAWING_GUIDE = false;
    }
};

}  // namespace play_test
