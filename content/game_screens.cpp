// The screens of the game scene on their overlay canvases (reference 1080 x 1920): the lobby,
// the drawing buttons, the finish choice, the hints, the result, the special-level popup, the
// gallery overlay, the new-pen panel and the fade cover.
#include "content/game_screens.h"

#include "content/game_pieces.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_builder.h"
#include "foundation/ui/ui_particle.h"
#include "gameplay/anim/anim_alpha_fade.h"
#include "gameplay/anim/anim_scale.h"
#include "gameplay/play/pen_preview.h"

namespace content::game {

using engine::AnimProperty;
using engine::Curve;
using engine::Object;
using engine::Vector2;
using Key = Script::LocaleHelper::EKey;

namespace {

// Anchor points as fractions of the parent, y growing upwards. Offsets from kTop are therefore
// negative and those from kBottom positive to stay on the screen.
const Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

// Alpha and both input flags move together, so a hidden screen can stay active without catching
// touches meant for the screens beneath it. Each call adds a new component, so call it once per
// object; FadeStep looks for an existing group first.
engine::UIGroup* Group(Object* o, bool visible) {
    auto* g = o->AddComponent<engine::UIGroup>();
    g->alpha = visible ? 1.0f : 0.0f;
    g->interactable = g->blocksRaycasts = visible;
    return g;
}

// Creates just the trigger parameters. The caller adds the states and the any-state transitions,
// whose condition names must match these strings exactly.
std::shared_ptr<engine::AnimatorController> Triggers(std::initializer_list<const char*> names) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* n : names) c->AddParameter(n, engine::AnimatorParameterType::Trigger);
    return c;
}

// A burst of UI particles (coloured sparks) drawn in the screen's order.
Object* Sparks(const std::string& name, engine::Transform* parent, Vector2 pos, int count, float speed,
               float size, bool confetti, bool loop = false) {
    // The meaning of count depends on loop. A looping effect emits count particles per second (12
    // for the special popup's sparkles), while a single effect throws them all in one burst (18
    // for a result star) and has a rate of zero.
    Object* o = Node(name, parent, {10, 10}, pos);
    auto* p = o->AddComponent<engine::Particles>();
    // Together with the Stop() at the end this keeps the effect silent after building. The screen
    // that holds the pointer has to start it.
    p->main.playOnAwake = false;
    p->main.loop = loop;
    p->main.duration = loop ? 1.0f : 0.6f;
    // Lifetime, speed and size are random ranges, so the burst doesn't spread as an even ring.
    // With speed 420 and size 46, particles fly at 210 to 420 and measure 27.6 to 46.
    p->main.startLifetime = engine::MinMaxCurve(0.6f, 1.2f);
    p->main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
    p->main.startSize = engine::MinMaxCurve(size * 0.6f, size);
    p->main.startRotation = engine::MinMaxCurve(0, 360);
    p->main.startColor =
        confetti ? engine::MinMaxGradient(kCoral, kSun) : engine::MinMaxGradient(kWhite, kSun);
    // Local space ties the particles to the effect's object, so they follow it when the screen's
    // layout moves.
    p->main.simulationSpace = engine::ParticleSimulationSpace::Local;
    p->emission.rateOverTime = loop ? static_cast<float>(count) : 0.0f;
    if (!loop) {
        engine::ParticleBurst b;
        b.count = static_cast<float>(count);
        p->emission.bursts = {b};
    }
    // The small circle suits effects that spring from one point. A caller can widen it afterwards,
    // as BuildResult does for its confetti.
    p->shape.shapeType = engine::ParticleShapeType::Circle;
    p->shape.radius = 20;
    p->colorOverLifetime.enabled = true;
    // White keys leave the start colour as it is. Alpha stays full for the first 60% of a
    // particle's life and then falls to zero, so particles fade out instead of vanishing.
    p->colorOverLifetime.color =
        engine::MinMaxGradient(engine::Gradient({{kWhite, 0}, {kWhite, 1}}, {{1, 0}, {1, 0.6f}, {0, 1}}));
    auto* r = o->AddComponent<engine::ParticlesRenderer>();
    // Each effect gets its own material, so setting the texture here can't change the picture of
    // another effect.
    auto mat = std::make_shared<engine::Material>();
    auto tex = engine::Resources::Load<engine::Texture>(confetti ? "Game/UI/white" : "Game/UI/sparkle");
    mat->SetMainTexture(tex);
    r->SetSharedMaterial(mat);
    o->AddComponent<Orbisk::UI::Util::UIParticle>()->raycastTarget = false;
    p->Stop();
    return o;
}

/* LOBBY */

Script::Anim::AnimScale* PopStep(Object* o, float length = 0.25f) {
    // The curve is built over a length of 1 and the real duration goes into timeLength, so one
    // shape serves steps of different lengths.
    auto* step = o->AddComponent<Script::Anim::AnimScale>();
    step->timeLength = length;
    step->factorCurve = PopIn(1);
    return step;
}

// Adds a fade from transparent to opaque that works on the object's UIGroup. As in PopStep, the
// curve runs from 0 to 1 and timeLength holds the seconds.
Script::Anim::AnimAlphaFade* FadeStep(Object* o, float length = 0.2f) {
    auto* step = o->AddComponent<Script::Anim::AnimAlphaFade>();
    step->timeLength = length;
    step->startAlpha = 0;
    step->finishAlpha = 1;
    step->finishUseInteractable = step->finishUseBlocklaycast = true;
    step->curve = Curve::EaseInOut(0, 0, 1, 1);
    // An existing group is reused, since a second one on the same object would leave two alphas to
    // keep in step. A newly made group starts transparent and without input, which matches
    // startAlpha.
    step->canvasGroup = o->GetComponent<engine::UIGroup>();
    if (!step->canvasGroup) step->canvasGroup = Group(o, false);
    return step;
}

