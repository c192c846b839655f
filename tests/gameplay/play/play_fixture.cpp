/*
 * Builds a headless game scene in code and drives levels through it frame by frame. SetUp
 * registers prefab builders under string paths, AddLevel stores level settings that name those
 * paths, and BuildRig creates the controller that reads the settings, so tests call them in that
 * order before Start and ToDrawing. Hold, Trace and Tap then feed scripted touches and step
 * frames, polling the controller's state to learn when a stroke may begin or has ended. Results
 * are read back from recorded events, analytics, haptics and brush stamps. Much of the state sits
 * in process-wide singletons, which is why TearDown resets them one by one.
 */
#include "play_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/ui/simple_loading_view.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/felt_tip_pen.h"
#include "gameplay/drawing/marker_pen.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/spline_curve.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"
#include "sdk/ad_mediation_sdk.h"
#include "sdk/app_open_ads_sdk.h"
#include "sdk/consent_sdk.h"
#include "sdk/header_bidding_sdk.h"

namespace play_test {

using engine::Object;
using engine::RectTransform;
using engine::Vector3;

namespace {

// SetUp gives both numbers their layer names, and BuildPen and BuildSpace put them on the objects
// that carry colliders. Keep the two different, or pens and drawing planes would land on one
// layer.
constexpr int kPenLayer = 9, kSpaceLayer = 8;

// The cast is unchecked: pass only objects made with CreateWith<RectTransform>. An object from
// plain Object::Create has no RectTransform to cast to.
RectTransform* Rect(Object* o) {
    return static_cast<RectTransform*>(o->transform());
}

Object* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size = {100, 100},
             engine::Vector2 at = {0, 0}) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    Rect(o)->SetSizeDelta(size);
    Rect(o)->SetAnchoredPosition(at);
    return o;
}

// Each call makes its own texture and material, so a change to one pen's brush material cannot
// show up on another pen. Apply follows Fill because pixel edits take effect on the texture only
// once applied.
std::shared_ptr<engine::Material> WhiteStamp() {
    auto t = std::make_shared<engine::Texture>(2, 2);
    t->Fill(engine::Color32(255, 255, 255, 255));
    t->Apply();
    auto m = std::make_shared<engine::Material>();
    m->SetMainTexture(t);
    return m;
}

// Declares the parameters that the game code sets and reads, with a single Idle state and no
// transitions, so no test has to wait for an animation to move between states. A new trigger or
// bool used by the controller must be added at the matching call.
std::shared_ptr<engine::AnimatorController> Controller(std::vector<std::string> triggers,
                                                       std::vector<std::string> bools = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (auto& t : triggers) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    for (auto& b : bools) c->AddParameter(b, engine::AnimatorParameterType::Bool);
    c->AddState("Idle");
    return c;
}

// Builds one pen of component type P on a fresh object. PenBuilders wraps an instantiation per pen
// type, and the prefab registry calls it when a level needs the pen.
template <class P>
Object* BuildPen(const std::string& name) {
    Object* root = Object::CreateWith<RectTransform>(name);
    root->layer = kPenLayer;
    Rect(root)->SetSizeDelta({0.3f, 1.2f});
    P* pen = root->AddComponent<P>();
    pen->rectTransform = Rect(root);
    pen->brushMat = WhiteStamp();
    // Same value as kPenInterval in the header. At the default speed of 2 units per second a 1/64
    // s frame covers 0.03125 units, so two frames make one interval; both numbers are exact in
    // binary, which keeps stamp counts predictable.
    pen->brushDrawInterval = 0.0625f;
    pen->angleOffset = 30;
    auto* sound = root->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    // Unlike rectTransform and brushMat, these children are not stored in any pen field here, so
    // their names and nesting are the only handle on them; keep both when editing.
    Object* visual = Object::Create("Visual", root->transform());
    Object::Create("Body", visual->transform());
    Object::Create("Accessory", visual->transform());
    Object::Create("Magic", visual->transform())->AddComponent<engine::Particles>()->main.playOnAwake = false;
    auto* box = root->AddComponent<engine::BoxCollider>();
    // Centre 0.6 with height 1.2 makes the box run from y = 0 to y = 1.2, so the root's origin
    // lies at the bottom end of the pen and the box matches the height of the root's rect.
    box->center = {0, 0.6f, 0};
    box->size = {0.4f, 1.2f, 0.4f};
    return root;
}

