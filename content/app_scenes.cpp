/*
 * Builds the app's loading screen and the ad test panel as object trees in code, and registers
 * both builders so that a scene name or a prefab path leads to them. Small helpers wrap UIBuilder
 * with this app's colours and defaults, and two sprites are painted pixel by pixel on first use
 * and shared from then on. The builders store pointers to the finished parts in the fields of
 * Loader and AdTestUI, which drive the screens afterwards. Each part must therefore be created
 * before it is handed over.
 */
#include "content/app_scenes.h"

#include <cmath>

#include "content/legacy_screens.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_group.h"
#include "framework/ads/ad_test_ui.h"
#include "framework/app/app.h"
#include "framework/app/loader.h"

namespace content {

using namespace engine;

namespace {

const Color kPaper{0.98f, 0.96f, 0.92f, 1};
const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kAccent{0.94f, 0.42f, 0.33f, 1};

RectTransform* UI(Object* o) {
    return UIBuilder::Rect(o);
}
Object* MakeUI(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
    return UIBuilder::Node(name, parent, size, pos);
}
Object* Stretch(const std::string& name, Transform* parent) {
    return UIBuilder::Stretch(name, parent);
}
// A higher order lies on top: the loader uses 10 and the ad test panel 100, so the panel covers
// both the game and the loader.
Object* MakeCanvas(const std::string& name, int order) {
    return UIBuilder::OverlayCanvas(name, order);
}
Text* MakeText(const std::string& name, Transform* parent, const std::string& s, int size, Vector2 box,
               Vector2 pos, Color color = kInk, bool bold = false) {
    return UIBuilder::Label(name, parent, s, size, box, pos, color, bold);
}

// A soft brush-stroke ring: the maker's mark, drawn once.
std::shared_ptr<Sprite> MarkSprite() {
    // Painted on the first call and shared by all logos. The pixels are white and only alpha
    // varies, so each Image can tint the mark with its own colour.
    static std::shared_ptr<Sprite> s = [] {
        const int n = 256;
        auto tex = std::make_shared<Texture>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1..1 on both axes: x = 0 gives about -0.996 and x = 128
                // about 0.004.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                float angle = std::atan2(dy, dx);
                // Ring of changing width, open at the top right like a pen stroke.
                float width = 0.07f + 0.05f * (0.5f + 0.5f * std::sin(angle * 2 + 0.6f));
                // 1 on the circle of radius 0.72, falling to 0 at `width` away from it.
                // Multiplying by 3 and clamping keeps the inner two thirds fully opaque: with a
                // width of 0.09, alpha is 1 up to 0.06 from the circle and fades to 0 at 0.09.
                float ring = 1 - std::fabs(r - 0.72f) / width;
                // The opening runs from 0.5 to 1.1 radians, about 29 to 63 degrees.
                float gap = angle > 0.5f && angle < 1.1f ? 0 : 1;
                float a = std::clamp(ring * 3, 0.0f, 1.0f) * gap;
                // A dot of radius 0.1 at an angle of about 0.73 radians, inside the opening. It is
                // merged with max after the gap is applied; multiplied by the gap as well, it
                // would vanish.
                float dot = 1 - std::hypot(dx - 0.62f, dy - 0.55f) / 0.1f;
                a = std::max(a, std::clamp(dot * 4, 0.0f, 1.0f));
                tex->SetPixel(x, y, Color(1, 1, 1, a));
            }
        tex->Apply();
        return Sprite::Create(tex);
    }();
    return s;
}

// A plain white square for flat rectangles; the Image's colour gives the visible tint. Shared like
// the mark, so callers must not repaint its texture.
std::shared_ptr<Sprite> WhiteSprite() {
    static std::shared_ptr<Sprite> s = [] {
        auto tex = std::make_shared<Texture>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color::white());
        tex->Apply();
        return Sprite::Create(tex);
    }();
    return s;
}

// Makes a new controller on each call, so logos do not share one. Idle has no clip; the Logo state
// scales x and y by the same curve, from 0.85 up to 1, which keeps the proportions.
std::shared_ptr<AnimatorController> LogoController() {
    auto clip = std::make_shared<AnimationClip>("Logo");
    clip->SetCurve("", AnimProperty::LocalScaleX, Curve::EaseInOut(0, 0.85f, 0.8f, 1));
    clip->SetCurve("", AnimProperty::LocalScaleY, Curve::EaseInOut(0, 0.85f, 0.8f, 1));
    auto c = std::make_shared<AnimatorController>();
    c->name = "LogoController";
    c->AddState("Idle");
    c->AddState("Logo", clip);
    return c;
}