// The position is relative to the button's centre, because the badge is the button's child and
// moves and hides with it.
Object* Badge(engine::Transform* parent, Vector2 pos) {
    engine::Image* b = Picture("Purchasable", parent, "badge_dot", {52, 52}, pos);
    return b->gameObject();
}

// Builds the lobby hidden behind its group and hands the panel the parts it changes later. The
// entrance is a list of steps on four objects, so those objects and their nesting matter as much
// as the pictures.
Script::PanelLobby* BuildLobby(engine::Transform* ui) {
    Object* root = Stretch("PanelLobby", ui);
    auto* lobby = root->AddComponent<Script::PanelLobby>();
    lobby->group = Group(root, false);
    lobby->animInterval = 0.08f;

    // The header: "Level" over a plate sized by the number's digits (plate units are a third of
    // the screen's), and the bar towards the next unlock, on a card over the notebook's top.
    Object* top = Node("Top", root->transform(), {500, 250});
    Anchor(top, kTop, {0, -150});
    Picture("Card", top->transform(), "card", {500, 250});
    KeyLabel("LevelCaption", top->transform(), Key::LOBBY_START_LEVEL, 34, {400, 48}, {0, 84}, kInk);
    // An empty holder for the pop. The step scales this object, and the plate below keeps its own
    // fixed scale of 2.8; with both on one object the pop would overwrite the 2.8.
    Object* platePop = Node("PlatePop", top->transform(), {0, 0}, {0, 22});
    Object* plate = Node("LevelPlate", platePop->transform(), {0, 0});
    plate->transform()->SetLocalScale({2.8f, 2.8f, 1});
    engine::Image* plateImage = Picture("Plate", plate->transform(), "plate", {80, 29});
    // The panel gets the plate picture's rectangle and not its parent's. The number is a sibling
    // of the picture, so resizing the plate doesn't stretch or move the digits.
    lobby->_levelPanel = plateImage->rectTransform();
    lobby->_level = Label("Level", plate->transform(), "1", 22, {120, 30}, {0, 0}, kWhite);

    Object* bar = Node("NextUnlock", top->transform(), {460, 100}, {0, -68});
    // The bar has a group of its own inside the header, so it can be hidden without the level
    // number. The header's fade acts on a separate group on Top.
    lobby->panelNextUnlock = Group(bar, true);
    KeyLabel("Caption", bar->transform(), Key::LOBBY_NEXT_GALLERY_UNLOCK, 26, {440, 38}, {0, 14}, kInk);
    engine::Image* frame = Picture("Frame", bar->transform(), "bar_back", {400, 34}, {0, -22});
    lobby->nextUnlockFrame = frame->rectTransform();
    engine::Image* fill = Picture("Fill", frame->transform(), "bar_fill", {0, 34});
    // Anchoring and pivoting the fill at the frame's left edge makes a change of width grow it to
    // the right. The frame is 400 wide, so a width of 200 shows the bar half full.
    Rect(fill->gameObject())->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(fill->gameObject())->SetPivot({0, 0.5f});
    // Set after the anchors and the pivot, because the position is measured from them.
    Rect(fill->gameObject())->SetAnchoredPosition({0, 0});
    // The fill starts with zero width and the lobby widens this rectangle; the frame's rectangle,
    // stored above, gives the full width to compare with.
    lobby->nextUnlockFrameMask = fill->rectTransform();
    lobby->nextUnlockCount = Label("Count", frame->transform(), "0/6", 24, {200, 34}, {0, 0}, kInk);

    // Start: the button breathes inside a holder that pops in.
    Object* startPop = Node("StartPop", root->transform(), {0, 0});
    Anchor(startPop, kBottom, {0, 470});
    engine::Button* start =
        ButtonOn("BtnTapToStart", startPop->transform(), "button_coral", {620, 140}, {0, 0});
    KeyLabel("Label", start->transform(), Key::LOBBY_START_BUTTON, 58, {520, 96}, {0, 8}, kWhite);
    lobby->btnTapToStartReal = start;
    // The loop scales the button while the entrance step scales StartPop. Kept on two objects, the
    // two scales multiply; on one object they would overwrite each other.
    Player(start->gameObject(), {[] {
               // The curve starts and ends at 1, so the loop has no jump. The peak of 1.05 comes
               // at 0.6 s, half way through the 1.2 s cycle.
               auto c = ScaleClip("Breathe", Curve({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}));
               c->wrapMode = engine::AnimWrapMode::Loop;
               return c;
           }()},
           true);

    // The row of shortcuts, above the banner.
    Object* row = Node("Shortcuts", root->transform(), {1000, 220});
    Anchor(row, kBottom, {0, 265});
    // Five buttons, 200 units apart and centred on the row, from -400 to 400. A sixth would need
    // new positions for the others, as nothing lays them out automatically.
    lobby->btnGallery =
        IconButton("BtnGallery", row->transform(), "icon_gallery", Key::GALLERY_LABEL, {-400, 16}, 130);
    lobby->btnPenShop =
        IconButton("BtnPenShop", row->transform(), "icon_pen", Key::LOBBY_PEN_SHOP, {-200, 16}, 130);
    lobby->btnFrameShop =
        IconButton("BtnFrameShop", row->transform(), "icon_frame", Key::LOBBY_FRAME_SHOP, {0, 16}, 130);
    lobby->btnThemeShop =
        IconButton("BtnThemeShop", row->transform(), "icon_room", Key::LOBBY_THEME_SHOP, {200, 16}, 130);
    lobby->btnAttendance =
        IconButton("BtnDaily", row->transform(), "icon_daily", Key::LOBBY_DAILY, {400, 16}, 130);
    lobby->purchasablePenShop = Badge(lobby->btnPenShop->transform(), {44, 44});
    lobby->purchasableFrameShop = Badge(lobby->btnFrameShop->transform(), {44, 44});
    lobby->purchasableThemeShop = Badge(lobby->btnThemeShop->transform(), {44, 44});
    // The badges start off, and the lobby keeps their pointers so that it can switch on the ones
    // that apply.
    for (Object* b : {lobby->purchasablePenShop.get(), lobby->purchasableFrameShop.get(),
                      lobby->purchasableThemeShop.get()})
        b->SetActive(false);

    // The list order is the order of the entrance: header, level plate, start button, shortcuts.
    // The plate sits inside the header, so it can't be seen before the header's fade has begun.
    lobby->animList = {FadeStep(top, 0.2f), PopStep(platePop, 0.25f), PopStep(startPop, 0.3f),
                       FadeStep(row, 0.25f)};
    // Rewinding here puts the steps at their beginning, so the parts don't appear in their
    // finished state before the first entrance.
    for (auto& step : lobby->animList) step->FinishRewind();
    return lobby;
}