// Wraps the real drawing space in CountingSpace, which copies queued stamps before each bake.
// Without that wrapper Stamps would find no StampLog and return an empty list.
template <class Space>
Object* BuildSpace(Script::DrawingPenType type) {
    Object* root = Object::CreateWith<RectTransform>("DrawingSpace");
    auto* space = root->AddComponent<CountingSpace<Space>>();
    space->penType = type;
    Object* area = Node("Area", root->transform(), {100, 100});
    space->drawingSpace = Rect(area);
    Object* corner = Object::Create("Point", root->transform());
    // Upper left corner of the 10 by 10 plane below, which reaches from -5 to 5 around the root.
    // Change the two together.
    corner->transform()->SetLocalPosition({-5, 5, 0});
    space->point = corner->transform();
    space->brushImage = Node("Brush", root->transform())->AddComponent<engine::RawImage>();
    space->decoImage = Node("Deco", root->transform())->AddComponent<engine::RawImage>();
    space->outlineImage = Node("Outline", root->transform())->AddComponent<engine::RawImage>();
    Object* plane = Object::Create("Plane", root->transform());
    plane->layer = kSpaceLayer;
    plane->AddComponent<engine::PlaneCollider>()->size = {10, 10};
    return root;
}

// The black and the plain note differ only in isBlack. Holders and slots are pushed in the same
// order, so index k in holderList and in penPosList belongs to the same pen place.
Object* BuildNote(bool black) {
    Object* root = Object::Create("EnvNote");
    auto* note = root->AddComponent<Script::EnvNote>();
    note->isBlack = black;
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(Controller({"Open", "Open_Immediate"}));
    note->anim = anim;
    for (int k = 0; k < 3; ++k) {
        Object* holder = Object::Create("Holder_" + std::to_string(k + 1), root->transform());
        note->holderList.push_back(holder);
    }
    for (int k = 0; k < 3; ++k) {
        Object* slot = Object::Create("Slot_" + std::to_string(k), root->transform());
        // Spreads the slots 1.5 units apart and centred: x = -1.5, 0 and 1.5 for k = 0, 1 and 2.
        slot->transform()->SetPosition({-1.5f + 1.5f * k, -3, 0});
        note->penPosList.push_back(slot->transform());
    }
    return root;
}

// Turns the plain setup data into map components. Curves go into curveList in setup order, so
// EdgeSetup::curve is a zero-based index into MapSetup::curves, while from and to are point
// numbers that StraightMap counts from 1.
Object* BuildMap(const MapSetup& setup) {
    Object* root = Object::Create("Map");
    auto* map = root->AddComponent<Script::Map>();
    map->preDrawingCount = setup.preDrawingCount;
    for (size_t i = 0; i < setup.curves.size(); ++i) {
        auto* c = Object::Create("Curve_" + std::to_string(i), root->transform())
                      ->AddComponent<Script::SplineCurve>();
        c->type = Script::SplineCurve::Type::Linear;
        c->points = setup.curves[i];
        map->curveList.push_back(c);
    }
    for (const EdgeSetup& e : setup.edges) {
        Script::Map::Edge edge;
        edge.CurveIndex = e.curve;
        edge.StartPointNumber = e.from;
        edge.EndPointNumber = e.to;
        edge.UseRotate = e.rotate;
        edge.StartAngle = e.startAngle;
        edge.EndAngle = e.endAngle;
        map->edgeList.push_back(edge);
    }
    return root;
}

// Makes one guide dot with its group at alpha 0, so it starts invisible. BuildGuide uses two of
// these as the origins of a path drawer.
Script::PathObject* Dot(const char* name, engine::Transform* parent) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    auto* p = o->AddComponent<Script::PathObject>();
    p->trans = Rect(o);
    p->group = o->AddComponent<engine::UIGroup>();
    p->dot = o->AddComponent<engine::Image>();
    p->fadeOutCurve = engine::Curve::Linear(0, 0, 1, 1);
    p->group->alpha = 0;
    return p;
}