// The Animator sits on the root, above both the mark and the word, so the two scale together. The
// returned struct only points at the animator and the mark's image; the objects themselves live
// under `parent`.
Orbisk::Core::Loader::LogoInfo MakeLogo(Transform* parent, const std::string& word, Vector2 pos,
                                        Color color) {
    Orbisk::Core::Loader::LogoInfo info;
    Object* root = MakeUI(word + "Logo", parent, {520, 620}, pos);
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(LogoController());
    info._animator = anim;
    Object* mark = MakeUI("Mark", root->transform(), {360, 360}, {0, 90});
    auto* img = mark->AddComponent<Image>();
    img->sprite = MarkSprite();
    img->SetColor(color);
    img->raycastTarget = false;
    info._mainLogo = img;
    MakeText("Word", root->transform(), word, 76, {520, 120}, {0, -190}, kInk, true);
    return info;
}

void BuildLoader(Scene&) {
    Object* camera = Object::Create("Main Camera");
    auto* cam = camera->AddComponent<Camera>();
    // The same colour as the Background image, so the screen looks alike with or without the
    // canvas drawn.
    cam->backgroundColor = kPaper;
    cam->clearFlags = CameraClearFlags::SolidColor;

    Object::Create("App")->AddComponent<Orbisk::Core::App>();
    Object::Create("EventSystem")->AddComponent<EventSystem>();

    // Above the game scene's canvases, which load beneath it before the loader leaves.
    Object* canvas = MakeCanvas("Loader", 10);
    Object* bg = Stretch("Background", canvas->transform());
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->SetColor(kPaper);
    // Every Image of this screen switches raycasting off, so none of them catches a touch.
    bgImage->raycastTarget = false;

    // The loader sits on the canvas root, so removing its object removes the whole screen.
    Object* loaderObj = Stretch("Screen", canvas->transform());
    auto* loader = canvas->AddComponent<Orbisk::Core::Loader>();

    Object* only = Stretch("LogoOrbiskOnly", loaderObj->transform());
    loader->_logoOrbiskOnly._canvasGroup = only->AddComponent<UIGroup>();
    loader->_logoOrbiskOnly._orbisk = MakeLogo(only->transform(), "Orbisk", {0, 120}, kAccent);

    Object* both = Stretch("LogoWithPartner", loaderObj->transform());
    loader->_logoWithParnter._canvasGroup = both->AddComponent<UIGroup>();
    // The logos are 520 wide and their positions 540 apart, which leaves a gap of 20 between them.
    loader->_logoWithParnter._orbisk = MakeLogo(both->transform(), "Orbisk", {-270, 120}, kAccent);
    loader->_logoWithParnter._partner = MakeLogo(both->transform(), "", {270, 120}, kInk);
    // Both logo sets fill the same area, so only one may start active or they would be drawn over
    // each other.
    both->SetActive(false);

    Object* bar = MakeUI("Bar", loaderObj->transform(), {820, 60}, {0, -520});
    auto* back = bar->AddComponent<Image>();
    back->sprite = WhiteSprite();
    back->SetColor(Color(kInk.r, kInk.g, kInk.b, 0.15f));
    back->raycastTarget = false;
    Object* gauge = MakeUI("Gauge", bar->transform(), {800, 40});
    // Anchor and pivot are both at the middle of the left edge, so a change of width moves only
    // the right end. The offset of 10 is the margin: 800 in a bar of 820 leaves 10 on either side.
    UI(gauge)->SetAnchors({0, 0.5f}, {0, 0.5f});
    UI(gauge)->SetPivot({0, 0.5f});
    UI(gauge)->SetAnchoredPosition({10, 0});
    auto* fill = gauge->AddComponent<Image>();
    fill->sprite = WhiteSprite();
    fill->SetColor(kAccent);
    fill->raycastTarget = false;
    loader->_loadingGauge = UI(gauge);
    MakeText("Loading", bar->transform(), "Loading...", 44, {820, 80}, {0, -90});
    Object* message = MakeUI("LoadingMessage", bar->transform(), {820, 120}, {0, 140});
    loader->_loadingMessage = message->AddComponent<Image>();
    loader->_loadingMessage->raycastTarget = false;
    // The message image gets no sprite here; the Loader receives three sets, one per folder, to
    // take one from.
    loader->_loadingMessageSprites = Resources::LoadAll<Sprite>("Loading/Messages");
    loader->_loadingMessageSprites_kr = Resources::LoadAll<Sprite>("Loading/Messages_kr");
    loader->_loadingMessageSprites_jp = Resources::LoadAll<Sprite>("Loading/Messages_jp");
    // Switched off separately from the bar, so that showing the bar does not bring up a message
    // image that has no sprite yet.
    message->SetActive(false);
    bar->SetActive(false);
    loader->_bar = bar;
}