// Two rows are driven by one Animator on the root. Each row is a holder that the clips scale, with
// a button inside that the clips switch on and off, so the object names here are also the clips'
// paths.
PanelFinishMagic* BuildFinishMagic(engine::Transform* ui) {
    Object* root = Stretch("PanelFinishMagic", ui);
    auto* panel = root->AddComponent<PanelFinishMagic>();
    Object* magicRow = Node("Magic", root->transform(), {760, 170});
    Anchor(magicRow, kBottom, {0, 560});
    engine::Button* magic =
        ButtonOn("BtnMagicStart", magicRow->transform(), "button_sky", {740, 160}, {0, 0});
    Picture("Icon", magic->transform(), "icon_magic", {96, 96}, {-290, 6});
    KeyLabel("Label", magic->transform(), Key::MAGIC_TAP_TO_FINISH, 42, {500, 110}, {40, 8}, kWhite);
    Picture("AdBadge", magic->transform(), "badge_ad", {84, 52}, {330, 66});
    panel->btnMagicStart = magic;
    Object* tapRow = Node("Tap", root->transform(), {520, 130});
    Anchor(tapRow, kBottom, {0, 350});
    engine::Button* tap =
        ButtonOn("BtnMagicTapToFinish", tapRow->transform(), "button_white", {500, 120}, {0, 0});
    KeyLabel("Label", tap->transform(), Key::INGAME_TAP_TO_FINISH, 44, {440, 80}, {0, 6}, kInk);
    panel->btnMagicTapToFinish = tap;

    // Hidden, Shown (the magic offer), ShownWithTap (and the tap to finish).
    auto hidden = std::make_shared<engine::AnimationClip>("Hidden");
    auto shown = std::make_shared<engine::AnimationClip>("Shown");
    auto both = std::make_shared<engine::AnimationClip>("ShownWithTap");
    // Each clip writes all four tracks, so no state inherits leftovers from the one before. Hidden
    // keeps both rows at scale 0; Shown pops the magic row and keeps the other at 0; ShownWithTap
    // holds the magic row at 1, as it is already on the screen, and pops just the tap row.
    for (auto* clip : {hidden.get(), shown.get(), both.get()}) {
        const bool magicOn = clip != hidden.get(), tapOn = clip == both.get();
        const Curve m = clip == shown.get() ? PopIn(0.3f) : Curve::Constant(0, 0.3f, magicOn ? 1.0f : 0.0f);
        const Curve t = tapOn ? PopIn(0.3f) : Curve::Constant(0, 0.3f, 0);
        for (auto axis : {AnimProperty::LocalScaleX, AnimProperty::LocalScaleY}) {
            clip->SetCurve("Magic", axis, m);
            clip->SetCurve("Tap", axis, t);
        }
        // The buttons are switched off as well as scaled to zero, so a row that is out of sight
        // has no live button. The track is on the button and not on the row.
        clip->SetCurve("Magic/BtnMagicStart", AnimProperty::Active,
                       Curve::Constant(0, 0.3f, magicOn ? 1.0f : 0.0f));
        clip->SetCurve("Tap/BtnMagicTapToFinish", AnimProperty::Active,
                       Curve::Constant(0, 0.3f, tapOn ? 1.0f : 0.0f));
    }
    auto c = Triggers({"SHOW", "HIDE", "SHOWTAPTOSTART", "HIDETAPTOSTART"});
    c->AddState("Hidden", hidden);
    c->AddState("Shown", shown);
    c->AddState("ShownWithTap", both);
    c->AddAnyStateTransition("Hidden", {{engine::AnimatorConditionMode::If, "HIDE"}});
    // Both hide triggers lead to the same state, so HIDETAPTOSTART takes away the magic offer too
    // and not just the tap button.
    c->AddAnyStateTransition("Hidden", {{engine::AnimatorConditionMode::If, "HIDETAPTOSTART"}});
    c->AddAnyStateTransition("Shown", {{engine::AnimatorConditionMode::If, "SHOW"}});
    c->AddAnyStateTransition("ShownWithTap", {{engine::AnimatorConditionMode::If, "SHOWTAPTOSTART"}});
    panel->anim = root->AddComponent<engine::Animator>();
    panel->anim->SetController(c);
    // The panel starts inactive, so it has to be activated before its triggers can show anything.
    root->SetActive(false);
    return panel;
}