Script::PathDrawer* BuildGuide(const std::string& name, engine::Transform* parent) {
    Object* root = Object::CreateWith<RectTransform>(name, parent);
    auto* guide = root->AddComponent<Script::PathDrawer>();
    guide->group = root->AddComponent<engine::UIGroup>();
    guide->dot_Start = Node("Start", root->transform())->AddComponent<engine::Image>();
    guide->dot_End = Node("End", root->transform())->AddComponent<engine::Image>();
    guide->origin_A = Dot("Dot", root->transform());
    guide->origin_B = Dot("Arrow", root->transform());
    guide->line = Object::Create("Line", root->transform())->AddComponent<engine::LineRenderer>();
    return guide;
}

// The keys are the names a test writes in PenEntry::pen: SetUp registers each builder as
// "TestPens/" plus its key and AddLevel forms the same path. A name that is not a key here leads
// to an unregistered prefab. The map is built once, on first use.
const std::map<std::string, std::function<Object*()>>& PenBuilders() {
    static const std::map<std::string, std::function<Object*()>> b = {
        {"Neon", [] { return BuildPen<Script::NeonPen>("NeonPen"); }},
        {"FeltTip", [] { return BuildPen<Script::FeltTipPen>("FeltTipPen"); }},
        {"Marker", [] { return BuildPen<Script::MarkerPen>("MarkerPen"); }},
        {"Rake", [] { return BuildPen<Script::RakePen>("RakePen"); }},
    };
    return b;
}

// Closes every full-screen ad before its end (no reward).
class RefusingPresenter : public sdk::AdPresenter {
  public:
    // The callback is copied into the delayed lambda because it runs one second later, after
    // Present has returned. Passing false reports the ad as not watched to its end.
    void Present(const sdk::FullScreenAd&, std::function<void(bool)> onFinished) override {
        sdk::LocalAdNetwork::Instance().After(1.0, [onFinished] { onFinished(false); });
    }
};

}  // namespace

// Lays the pre-drawn points 0.5 apart in front of the main edge. With length 4 and pre 2, x0 is
// -3, the points are at x = -3, -2.5, -2 and 2, and the edges join points 1-2, 2-3 and 3-4. The
// last edge is the one the player draws, so it has index pre in the map's edge list.
MapSetup StraightMap(float length, int pre) {
    MapSetup m;
    const float x0 = -length / 2 - 0.5f * pre;
    std::vector<Vector3> pts;
    for (int k = 0; k < pre; ++k) pts.push_back({x0 + 0.5f * k, 0, 0});
    pts.push_back({-length / 2, 0, 0});
    pts.push_back({length / 2, 0, 0});
    m.curves = {pts};
    for (int k = 0; k <= pre; ++k) m.edges.push_back({0, k + 1, k + 2});
    m.preDrawingCount = pre;
    return m;
}