// Returns the canvas root, which also carries the AdTestUI component. The component is added first
// because the buttons below are bound to it.
Object* BuildAdTestUI() {
    Object* canvas = MakeCanvas("AdTestUI", 100);
    auto* panel = canvas->AddComponent<Orbisk::Ads::AdTestUI>();
    Object* bg = Stretch("Dim", canvas->transform());
    auto* dim = bg->AddComponent<Image>();
    dim->SetColor(Color(0, 0, 0, 0.75f));
    // Labels and handlers are paired by index, so a new button needs an entry at the same place in
    // both arrays and a higher loop count.
    const char* labels[] = {"Show Banner", "Hide Banner", "Interstitial", "Rewarded", "Clear Log", "Close"};
    void (Orbisk::Ads::AdTestUI::*handlers[])() = {
        &Orbisk::Ads::AdTestUI::OnShowBanner,       &Orbisk::Ads::AdTestUI::OnHideBanner,
        &Orbisk::Ads::AdTestUI::OnShowInterstitial, &Orbisk::Ads::AdTestUI::OnShowRewardVideo,
        &Orbisk::Ads::AdTestUI::OnClearLog,         &Orbisk::Ads::AdTestUI::OnClose};
    for (int i = 0; i < 6; ++i) {
        // Two columns, with a row every 160 downwards. Integer division picks the row: i = 3 gives
        // x = 240, y = 540. A seventh entry would land at (-240, 220), where the Older Screens
        // button already is.
        float x = (i % 2 == 0) ? -240.0f : 240.0f;
        float y = 700.0f - (i / 2) * 160.0f;
        Object* b = MakeUI(labels[i], canvas->transform(), {440, 130}, {x, y});
        auto* img = b->AddComponent<Image>();
        img->sprite = WhiteSprite();
        img->SetColor(kPaper);
        auto* button = b->AddComponent<Button>();
        button->onClick.AddPersistentListener<Orbisk::Ads::AdTestUI>(panel, handlers[i]);
        MakeText("Label", b->transform(), labels[i], 40, {440, 130}, {0, 0}, kInk, true);
    }
    // Development build: the older screens' menu, over the game (the panel closes to show it).
    Object* older = MakeUI("Older Screens", canvas->transform(), {440, 130}, {-240, 220});
    auto* olderImg = older->AddComponent<Image>();
    olderImg->sprite = WhiteSprite();
    olderImg->SetColor(kAccent);
    older->AddComponent<Button>()->onClick.AddPersistentListener<Orbisk::Ads::AdTestUI>(
        panel, std::function<void(Orbisk::Ads::AdTestUI*)>([](Orbisk::Ads::AdTestUI* ui) {
            // OnClose comes last, so nothing here uses the panel once it has been told to close.
            OpenDevelopmentScene("LegacyScreens");
            ui->OnClose();
        }));
    MakeText("Label", older->transform(), "Older Screens", 40, {440, 130}, {0, 0}, kPaper, true);
    panel->_log = MakeText("Log", canvas->transform(), "", 34, {980, 900}, {0, -350}, Color::white());
    panel->_log->alignment = TextAnchor::UpperLeft;
    return canvas;
}

}  // namespace

// Only hands over the builder functions, so it has to run before the Loader scene or the panel's
// template path is asked for.
void RegisterAppScenes() {
    SceneManager::Register("Loader", 0, BuildLoader);
    Resources::RegisterPrefab(Orbisk::Ads::AdTestUI::kTemplatePath, BuildAdTestUI);
}

}  // namespace content