/* HINTS */

Script::PanelGuide* BuildGuide(engine::Transform* ui) {
    // The three hints share one root, and the animator below switches their objects on and off by
    // name. Their labels are built empty and the guide fills in the texts.
    Object* root = Stretch("PanelGuide", ui);
    auto* guide = root->AddComponent<Script::PanelGuide>();

    Object* drawing = Node("Drawing", root->transform(), {900, 120});
    Anchor(drawing, kCentre, {0, 560});
    Picture("Shade", drawing->transform(), "shade_pill", {860, 110});
    guide->labelForDrawing = Label("Label", drawing->transform(), "", 48, {820, 100}, {0, 0}, kWhite);

    Object* undo = Node("Undo", root->transform(), {700, 300});
    Anchor(undo, {0, 0}, {420, 560});
    Picture("Shade", undo->transform(), "shade_pill", {600, 100}, {20, 60});
    guide->labelForUndo = Label("Label", undo->transform(), "", 44, {560, 90}, {20, 60}, kWhite);
    Object* undoFinger =
        Picture("Finger", undo->transform(), "finger", {140, 160}, {-270, -120})->gameObject();
    undoFinger->transform()->SetLocalEulerAngles({0, 0, 150});
    Player(
        undoFinger, {[] {
            // The curve writes absolute positions, so its ends repeat the finger's y of -120 from
            // above. Move the finger and these keys must move with it. The tap rises 30 units and
            // returns within 0.8 s.
            auto c = Clip("Tap", AnimProperty::LocalPositionY, Curve({{0, -120}, {0.4f, -90}, {0.8f, -120}}));
            c->wrapMode = engine::AnimWrapMode::Loop;
            return c;
        }()},
        true);

    Object* pens = Node("PenSelect", root->transform(), {900, 400});
    Anchor(pens, kBottom, {0, 900});
    Picture("Shade", pens->transform(), "shade_pill", {560, 100}, {0, 140});
    guide->labelForPenSelect = Label("Label", pens->transform(), "", 46, {520, 90}, {0, 140}, kWhite);
    // Finger positions 193 - 106 k (k = 0, 1, 2) land over the pen slots from right to left
    // (1.1 world units apart, 148.5 screen units each).
    Object* fingerRoot = Node("FingerRoot", pens->transform(), {0, 0}, {-121.7f, -40});
    // The root's scale multiplies the finger positions. For k = 0, 193 x 1.4 - 121.7 = 148.5; for
    // k = 1, 87 x 1.4 - 121.7 = 0.1; for k = 2, -19 x 1.4 - 121.7 = -148.3. Changing the scale,
    // the root's offset or the step alone moves the finger off the slots.
    fingerRoot->transform()->SetLocalScale({1.4f, 1.4f, 1});
    // The guide moves Finger sideways between the slots while the loop moves Hand up and down
    // inside it, so neither movement overwrites the other.
    Object* finger = Node("Finger", fingerRoot->transform(), {0, 0}, {193, 0});
    Object* hand = Picture("Hand", finger->transform(), "finger", {55, 63}, {0, 0})->gameObject();
    hand->transform()->SetLocalEulerAngles({0, 0, 180});
    Player(hand, {[] {
               auto c = Clip("Point", AnimProperty::LocalPositionY, Curve({{0, 0}, {0.4f, -10}, {0.8f, 0}}));
               c->wrapMode = engine::AnimWrapMode::Loop;
               return c;
           }()},
           true);
    guide->penSelectFinger = Rect(finger);

    // "Status" 0 and 1 show the drawing hint, 2 the undo hint, 3 the pen choice.
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Status", engine::AnimatorParameterType::Int);
    // Each state sets all three hints, so entering one also clears the previous one. For s = 2 the
    // values are Drawing 0, Undo 1, PenSelect 0.
    for (int s = 0; s < 4; ++s) {
        auto clip = std::make_shared<engine::AnimationClip>("Status" + std::to_string(s));
        clip->SetCurve("Drawing", AnimProperty::Active, Curve::Constant(0, 0.1f, s <= 1 ? 1.0f : 0.0f));
        clip->SetCurve("Undo", AnimProperty::Active, Curve::Constant(0, 0.1f, s == 2 ? 1.0f : 0.0f));
        clip->SetCurve("PenSelect", AnimProperty::Active, Curve::Constant(0, 0.1f, s == 3 ? 1.0f : 0.0f));
        c->AddState("Status" + std::to_string(s), clip);
        // Unlike a trigger, the number keeps its value after the transition, so the condition
        // stays true. Without canTransitionToSelf = false the state could be entered again and
        // again and restart its clip.
        c->AddAnyStateTransition("Status" + std::to_string(s),
                                 {{engine::AnimatorConditionMode::Equals, "Status", static_cast<float>(s)}})
            .canTransitionToSelf = false;
    }
    guide->anim = root->AddComponent<engine::Animator>();
    // The panel is switched off and on as a whole; keeping the state means the current hint
    // survives that.
    guide->anim->keepStateOnDisable = true;
    guide->anim->SetController(c);
    root->SetActive(false);
    return guide;
}