// Order matters here: the base world resets its facades first, and everything installed afterwards
// replaces those defaults. No level exists yet when this returns; tests add levels and then call
// BuildRig.
void PlayTest::SetUp() {
    HeadlessWorld::SetUp();  // every registered facade starts as at process start
    clock = engine::DateTime::FromCivil(2026, 3, 5, 12, 0, 0);
    // The time is computed at each call as clock plus realtime_, so a test that assigns clock
    // moves the current date at once, without installing a new source.
    engine::DateTime::SetNowSource([this] { return clock.AddSeconds(realtime_); });
    // A small 9:16 screen. The touch points used by Hold and WaitForFinger and the button
    // positions in BuildRig are chosen for this size.
    engine::Screen::SetResolution(108, 192);
    engine::UIModule::Install();
    engine::AudioModule::Install();
    engine::Layers::SetName(kSpaceLayer, "DrawingSpace");
    engine::Layers::SetName(kPenLayer, "Pen");

    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
        R"([{"key":"key"},{"key":"IS_ON","value":"0"},{"key":"AB_INPUT_TYPE","value":"1"}])");
    Orbisk::Core::User::Init();
    // The fixture keeps shared pointers to the same recorders it installs, so tests can read the
    // calls without going through the singletons.
    backend = std::make_shared<sdk::RecordingBackendAnalytics>();
    play = std::make_shared<sdk::RecordingPlayAnalytics>();
    sdk::BackendAnalytics::SetInstance(backend);
    sdk::PlayAnalytics::SetInstance(play);
    Script::Cache::AppCache::LoadFromFile();
    Script::Helper::ETCHelper::UpdateDrawingFlow();  // hold input unless a test asks for tracing
    Script::Helper::LevelHelper::SetCatalogue(nullptr);
    Script::GlobalEvent::Release();
    Script::GlobalEvent::Initialize();
    // Failed-ad messages are collected as codes instead of being shown. The lambda holds this, so
    // TearDown must reset the hooks before the fixture is destroyed.
    Script::LevelViewHooks::ShowFailedToast_Ads = [this](int code) { toasts.push_back(code); };
    sdk::HapticPatterns::SetInstance(std::make_unique<sdk::LocalHapticPatterns>());

    // Ads: a rewarded unit on the local network, loaded within a second.
    Orbisk::BuildTools::BuildSetting b;
    b._rewardedVideo_ios = "rv-unit";
    b._interstitial_ios = "is-unit";
    // The instance owns a heap copy, so later changes to the local b would have no effect.
    Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>(b));
    sdk::AdMediationSdk::SetInstance(nullptr);
    sdk::HeaderBiddingSdk::SetInstance(nullptr);
    sdk::AppOpenAdsSdk::SetInstance(nullptr);
    sdk::ConsentSdk::SetInstance(nullptr);
    sdk::AdNetworkSettings net;
    // Loading takes 0.5 s and a show 2 s. SetAdOutcome waits 1 s for the first load and FinishAd
    // waits 5 s for a show; raise those waits if these numbers grow.
    net.loadLatency = 0.5;
    net.showSeconds = 2;
    sdk::LocalAdNetwork::Reset(net);
    sdk::LocalAdNetwork::Install();
    Orbisk::Kestrune::AdsHelper::Interstitial::SetRandomSource([] { return 99; });  // chances never win
    engine::Resources::RegisterPrefab("SimpleLoadingView", [] {
        Object* o = Object::CreateWith<RectTransform>("SimpleLoadingView");
        o->AddComponent<Orbisk::Util::SimpleLoadingView>();
        return o;
    });

    settings = std::make_shared<Script::GameSettings>();
    settings->judgeInfoList = {
        {0.25f, 0.05f, "", 0}, {0.5f, 0.1f, "", 1}, {1, 0.2f, "", 2}, {2, 0.4f, "", 3}};
    for (const auto& [name, build] : PenBuilders())
        engine::Resources::RegisterPrefab("TestPens/" + name, build);
    // Registers a builder and adds its path to the settings in one step, so the drawing space list
    // cannot name a space that has no prefab.
    auto space = [this](const std::string& path, std::function<Object*()> build) {
        engine::Resources::RegisterPrefab(path, build);
        settings->drawingSpaceList.push_back(Script::ObjectTemplate(path));
    };
    using T = Script::DrawingPenType;
    space("TestSpaces/Neon", [] { return BuildSpace<Script::DrawingSpace>(T::Neon); });
    space("TestSpaces/FeltTip", [] { return BuildSpace<Script::DrawingSpace>(T::FeltTip); });
    space("TestSpaces/Marker", [] { return BuildSpace<Script::DrawingSpace>(T::Marker); });
    // The rake has its own drawing space class; the other three pen types share DrawingSpace and
    // differ only in penType.
    space("TestSpaces/Rake", [] { return BuildSpace<Script::DrawingSpace_Rake>(T::Rake); });
    engine::Resources::RegisterPrefab("TestEnvs/Note", [] { return BuildNote(false); });
    engine::Resources::RegisterPrefab("TestEnvs/BlackNote", [] { return BuildNote(true); });
}

// Undoes SetUp so that the next test starts from the same state. The ad manager goes before the ad
// SDK instances, and the base world goes last, after the game-side singletons have been reset. A
// singleton newly set in SetUp needs its reset here too.
void PlayTest::TearDown() {
    Orbisk::Ads::AdManager::ResetForTests();
    sdk::AdMediationSdk::SetInstance(nullptr);
    sdk::HeaderBiddingSdk::SetInstance(nullptr);
    sdk::AppOpenAdsSdk::SetInstance(nullptr);
    sdk::ConsentSdk::SetInstance(nullptr);
    Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
    Orbisk::Util::SimpleLoading::Reset();
    Script::LevelViewHooks::ResetForTests();
    Script::GameManager::ResetForTests();
    Script::GlobalEvent::Release();
    Script::Cache::AppCache::Reset();
    Script::Helper::ETCHelper::ResetLaunchValues();
    Orbisk::Core::Analytics::ResetForTests();
    sdk::BackendAnalytics::SetInstance(nullptr);
    sdk::PlayAnalytics::SetInstance(nullptr);
    sdk::HapticPatterns::SetInstance(nullptr);
    Orbisk::Core::User::Reset();
    Orbisk::Statics::DataBase::Reset();
    HeadlessWorld::TearDown();
}

