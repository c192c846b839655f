// The item popups' scenes, on an overlay canvas above the game's screens (reference 1080 x 1920).
#include "content/item_popups.h"

#include "content/gallery_pieces.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_builder.h"
#include "foundation/ui/ui_particle.h"
#include "foundation/util/hierarchy_extensions.h"
#include "framework/statics/extension_method.h"
#include "screens/shop/new_skin_v2.h"
#include "screens/shop/skin_unlock_v2.h"

namespace content {

using engine::AnimProperty;
using engine::Curve;
using engine::Object;
using engine::Vector2;
using namespace gallery;

namespace {

constexpr int kOrder = 600;                // above the game's screens and the shop (500), below the toast
const engine::Vector3 kStage{0, -400, 0};  // where the presented pen turns, far from the game

// Returns the finished string, so a label made from it holds the text as it was when the popup was
// built and not the key.
std::string Text(const char* key) {
    return Orbisk::Statics::ExtensionMethod::Locale(key);
}

// A dimmed screen that takes every touch meant for the scene below.
void Dim(engine::Transform* parent) {
    // The zero size doesn't matter, as the next step stretches the image over its parent. Both
    // builders call this before adding other children to the root, which puts the dim behind them.
    engine::Image* dim = Plain("Dim", parent, engine::Color(0.1f, 0.12f, 0.2f, 0.82f), {0, 0});
    dim->rectTransform()->StretchToParent();
    dim->raycastTarget = true;
}

// Slowly turning rays with a glow, behind the item.
Object* Shine(engine::Transform* parent, Vector2 pos, float size, engine::Color tint) {
    Object* o = Node("Shine", parent, {size, size}, pos);
    Picture("Rays", o->transform(), "rays", {size, size})->SetColor(tint);
    Picture("Glow", o->transform(), "glow", {size * 0.7f, size * 0.7f})
        ->SetColor(engine::Color(1, 1, 1, 0.7f));
    auto spin = Clip("Spin");
    // Keys the child by its name, so "Rays" must match the picture above; the glow has no key and
    // stays still. A full turn in 12 seconds is 30 degrees per second, and since -360 looks the
    // same as 0 and the curve is linear, the loop has no visible seam.
    Key(*spin, "Rays", AnimProperty::LocalEulerZ, Curve::Linear(0, 0, 12, -360));
    spin->wrapMode = engine::AnimWrapMode::Loop;
    Player(o, {spin}, true);
    return o;
}

// Sparkles drawn inside the UI (canvas units).
Object* UiSparkles(const std::string& name, engine::Transform* parent, Vector2 pos, float radius) {
    Object* o = Node(name, parent, {10, 10}, pos);
    auto* p = o->AddComponent<engine::Particles>();
    p->main.loop = true;
    p->main.duration = 2;
    p->main.startLifetime = engine::MinMaxCurve(0.6f, 1.2f);
    p->main.startSpeed = engine::MinMaxCurve(40, 160);
    p->main.startSize = engine::MinMaxCurve(24, 60);
    p->main.startColor = engine::MinMaxGradient(kSun, kWhite);
    // With lifetimes of 0.6 to 1.2 seconds, averaging 0.9, about 23 sparkles are alive at a time.
    p->emission.rateOverTime = 26;
    p->shape.shapeType = engine::ParticleShapeType::Circle;
    p->shape.radius = radius;
    p->shape.radiusThickness = 0.3f;
    p->colorOverLifetime.enabled = true;
    // The second list pairs alpha with time: a sparkle fades in over the first fifth of its life,
    // holds until 0.6 and fades out by the end, so none pops in or out. The white colour keys
    // leave the start colour as it is.
    p->colorOverLifetime.color = engine::MinMaxGradient(
        engine::Gradient({{kWhite, 0}, {kWhite, 1}}, {{0, 0}, {1, 0.2f}, {1, 0.6f}, {0, 1}}));
    auto* r = o->AddComponent<engine::ParticlesRenderer>();
    auto mat = std::make_shared<engine::Material>();
    // If the sprite can't be found, the material simply gets no texture and the rest is still
    // built.
    if (auto s = Sprite("sparkle")) mat->SetMainTexture(s->sharedTexture());
    r->SetSharedMaterial(mat);
    auto* ui = o->AddComponent<Orbisk::UI::Util::UIParticle>();
    ui->raycastTarget = false;
    return o;
}

// Hands back two things: the button as the result, and its label through `caption`, which callers
// bind straight to a field of the popup.
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, const std::string& sprite,
                              Vector2 size, Vector2 pos, const char* key,
                              engine::Ref<engine::Text>& caption) {
    engine::Button* b = ButtonOn(name, parent, sprite, size, pos);
    // Text size and box follow the button: 460 x 150 gives size 60 in a box of 400 x 120, raised
    // by 6. Only "button_grey" gets dark text, so another pale sprite would need adding to this
    // test.
    caption = Label("Label", b->transform(), Text(key), static_cast<int>(size.y * 0.4f),
                    {size.x - 60, size.y - 30}, {0, 6}, sprite == "button_grey" ? kInk : kWhite);
    return b;
}

/* "SkinUnlockV2" */

void BuildShadowPopup(engine::Scene&) {
    // The popup component is added first, so that each piece can be stored in its field as soon as
    // it is made. Sibling order matters throughout, because later children are drawn over earlier
    // ones.
    Object* canvas = engine::UIBuilder::OverlayCanvas("SkinUnlockUI", kOrder);
    Object* root = Stretch("SkinUnlock", canvas->transform());
    auto* popup = root->AddComponent<SkinUnlock_v2>();
    Dim(root->transform());

    Object* card = Node("Card", root->transform(), {920, 1260}, {0, 20});
    Picture("Back", card->transform(), "card", {920, 1260});
    auto pop = Clip("Pop");
    // The empty path means the object that holds the player, here the card. The dim and BTN_LostIt
    // hang from the root instead, so they don't scale with it.
    KeyScale(*pop, "", PopIn(0.35f));
    Player(card, {pop}, true);
    popup->TMP_Title = Label("Title", card->transform(), "", 66, {820, 110}, {0, 520}, kInk);

    Object* stage = Node("Stage", card->transform(), {520, 520}, {0, 170});
    popup->OBJ_HighLight = Shine(stage->transform(), {0, 0}, 900, engine::Color(1, 0.82f, 0.4f, 0.85f));
    popup->IMG_Icon = Picture("Icon", stage->transform(), "glow", {440, 440});
    popup->IMG_Icon->preserveAspect = true;
    // Same size, place and aspect rule as the icon beneath, so the two line up exactly when they
    // show the same sprite.
    popup->IMG_IconBlack = Picture("IconBlack", stage->transform(), "glow", {440, 440});
    popup->IMG_IconBlack->preserveAspect = true;
    // A nearly black, opaque tint turns the picture into its own silhouette, so no separate
    // artwork is needed.
    popup->IMG_IconBlack->SetColor(engine::Color(0.08f, 0.09f, 0.14f, 1));
    popup->IMG_IconBlack->type = engine::Image::Type::Filled;
    popup->IMG_IconBlack->fillMethod = engine::Image::FillMethod::Vertical;
    // Filling from the top means that a smaller fill amount leaves black only in the upper part,
    // and the icon is uncovered from the bottom upwards.
    popup->IMG_IconBlack->fillOrigin = static_cast<int>(engine::Image::OriginVertical::Top);
    popup->OBJ_FindFx = UiSparkles("FindFx", stage->transform(), {0, 0}, 230);

    Object* gauge = Node("Gauge", card->transform(), {680, 90}, {0, -190});
    popup->OBJ_Gauge = gauge;
    Picture("Back", gauge->transform(), "gauge_back", {680, 84});
    // At 656 x 60 in a back of 680 x 84, the bar keeps a margin of 12 on each side. The percent
    // label is made after it and so stays readable on top.
    popup->IMG_Gauge = Picture("Fill", gauge->transform(), "gauge_fill", {656, 60});
    popup->IMG_Gauge->type = engine::Image::Type::Filled;
    popup->IMG_Gauge->fillMethod = engine::Image::FillMethod::Horizontal;
    popup->TMP_GaugePercent = Label("Percent", gauge->transform(), "0%", 46, {300, 70}, {0, 2}, kInk);

    // Shares its place with BTN_Get, which is larger and made later, and so covers this button
    // while both are active.
    popup->BTN_Next = CaptionButton("BTN_Next", card->transform(), "button_mint", {460, 150}, {0, -400},
                                    "UI_NEWSKIN_BTN_CLOSE", popup->TMP_Next);
    popup->BTN_Get = CaptionButton("BTN_Get", card->transform(), "button_coral", {520, 160}, {0, -400},
                                   "UI_SHOP_TAPPAGEITEM_SHADOW_GET", popup->TMP_Get);
    Picture("Video", popup->BTN_Get->transform(), "video", {84, 84}, {-170, 8});
    // Moves the caption 40 to the right to make room for the video picture on the left. It has to
    // follow CaptionButton, which sets TMP_Get.
    popup->TMP_Get->rectTransform()->SetAnchoredPosition({40, 6});
    popup->BTN_LostIt = CaptionButton("BTN_LostIt", root->transform(), "button_grey", {360, 110}, {0, -760},
                                      "UI_NEWSKIN_LOST_IT", popup->TMP_LostIt);

    popup->audioSource = root->AddComponent<engine::AudioSource>();
    popup->audioSource->playOnAwake = false;
}

/* "NewSkinV2" */

void BuildNewSkinPopup(engine::Scene&) {
    Object* canvas = engine::UIBuilder::OverlayCanvas("NewSkinUI", kOrder);
    Object* root = Stretch("NewSkin", canvas->transform());
    auto* popup = root->AddComponent<NewSkin_v2>();
    // The group has to sit on the root, because the show and hide clips key the root's group alpha
    // and so fade the dim and the content together.
    Group(root, 0);
    Dim(root->transform());

    // A layer of its own between root and pieces lets the show clip scale the content while the
    // dim keeps covering the whole screen.
    Object* content = Stretch("Content", root->transform());
    Shine(content->transform(), {0, 170}, 1300, engine::Color(1, 0.85f, 0.45f, 0.8f));
    popup->TMP_Title = Label("Title", content->transform(), "", 84, {960, 130}, {0, 660}, kSun);
    Picture("Turntable", content->transform(), "turntable", {560, 220}, {0, -140});

    // The preview pen turns far from the game on the layer "UI"; a camera draws it into a picture.
    const int ui = engine::Layers::NameToLayer("UI");
    // Created without a parent, so the canvas's scaling doesn't reach it. Pen and camera are both
    // placed relative to this stage, and moving it keeps the view unchanged.
    Object* stage = Object::Create("NewSkinStage");
    stage->transform()->SetPosition(kStage);
    Object* turntable = Object::Create("Turntable", stage->transform());
    popup->_penRotationTf = turntable->transform();
    // Without the prefab, or if it can't be instantiated, the popup is still built, but _dummyPen
    // is not set here.
    if (auto prefab = engine::Resources::Load<engine::Prefab>("Pens/DummyPen")) {
        if (Object* pen = Object::Instantiate(prefab.get(), turntable->transform())) {
            pen->transform()->SetLocalPosition({0, 0, 0});
            // The children need the layer too, since the camera picks what it draws by layer and
            // would leave out any part still on another one.
            if (ui >= 0) Orbisk::Util::HierarchyExtensions::SetLayerWithChildren(pen, ui);
            popup->_dummyPen = pen->GetComponent<Script::DummyPen>();
        }
    }
    Object* camObject = Object::Create("NewSkinCamera", stage->transform());
    camObject->transform()->SetLocalPosition({0, 0.7f, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();
    // This is half the height of the view. With the camera 0.7 up, it sees from -0.2 to 1.6 above
    // the stage's origin, and 0.9 to either side in the square picture.
    cam->orthographicSize = 0.9f;
    // One bit for each layer: layer 5 would give 32. A missing layer gives a negative index, which
    // must not be shifted by, and the mask 0 then draws nothing.
    cam->cullingMask = ui >= 0 ? 1u << ui : 0u;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Alpha 0 keeps the area around the pen transparent, so the rays and turntable behind the
    // picture show through.
    cam->backgroundColor = engine::Color(0, 0, 0, 0);
    auto view = std::make_shared<engine::RenderTexture>(512, 512, 0);
    view->Create();
    // The camera gets a bare pointer, which keeps nothing alive. The shared_ptr itself goes to the
    // RawImage below, and this function's own reference ends when it returns.
    cam->SetTargetTexture(view.get());
    // Square like the 512 x 512 texture, so the pen isn't stretched.
    auto* shown = Node("Pen", content->transform(), {640, 640}, {0, 190})->AddComponent<engine::RawImage>();
    shown->SetTexture(view);
    shown->raycastTarget = false;

    // Centred on the same point as the pen picture and drawn over it. Paper and sun come before
    // the frame, whose border then covers the paper's edges.
    Object* frame = Node("ThemeFrame", content->transform(), {460, 570}, {0, 190});
    Picture("Paper", frame->transform(), "paper_light", {400, 506});
    Picture("Sun", frame->transform(), "star_full", {200, 200}, {0, 20});
    popup->IMG_ThemeFrame = Picture("Frame", frame->transform(), "frame_default", {460, 570});
    popup->IMG_ThemeFrame->preserveAspect = true;
    popup->OBJ_ThemeFrame = frame;

    popup->BTN_Close = CaptionButton("BTN_Close", content->transform(), "button_mint", {480, 150}, {0, -560},
                                     "UI_NEWSKIN_BTN_CLOSE", popup->TMP_Close);

    // Set before the clips are made, because each clip takes its name from these fields; that way
    // the names the popup holds always match the clips built here.
    popup->_aniNameShow = "NewSkin_Show";
    popup->_aniNameHide = "NewSkin_Hide";
    auto show = Clip(popup->_aniNameShow);
    Key(*show, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 0, 0.25f, 1));
    KeyScale(*show, "Content", PopIn(0.35f));
    auto hide = Clip(popup->_aniNameHide);
    // Hiding only fades, in 0.2 seconds against 0.25 for showing, and leaves the content's scale
    // alone.
    Key(*hide, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.2f, 0));
    popup->_sceneAnimation = Player(root, {show, hide});
}

}  // namespace

// Uses each popup class's own SCENE_NAME, so the registered name can't drift from the class. It
// has to run before either scene is asked for by name.
void RegisterItemPopups() {
    engine::SceneManager::Register(SkinUnlock_v2::SCENE_NAME, -1, BuildShadowPopup);
    engine::SceneManager::Register(NewSkin_v2::SCENE_NAME, -1, BuildNewSkinPopup);
}

}  // namespace content