/* RESULT */

Script::PanelResult* BuildResult(engine::Transform* ui) {
    // The root stays active but hidden through its group. The stars, the unlock bar, the two coin
    // buttons and the flash start inactive, so the panel can bring them in one at a time.
    Object* root = Stretch("PanelResult", ui);
    auto* panel = root->AddComponent<Script::PanelResult>();
    panel->group = Group(root, false);
    // The three curves run from 0 to 1 in both time and value, so the panel has to scale them to
    // its own durations and amounts.
    panel->fadeCurve = Curve::EaseInOut(0, 0, 1, 1);
    panel->starFillCurve = Curve::EaseInOut(0, 0, 1, 1);
    panel->nextUnlockCurve = Curve::EaseInOut(0, 0, 1, 1);

    // The photo: the capture on its paper inside the frame.
    Object* photo = Node("Photo", root->transform(), {560, 680}, {0, 130});
    Picture("Card", photo->transform(), "card_cream", {600, 720});
    // Paper, capture and frame are stacked in the order they are created. The frame is larger than
    // the photo, leaving a border of 26.5 units at the sides and 29 at the top and bottom.
    panel->caputreBackground = Picture("Paper", photo->transform(), "white", {407, 512});
    panel->capture = Node("Capture", photo->transform(), {407, 512})->AddComponent<engine::RawImage>();
    panel->capture->raycastTarget = false;
    panel->captureFrame = Picture("Frame", photo->transform(), "frame_normal", {460, 570});
    // Both frame pictures are kept ready so the panel can swap them without loading. The frame
    // starts with the normal one.
    panel->nomalFrameSprite = UiSprite("frame_normal");
    panel->specialFrameSprite = UiSprite("frame_special");
    // The order counts, because the entries are picked by index: light is 0 and dark is 1.
    panel->backgroundSprites = {WorldSprite("paper_light"), WorldSprite("paper_dark")};

    // Three stars over the photo, the middle one raised.
    Object* stars = Node("Stars", root->transform(), {800, 240}, {0, 600});
    // One column per star, left to right. The middle star sits 35 units higher than its neighbours
    // and is 40 units larger.
    const float xs[] = {-230, 0, 230}, ys[] = {-10, 25, -10}, sizes[] = {180, 220, 180};
    for (int i = 0; i < 3; ++i) {
        Object* star =
            Node("Star" + std::to_string(i + 1), stars->transform(), {sizes[i], sizes[i]}, {xs[i], ys[i]});
        Picture("Empty", star->transform(), "star_empty", {sizes[i], sizes[i]});
        engine::Image* fill = Picture("Fill", star->transform(), "star_full", {sizes[i], sizes[i]});
        // A filled image is uncovered from the left at its full size instead of being stretched,
        // so an amount of 0.5 shows the left half of the star over the empty one.
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
        fill->SetFillAmount(0);
        // The fills, effects and animations are appended once per star, so the same index means
        // the same star in all three lists. Keep them in step when adding or removing a star.
        panel->starFillList.push_back(fill);
        Object* fx = Sparks("FX", star->transform(), {0, 0}, 18, 420, 46, false);
        panel->starFXList.push_back(fx->GetComponent<engine::Particles>());
        auto appear = ScaleClip("StarAppear", Curve({{0, 0}, {0.16f, 1.3f}, {0.3f, 1}}));
        // The path is relative to the star, so it must match the name given to Sparks above.
        appear->SetCurve("FX", AnimProperty::Active, Curve::Constant(0, 0.3f, 1));
        panel->starAnims.push_back(Player(star, {appear}));
        star->SetActive(false);
    }

    // The next-unlock bar under the photo.
    Object* bar = Node("NextUnlock", root->transform(), {640, 90}, {0, -300});
    panel->panelNextUnlock = bar;
    Object* icon = Picture("Icon", bar->transform(), "icon_gallery", {84, 84}, {-290, 0})->gameObject();
    panel->nextUnlockIconAnim =
        Player(icon, {ScaleClip("Unlocked", Curve({{0, 1}, {0.15f, 1.5f}, {0.45f, 1}}))});
    Picture("Track", bar->transform(), "bar_back", {440, 40}, {10, 0});
    // Unlike the lobby's bar, which changes its width, this fill keeps its 440 units and is
    // uncovered by the fill amount: 0.25 shows 110 of them.
    engine::Image* fill = Picture("Fill", bar->transform(), "bar_fill", {440, 40}, {10, 0});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    panel->nextUnlockFill = fill;
    panel->nextUnlockFillText = Label("Percent", bar->transform(), "0%", 36, {140, 60}, {290, 0}, kInk);
    bar->SetActive(false);

    // Coins: three times as many for a rewarded ad, or take them as they are.
    auto coin = UiSprite("coin");
    engine::Button* claim =
        ButtonOn("BtnClaimAdsCoin", root->transform(), "button_mint", {600, 150}, {0, -500});
    Picture("Video", claim->transform(), "icon_video", {84, 84}, {-220, 8});
    panel->claimAdsCoin = Label("Coins", claim->transform(), "", 60, {380, 100}, {40, 8}, kWhite);
    // The label is given the coin picture to use within its text. The text itself is empty until
    // the panel knows the amount.
    panel->claimAdsCoin->sprites = {coin};
    panel->btnClaimAdsCoin = claim;
    engine::Button* get = ButtonOn("BtnGetCoin", root->transform(), "button_white", {380, 120}, {0, -680});
    panel->getCoin = Label("Coins", get->transform(), "", 48, {320, 90}, {0, 6}, kInk);
    panel->getCoin->sprites = {coin};
    panel->btnGetCoin = get;
    // Both coin buttons start off, so no reward can be claimed while the stars are still to come.
    claim->gameObject()->SetActive(false);
    get->gameObject()->SetActive(false);

    panel->resultFX =
        Sparks("ResultFX", root->transform(), {0, 900}, 70, 900, 34, true)->GetComponent<engine::Particles>();
    // Sparks sets a radius of 20. Widening it to 400 spreads the single burst of 70 over 800 of
    // the 1080 units of the screen's width.
    panel->resultFX->shape.radius = 400;

    // The flash over everything.
    engine::Image* white = Picture("White", root->transform(), "white", {0, 0});
    Rect(white->gameObject())->StretchToParent();
    panel->white = white;
    // At full size the flash would hide the whole result, so it stays off until the panel uses it.
    white->gameObject()->SetActive(false);

    // Two sources, so a star sound and another result sound can overlap, and a setting changed on
    // one doesn't affect the other.
    auto* stars_ = root->AddComponent<engine::AudioSource>();
    stars_->playOnAwake = false;
    panel->starSource = stars_;
    auto* sfx = root->AddComponent<engine::AudioSource>();
    sfx->playOnAwake = false;
    panel->audioSource = sfx;
    return panel;
}