// Chapter and level both count from 1, since they are stored at index chapter - 1 and level - 1.
// Levels may be added in any order, and adding the same pair again replaces the earlier level. The
// key stays unique while level is below 100: chapter 2, level 3 gets 203.
void PlayTest::AddLevel(int chapter, int level, const LevelSetup& setup) {
    auto& ch = chapters_[chapter];
    if (!ch) {
        ch = std::make_shared<Script::ChapterSettings>();
        ch->levelList.emplace();
    }
    // Only ever grows the list, so adding level 1 after level 3 keeps level 3. Positions that were
    // skipped stay unset.
    if (static_cast<int>(ch->levelList->size()) < level) ch->levelList->resize(level);
    auto ls = std::make_shared<Script::LevelSettings>();
    ls->globalSettings = settings;
    ls->overrideGlobalFactor = true;
    ls->drawingSpeed = setup.speed;
    ls->brushScaleFactor = 1;
    ls->brushDrawInterval = setup.intervalFactor;
    ls->isAutoPenSelect = setup.autoPenSelect;
    ls->key = chapter * 100 + level;
    // A fresh serial for each call gives every level its own map path, even when a level is
    // replaced.
    const std::string mapPath = "TestMaps/" + std::to_string(++mapSerial_);
    MapSetup m = setup.map;
    // Captures a copy of the map setup because the builder runs later, when the caller's setup may
    // be gone.
    engine::Resources::RegisterPrefab(mapPath, [m] { return BuildMap(m); });
    ls->originMap = Script::ObjectTemplate(mapPath);
    ls->originEnv = Script::ObjectTemplate(setup.blackNote ? "TestEnvs/BlackNote" : "TestEnvs/Note");
    ls->usedPenSettingGroupList.emplace();
    for (const GroupSetup& g : setup.groups) {
        Script::UsedPenSettingGroup group;
        group.isRecommended = g.recommended;
        for (const PenEntry& e : g.entries)
            group.list.push_back({e.edgeIndex, Script::ObjectTemplate("TestPens/" + e.pen)});
        ls->usedPenSettingGroupList->push_back(group);
    }
    (*ch->levelList)[level - 1] = ls;
    // Rebuilt from the whole chapter map each time. The map iterates in ascending order, so the
    // list grows to the highest chapter; with chapters 1 and 3 added, it has three places and the
    // middle one stays unset.
    settings->chapterList.clear();
    for (auto& [n, c] : chapters_) {
        if (static_cast<int>(settings->chapterList.size()) < n) settings->chapterList.resize(n);
        settings->chapterList[n - 1] = c;
    }
    // All three lists hold the same chapters, so a test sees its levels whichever list the game
    // picks.
    settings->chapterList_B = settings->chapterList_C = settings->chapterList;
}

// Creates the controller and the objects it refers to, then activates them together and runs one
// frame. Call it after AddLevel and before Start, which dereferences gm.
void PlayTest::BuildRig() {
    Object* root = Object::Create("GameManager");
    // Inactive while the fields are being filled, so the components' start-up steps do not run
    // against half-wired references. SetActive(true) at the end releases them.
    root->SetActive(false);
    gm = root->AddComponent<Script::GameManager>();
    gm->gameSettings = settings;
    gm->audioSource = root->AddComponent<engine::AudioSource>();
    gm->audioSource->playOnAwake = false;

    Object* cam = Object::Create("Main Camera", root->transform());
    // The tag is what lets Camera::main find this camera, and Screen depends on that to convert
    // points.
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // Half the visible height: 9.6 units over 192 pixels gives 20 pixels per unit and a visible
    // width of 5.4 units. World (0, 0, 0) falls on pixel (54, 96) and (1, 0, 0) on (74, 96).
    // Straight edges traced by a finger have to fit in that width.
    camera->orthographicSize = 4.8f;
    Object::Create("EventSystem", root->transform())->AddComponent<engine::EventSystem>();

    Object* ui = Object::CreateWith<RectTransform>("UI", root->transform());
    ui->AddComponent<engine::Canvas>();
    gm->group = ui->AddComponent<engine::UIGroup>();
    gm->gameUICanvas = Rect(ui);
    Object* touch = Object::CreateWith<RectTransform>("TouchArea", ui->transform());
    Rect(touch)->StretchToParent();
    // Alpha 0 keeps the touch area unseen while it still has an image covering the whole canvas.
    touch->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    gm->touchArea = touch->AddComponent<Script::TouchArea>();
    auto button = [&](const std::string& name, engine::Vector2 at) {
        Object* o = Node(name, ui->transform(), {16, 16}, at);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    };
    gm->btnUndo = button("BtnUndo", {-40, 80});
    gm->undoAd = Object::Create("AdBadge", gm->btnUndo->transform());
    gm->btnTapToFinish = button("BtnTapToFinish", {40, 80});
    gm->btnHiddenClear = button("BtnHiddenClear", {0, 88});
    gm->tapToFinish = Node("Label", gm->btnTapToFinish->transform())->AddComponent<engine::Text>();
    auto* magicButton = button("BtnMagicPen", {40, -80});
    auto* magic = magicButton->gameObject()->AddComponent<MagicPen>();
    magic->btnMagicPen = magicButton;
    magic->recTrans = Rect(magicButton->gameObject());
    magic->anim = magicButton->gameObject()->AddComponent<engine::Animator>();
    magic->anim->SetController(Controller({"SHOW", "HIDE", "HIDEIMMEDIATE"}));
    gm->magicPen = magic;
    // Three cards, matching the three holders and slots that BuildNote creates, at x = -30, 0 and
    // 30.
    for (int k = 0; k < 3; ++k) {
        Object* card = Node("Card_" + std::to_string(k), ui->transform(), {10, 10}, {-30.0f + 30 * k, -60});
        auto* preview = card->AddComponent<Script::PenPreview>();
        preview->anim = card->AddComponent<engine::Animator>();
        preview->anim->SetController(Controller({"Show", "Hide"}));
        preview->frame = card->AddComponent<engine::Image>();
        gm->penPreviewList.push_back(preview);
    }

    Object* world = Object::Create("World", root->transform());
    Object* contentsParent = Object::Create("ContentsParent", world->transform());
    gm->contents = Rect(Object::CreateWith<RectTransform>("Contents", contentsParent->transform()));
    gm->environmentRoot = Object::Create("Env", world->transform())->transform();
    gm->drawingSpaceRoot = Object::Create("Spaces", world->transform())->transform();
    gm->panelUsedPen = Object::CreateWith<RectTransform>("UsedPens", world->transform())->transform();
    Object* penRoot = Object::CreateWith<RectTransform>("PenRoot", world->transform());
    gm->penRoot = Rect(penRoot);
    gm->penContents = Rect(Object::CreateWith<RectTransform>("PenContents", penRoot->transform()));
    gm->penAnim = penRoot->AddComponent<engine::Animator>();
    // ToDrawing and WaitForFinger's callers read the Drawing bool from this animator, so it has to
    // be declared here.
    gm->penAnim->SetController(Controller({"Rest", "Pick"}, {"Drawing"}));
    Object* penPoint = Object::Create("PenPoint", world->transform());
    penPoint->transform()->SetPosition({2, -3.5f, 0});
    gm->penPoint = penPoint->transform();
    gm->pathDrawer = BuildGuide("PathDrawer", world->transform());
    gm->pathDrawer_Next = BuildGuide("PathDrawer_Next", world->transform());

    Object* pool = Object::Create("ScorePool", world->transform());
    gm->scorePool = pool->AddComponent<Script::ScorePool>();
    Object* pop = Object::CreateWith<RectTransform>("ScoreObject", pool->transform());
    auto* score = pop->AddComponent<Script::ScoreObject>();
    score->tmp = pop->AddComponent<engine::Text>();
    score->anim = pop->AddComponent<engine::ClipPlayer>();
    // Registers an empty clip under each name the score object knows, so playing by name finds a
    // clip.
    for (const char* clip : Script::ScoreObject::CLIP_NAMES)
        score->anim->AddClip(std::make_shared<engine::AnimationClip>(clip));
    // This object is the pool's origin, not a visible score, so it stays inactive.
    pop->SetActive(false);
    gm->scorePool->origin = score;
    Object* praise = Object::CreateWith<RectTransform>("Encourage", world->transform());
    gm->encourage = praise->AddComponent<Script::Encourage>();
    gm->encourage->encourage = praise->AddComponent<engine::Text>();
    gm->tag_Origin_New = Object::Create("Tag_New", root->transform());
    gm->tag_Origin_New->SetActive(false);
    gm->tag_Origin_Best = Object::Create("Tag_Best", root->transform());
    gm->tag_Origin_Best->SetActive(false);

    Object* panels = Object::Create("Panels", root->transform());
    lobby = panels->AddComponent<FakeLobby>();
    guide = Object::Create("Guide", panels->transform())->AddComponent<FakeGuide>();
    finishMagic = Object::Create("FinishMagic", panels->transform())->AddComponent<FakeFinishMagic>();
    gallery = panels->AddComponent<FakeGallery>();
    gm->panelLobby = lobby;
    gm->panelGuide = guide;
    gm->panelFinishMagic = finishMagic;
    gm->gallery = gallery;

    // Subscribed before activation, so events raised during the controller's start-up are recorded
    // as well.
    gm->RegiestOnEvent([this](EventType e) { events.push_back(e); });
    root->SetActive(true);
    Frames(1);
}