/* SPECIAL LEVEL */

PanelSpecialLevelPopUp* BuildSpecialPopUp(engine::Transform* ui) {
    // Two animations work side by side: clips on the card pop it in and out, and an Animator on
    // the root delays the decline button.
    Object* root = Stretch("PanelSpecialLevelPopUp", ui);
    auto* popup = root->AddComponent<PanelSpecialLevelPopUp>();
    Plain("Dim", root->transform(), engine::Color(0.08f, 0.1f, 0.18f, 0.55f), {0, 0})
        ->rectTransform()
        ->StretchToParent();
    Object* card = Node("Card", root->transform(), {820, 860}, {0, 40});
    Picture("Back", card->transform(), "card", {820, 860});
    KeyLabel("Title", card->transform(), Key::SPECIAL_POPUP_TITLE, 64, {700, 90}, {0, 330}, kInk);
    Picture("Frame", card->transform(), "frame_special", {340, 420}, {0, 40});
    Picture("Star", card->transform(), "star_full", {200, 200}, {0, 40});
    // A looping effect at 12 sparkles per second. It doesn't end by itself, so the popup has to
    // stop it as well as start it.
    popup->specialParticle = Sparks("Sparkles", card->transform(), {0, 40}, 12, 160, 40, false, true)
                                 ->GetComponent<engine::Particles>();
    engine::Button* start =
        ButtonOn("BtnStartSpecial", card->transform(), "button_mint", {560, 140}, {0, -270});
    Picture("Video", start->transform(), "icon_video", {80, 80}, {-190, 8});
    KeyLabel("Label", start->transform(), Key::GALLERY_PLAY, 60, {340, 100}, {40, 8}, kWhite);
    popup->startSpecialLevelBtn = start;
    // The button is a child of the root and not of the card, so the card's pop doesn't scale it
    // and the animator's path BtnNoThanks finds it directly.
    engine::Button* no = ButtonOn("BtnNoThanks", root->transform(), "button_white", {360, 100}, {0, -520});
    KeyLabel("Label", no->transform(), Key::SPECIAL_POPUP_NOTNANKS, 38, {320, 70}, {0, 4}, kInk);
    popup->noThanksBtn = no;
    popup->popUpGroup = Group(root, false);
    // The clip names come from the popup's own constants, so the names it plays and the names
    // registered here can't drift apart.
    popup->popUpAnim = Player(card, {ScaleClip(PanelSpecialLevelPopUp::CLIP_SHOW, PopIn(0.35f)),
                                     ScaleClip(PanelSpecialLevelPopUp::CLIP_HIDE, PopOut(0.25f))});
    // "noThanks" shows the decline button a moment after the popup.
    auto c = Triggers({"noThanks"});
    c->AddState("Waiting",
                Clip("Waiting", AnimProperty::GroupAlpha, Curve::Constant(0, 0.1f, 0), "BtnNoThanks"));
    // The curve holds the button at alpha 0 for 1.2 s and fades it in over the next 0.4 s. The
    // delay is part of the clip, so no timer is needed.
    c->AddState("Shown", Clip("Shown", AnimProperty::GroupAlpha, Curve({{0, 0}, {1.2f, 0}, {1.6f, 1}}),
                              "BtnNoThanks"));
    c->AddAnyStateTransition("Shown", {{engine::AnimatorConditionMode::If, "noThanks"}});
    // The alpha tracks of both states need a group on the button itself; the popup's own group
    // covers the whole screen.
    Group(no->gameObject(), true);
    popup->animator = root->AddComponent<engine::Animator>();
    popup->animator->SetController(c);
    return popup;
}

/* GALLERY OVERLAY */