// False means Initialize refused the level and Play was not called. True says only that play has
// begun; use ToDrawing to reach the first edge.
bool PlayTest::Start(int chapter, int level) {
    if (!gm->Initialize(chapter, level)) return false;
    gm->Play();
    return true;
}

// A failed ASSERT here leaves only this helper, not the test that called it, so a test that goes
// on after a failure can report misleading follow-up errors. The same holds for Hold and Trace.
void PlayTest::ToDrawing() {
    // The >= comparison relies on the order of the State values: the states from OpenNote onward
    // count as having entered play, with ToGallery excluded by name. Check this line when the enum
    // changes.
    ASSERT_TRUE(StepUntil(
        [&] { return gm->currentState >= State::OpenNote && gm->currentState != State::ToGallery; }));
    // With automatic pen selection and no first-drawing guide, the level stops in the lobby and
    // needs an explicit start. The 64 frames are one second of game time.
    if (gm->levelSettings->IsAutoPenSelect() && !Script::GameManager::FIRST_DRAWING_GUIDE) {
        ASSERT_TRUE(StepUntilState(State::Lobby));
        lobby->showing = true;
        Frames(64);  // the pen glides to the first edge
        gm->StartimmediateleGame();
    }
    // Both conditions are needed: the state can already be Drawing while the pen's animator flag
    // is not yet set.
    ASSERT_TRUE(
        StepUntil([&] { return gm->currentState == State::Drawing && gm->penAnim->GetBool("Drawing"); }));
}

// Tests the condition before each frame, so one that already holds costs no frame, and once more
// after the last frame. The default limit of 4000 frames is 62.5 s of game time.
bool PlayTest::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

engine::Vector2 PlayTest::Screen(Vector3 world) const {
    Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Adds a new input source and returns it still empty; the caller chains its events, which then
// play out as frames are stepped.
std::shared_ptr<engine::ScriptedInput> PlayTest::Script() {
    auto s = std::make_shared<engine::ScriptedInput>();
    engine::Input::AddSource(s);
    return s;
}

// Returns false if the controller is still not waiting after 2000 frames, about 31 s of game time.
// Hold and Trace call it first so that a stroke is not sent while the previous edge is still being
// settled.
bool PlayTest::WaitForFinger() {
    // After a non-perfect edge the undo step waits for a touch: a tap ends it.
    if (gm->btnUndo->gameObject()->activeSelf() && gm->currentState == State::Drawing && !gm->undo) {
        Tap({20, 150});
    }
    return StepUntil([&] { return gm->IsWaitingForStroke(); }, 2000);
}

// Touches one fixed point, so the length of the stroke comes from the number of frames, not from
// finger movement. The extra frame lets the release be processed: frames = 10 steps 11 frames.
void PlayTest::Hold(int frames) {
    ASSERT_TRUE(WaitForFinger()) << "the loop never waited for the finger: state "
                                 << static_cast<int>(gm->currentState) << " edge " << gm->targetEdgeIndex
                                 << " drawing flag " << gm->penAnim->GetBool("Drawing") << " isDrawing "
                                 << gm->isDrawing << " undo " << gm->btnUndo->gameObject()->activeSelf()
                                 << " touch " << gm->touchArea->gameObject()->activeSelf() << " held "
                                 << gm->touchArea->isContinuousDown;
    const engine::Vector2 at{20, 150};
    Script()->TouchDown(0, at).Wait(frames).TouchUp(0, at);
    Frames(frames + 1);
    ASSERT_TRUE(StrokeOver());
}

// Any one of these conditions ends the wait, at once if it already holds. An undo button left over
// from the previous edge would therefore count as the end of the new stroke, which is why
// WaitForFinger has to clear it beforehand.
bool PlayTest::StrokeOver() {
    // Accepted, waiting in the undo step, the finish offered, or the drawing ended.
    return StepUntil(
        [&] {
            return !gm->isDrawing || gm->btnUndo->gameObject()->activeSelf() ||
                   gm->panelFinishMagic->gameObject()->activeSelf() ||
                   gm->btnTapToFinish->gameObject()->activeSelf() || gm->currentState != State::Drawing;
        },
        2000);
}

// Needs at least one point, since front and back are read without a check. All points are
// converted to pixels before the first frame runs, so camera movement during the drag is not
// followed.
void PlayTest::Trace(const std::vector<Vector3>& points) {
    ASSERT_TRUE(WaitForFinger()) << "the loop never waited for the finger";
    auto s = Script();
    s->TouchDown(0, Screen(points.front()));
    for (size_t i = 1; i < points.size(); ++i) s->Wait().TouchMove(0, Screen(points[i]));
    s->Wait().TouchUp(0, Screen(points.back()));
    // Three points give touch down, two moves and a release, one per frame: four frames, which is
    // the number of points plus one.
    Frames(static_cast<int>(points.size()) + 1);
    ASSERT_TRUE(StrokeOver());
}

// Steps three frames so the press and release have been handled before the caller looks at the
// result.
void PlayTest::Tap(engine::Vector2 screen) {
    Script()->Tap(0, screen);
    Frames(3);
}

// Takes effect for shows that start afterwards and stays until the next call. The failure count of
// 100 is simply more than a test will use up; choosing another outcome sets it back to 0. The ad
// manager is created on the first call only, so a test that uses ads must call this first, even
// for Watched.
void PlayTest::SetAdOutcome(AdOutcome outcome) {
    adOutcome_ = outcome;
    auto& net = sdk::LocalAdNetwork::Instance();
    net.SetPresenter(outcome == AdOutcome::Refused ? std::make_shared<RefusingPresenter>() : nullptr);
    net.settings().forcedShowFailures = outcome == AdOutcome::Failed ? 100 : 0;
    if (!Orbisk::Ads::AdManager::singleton()) {
        Orbisk::Ads::AdManager::Init();
        Frames(64);  // the first rewarded ad loads
    }
}

// Steps a fixed 320 frames, 5 s of game time, and does not check whether an ad is still pending.
void PlayTest::FinishAd() {
    // The overlay, the show (2 s), the close and the hand-over: at most a few seconds.
    Frames(64 * 5);
}

std::vector<std::string> PlayTest::LoggedEvents() const {
    std::vector<std::string> out;
    for (const auto& c : backend->Calls("LogEvent")) out.push_back(c["name"].get<std::string>());
    return out;
}

// Joins the stamps already baked with those still queued, baked first, so they come out in the
// order they were laid. Returns an empty list when there is no drawing space or it was not built
// by BuildSpace.
std::vector<Script::BrushDrawnData> PlayTest::Stamps(int edgeIndex) const {
    std::vector<Script::BrushDrawnData> out;
    // A cast across to a sibling base: CountingSpace derives from both the drawing space and
    // StampLog, so this has to be a dynamic_cast, and it gives null for a null pointer or another
    // class.
    auto* log = dynamic_cast<StampLog*>(gm->drawingSpace.get());
    if (!log) return out;
    for (const auto& d : log->baked)
        if (d.EdgeIndex == edgeIndex) out.push_back(d);
    for (const auto& d : gm->drawingSpace->drawnList)
        if (d.EdgeIndex == edgeIndex) out.push_back(d);
    return out;
}

// The unchecked cast holds because SetUp installs a LocalHapticPatterns; a test that installs
// another kind must not call this. The reference points into that instance, so it must not be kept
// past TearDown.
const std::vector<sdk::HapticRequest>& PlayTest::Haptics() const {
    return static_cast<sdk::LocalHapticPatterns&>(sdk::HapticPatterns::Instance()).requests();
}

}  // namespace play_test