Script::PanelGallery* BuildGalleryOverlay(engine::Transform* ui) {
    Object* root = Stretch("PanelGallery", ui);
    auto* gallery = root->AddComponent<Script::PanelGallery>();
    Object* dim = Stretch("Dimmed", root->transform());
    Plain("Shade", dim->transform(), engine::Color(0.05f, 0.06f, 0.12f, 1), {0, 0})
        ->rectTransform()
        ->StretchToParent();
    // Unlike FadeStep, this fade stops short of full opacity and doesn't set the input flags. The
    // shade's colour is opaque, so the group's 0.6 is the final darkness.
    auto* dimGroup = Group(dim, false);
    auto* dimmed = dim->AddComponent<Script::Anim::AnimAlphaFade>();
    dimmed->timeLength = 0.35f;
    dimmed->startAlpha = 0;
    dimmed->finishAlpha = 0.6f;
    dimmed->curve = Curve::EaseInOut(0, 0, 1, 1);
    dimmed->canvasGroup = dimGroup;
    gallery->dimmed = dimmed;

    // The title and the button are kept apart from the shade, so the show and hide clips can fade
    // them while the shade follows its own fade.
    Object* content = Stretch("Content", root->transform());
    Object* title = Node("Title", content->transform(), {700, 150});
    Anchor(title, kTop, {0, -200});
    Picture("Ribbon", title->transform(), "button_sun", {560, 130});
    KeyLabel("Label", title->transform(), Key::GALLERY_LABEL, 66, {500, 100}, {0, 6}, kWhite);
    engine::Button* play = ButtonOn("BtnLobby", content->transform(), "button_coral", {600, 160}, {0, 0});
    Anchor(play->gameObject(), kBottom, {0, 340});
    Picture("Icon", play->transform(), "icon_play", {80, 80}, {-180, 8});
    KeyLabel("Label", play->transform(), Key::GALLERY_PLAY_BUTTON, 64, {360, 100}, {40, 8}, kWhite);
    gallery->btnLobby = play;
    // The play button has its own group, which starts hidden. Showing Content isn't enough to
    // reveal it; the gallery has to raise this group too.
    gallery->btnLobbyGroup = Group(play->gameObject(), false);

    auto show = std::make_shared<engine::AnimationClip>(Script::PanelGallery::CLIP_SHOW);
    show->SetCurve("Content", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 0, 0.3f, 1));
    // Content is built inactive, so the show clip must switch it on from its first frame or the
    // fade would not be seen.
    show->SetCurve("Content", AnimProperty::Active, Curve::Constant(0, 0.3f, 1));
    auto hide = std::make_shared<engine::AnimationClip>(Script::PanelGallery::CLIP_HIDE);
    hide->SetCurve("Content", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.25f, 0));
    // The object stays active until 0.24 s and is off at 0.25 s, when the alpha reaches zero.
    // Switching it off earlier would cut the fade short.
    hide->SetCurve("Content", AnimProperty::Active, Curve({{0, 1}, {0.24f, 1}, {0.25f, 0}}));
    Group(content, true);
    gallery->anim = Player(root, {show, hide});
    content->SetActive(false);
    return gallery;
}

}  // namespace

// Screens share one canvas, so the order of these calls is also the drawing order: the lobby lies
// lowest, the coin display is above the result, and the special popup covers them all. The
// returned pointers refer to components that belong to the scene's objects.
GameUi BuildGameUi(Object* canvas) {
    GameUi out;
    out.canvas = canvas;
    engine::Transform* ui = canvas->transform();
    out.lobby = BuildLobby(ui);
    out.finishMagic = BuildFinishMagic(ui);
    out.gallery = BuildGalleryOverlay(ui);
    out.result = BuildResult(ui);
    out.guide = BuildGuide(ui);

    // The coin display at the top right, with the coin picture; coins fly from the centre.
    auto prefab = engine::Resources::Load<engine::Prefab>("CoinHud");
    // If the prefab can't be loaded, the display is skipped and the other screens are still built.
    // Code that uses coinHud has to allow for that case.
    if (Object* hud = prefab ? Object::Instantiate(prefab.get(), ui) : nullptr) {
        Anchor(hud, {1, 1}, {-150, -80});
        hud->transform()->SetLocalScale({1.05f, 1.05f, 1});
        out.coinHud = hud->GetComponent<Script::CoinHud>();
        auto coin = UiSprite("coin");
        // The search includes inactive children, because parts of the display may be switched off
        // in the prefab. Pictures are matched by object name, so a renamed one keeps its prefab
        // sprite.
        for (auto* img : hud->GetComponentsInChildren<engine::Image>(true)) {
            if (img->gameObject()->name == "IconCoin" || img->gameObject()->name == "PartialCoin" ||
                img->gameObject()->name == "Additive") {
                img->sprite = coin;
                // White shows the coin untinted. Additive gets the new sprite too but keeps the
                // colour it has in the prefab.
                if (img->gameObject()->name != "Additive") img->SetColor(kWhite);
            } else if (img->gameObject()->name == "Frame") {
                img->sprite = UiSprite("shade_pill");
                // Slicing keeps the pill's rounded ends in shape when the frame is wider than the
                // picture.
                img->type = engine::Image::Type::Sliced;
                img->SetColor(kWhite);
            }
        }
    }
    // A point without size, 100 units above the centre, that other code can use as a position on
    // the canvas.
    out.hudCenterPivot = Rect(Node("HudCenterPivot", ui, {0, 0}, {0, 100}));
    out.specialPopUp = BuildSpecialPopUp(ui);
    return out;
}

// The pen isn't drawn by the interface: view is a texture that shows it, and pivot is the object
// the panel handles. Both come from the caller, who must keep something rendering into the
// texture.
Script::PanelUnlockItem* BuildUnlockPanel(Object* pivot, const std::shared_ptr<engine::RenderTexture>& view) {
    // Sorting order 5 puts this canvas below the fade cover, which uses 8, so a fade hides this
    // panel as well.
    Object* canvas = engine::UIBuilder::OverlayCanvas("UnlockUI", 5);
    Object* root = Stretch("PanelUnlockItem", canvas->transform());
    auto* panel = root->AddComponent<Script::PanelUnlockItem>();
    auto* group = Group(root, false);
    (void)group;
    Object* bg = Node("Background", root->transform(), {1080, 1920});
    Plain("Dim", bg->transform(), engine::Color(0.1f, 0.12f, 0.22f, 0.9f), {1080, 1920});
    engine::Image* glow = Picture("Glow", bg->transform(), "glow", {1300, 1300}, {0, 180});
    glow->SetColor(engine::Color(1, 0.9f, 0.6f, 0.55f));
    panel->background = Rect(bg);
    KeyLabel("Title", root->transform(), Key::UI_NEWPEN_TITLE, 84, {900, 120}, {0, 650}, kSun);
    auto* pen = Node("Pen", root->transform(), {620, 620}, {0, 170})->AddComponent<engine::RawImage>();
    pen->SetTexture(view);
    pen->raycastTarget = false;
    panel->pivot = pivot;
    panel->itemName = Label("Name", root->transform(), "", 60, {900, 90}, {0, -200}, kWhite);
    Object* card = Node("PenCard", root->transform(), {300, 160}, {0, -370});
    auto* preview = card->AddComponent<Script::PenPreview>();
    preview->frame = Picture("Frame", card->transform(), "card", {300, 160});
    preview->preview = Picture("Preview", card->transform(), "white", {260, 120});
    // The preview pictures can differ in shape. Keeping their proportions fits them into 260 x 120
    // without distortion.
    preview->preview->preserveAspect = true;
    auto c = Triggers({"Show", "Hide"});
    c->AddState("Hidden", ScaleClip("Hidden", Curve::Constant(0, 0.1f, 0)));
    c->AddState("Shown", ScaleClip("Shown", PopIn(0.3f)));
    c->AddAnyStateTransition("Shown", {{engine::AnimatorConditionMode::If, "Show"}});
    c->AddAnyStateTransition("Hidden", {{engine::AnimatorConditionMode::If, "Hide"}});
    preview->anim = card->AddComponent<engine::Animator>();
    // The card keeps its state while the panel is switched off, so it doesn't fall back to another
    // state when it returns.
    preview->anim->keepStateOnDisable = true;
    preview->anim->SetController(c);
    panel->penPreview = preview;
    engine::Button* ok =
        ButtonOn("BtnTapToContinue", root->transform(), "button_mint", {480, 140}, {0, -620});
    KeyLabel("Label", ok->transform(), Key::UI_NEWSKIN_BTN_CLOSE, 60, {400, 100}, {0, 8}, kWhite);
    panel->btnTapToContinue = ok;

    auto show = std::make_shared<engine::AnimationClip>(Script::PanelUnlockItem::CLIP_SHOW);
    // An empty path means the object that holds the player, here the root with its group. The
    // alpha eases in over 0.3 s, while the input flags are on from the first frame.
    show->SetCurve("", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 0, 0.3f, 1));
    show->SetCurve("", AnimProperty::GroupInteractable, Curve::Constant(0, 0.3f, 1));
    show->SetCurve("", AnimProperty::GroupBlocksRaycasts, Curve::Constant(0, 0.3f, 1));
    show->SetCurve("Background/Glow", AnimProperty::LocalEulerZ, Curve::Linear(0, 0, 0.3f, 20));
    auto hide = std::make_shared<engine::AnimationClip>(Script::PanelUnlockItem::CLIP_HIDE);
    hide->SetCurve("", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.25f, 0));
    // Input goes off at the first frame of the fade, so a second tap on the button during the 0.25
    // s isn't taken.
    hide->SetCurve("", AnimProperty::GroupInteractable, Curve::Constant(0, 0.25f, 0));
    hide->SetCurve("", AnimProperty::GroupBlocksRaycasts, Curve::Constant(0, 0.25f, 0));
    panel->anim = Player(root, {show, hide});
    return panel;
}

// Builds a cover in the paper colour on the highest of the two canvases made here. Fading in hides
// the game and fading out reveals it again.
Script::PanelFade* BuildFadePanel() {
    Object* canvas = engine::UIBuilder::OverlayCanvas("FadeUI", 8);
    Object* root = Stretch("PanelFade", canvas->transform());
    auto* fade = root->AddComponent<Script::PanelFade>();
    Plain("Cover", root->transform(), kPaper, {0, 0})->rectTransform()->StretchToParent();
    fade->group = Group(root, false);
    auto in = std::make_shared<engine::AnimationClip>(Script::PanelFade::CLIP_FADE_IN);
    in->SetCurve("", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 0, 0.3f, 1));
    // Touches are blocked as soon as the cover starts to appear, so nothing beneath it can be
    // pressed during a change of screen.
    in->SetCurve("", AnimProperty::GroupBlocksRaycasts, Curve::Constant(0, 0.3f, 1));
    auto out = std::make_shared<engine::AnimationClip>(Script::PanelFade::CLIP_FADE_OUT);
    out->SetCurve("", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.45f, 0));
    // The block lasts until the fade is practically over: still on at 0.44 s and off at 0.45 s.
    // Without the final key the invisible cover would go on catching touches.
    out->SetCurve("", AnimProperty::GroupBlocksRaycasts, Curve({{0, 1}, {0.44f, 1}, {0.45f, 0}}));
    fade->anim = Player(root, {in, out});
    return fade;
}

}  // namespace content::game
