/*
 * Builds in code the objects a level is played with: drawing spaces, notebooks, tags, and the
 * world and screen parts that BuildLevelPlay wires into one GameManager. RegisterLevelPlayContent
 * names the two layers and registers the prefabs, whose builders run later, when a prefab is
 * needed. BuildLevelPlay instantiates the tag prefabs, so registration has to come first. It keeps
 * its root inactive until the references are set and then restores the active state. Sizes and
 * drawing orders come from one set of constants, so that pages, strokes, cards and tags line up
 * and stack correctly.
 */
#include "content/level_play_content.h"

#include <functional>
#include <map>

#include "content/picture_files.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/drawing/drawing_space_brush.h"
#include "gameplay/drawing/drawing_space_color_changing.h"
#include "gameplay/drawing/drawing_space_glitter.h"
#include "gameplay/drawing/drawing_space_gradation.h"
#include "gameplay/drawing/drawing_space_masking.h"
#include "gameplay/drawing/drawing_space_multi_tone.h"
#include "gameplay/drawing/drawing_space_rake.h"
#include "gameplay/drawing/drawing_space_star.h"
#include "gameplay/drawing/drawing_space_two_tone.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "screens/widgets/common_helper.h"

namespace content {

using engine::Object;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Script::DrawingPenType;

namespace {

/* GEOMETRY (world units unless said otherwise) */

constexpr float kCanvasScale = 0.01f;  // world units per canvas unit of the world canvases
// Half of kCanvasScale, so text of size 100 comes out 0.5 units high instead of 1 and is rendered
// at twice the pixel density.
constexpr float kPopupScale = 0.005f;  // the judgement pop-ups' canvas
// The drawing space: 6 x 6 units at the path guide's 129 pixels per unit (0.00775 units a pixel),
// so a rake's reach in pixels lands on the guide's circle.
constexpr int kSpacePixels = 774;
constexpr float kSpaceScale = 6.0f / kSpacePixels;
constexpr float kPageSize = 6.6f;
constexpr float kSlotY = -4.45f;
// Slots run from right to left: slot 0 is at x 1.1 and slot 2 at -1.1. The trays, the slots and
// the preview cards all read this table, so they move together.
constexpr float kSlotX[3] = {1.1f, 0, -1.1f};  // pen slot k of the notebook
const Vector3 kPenPoint{2.25f, -3.95f, 0};

// Drawing order of the world: page, strokes, guides (101), pop-ups (100+), the cover, cards, pens.
constexpr int kPageOrder = -10, kSpaceOrder = 10, kCoverOrder = 150, kCardOrder = 250, kTagOrder = 320;

// An unchecked cast: it is valid for objects created with a RectTransform, as Node, Stretched and
// WorldCanvas do. An object from plain Object::Create has an ordinary transform and must not be
// passed here.
RectTransform* Rect(Object* o) {
    return static_cast<RectTransform*>(o->transform());
}

Object* Node(const std::string& name, engine::Transform* parent, Vector2 size = {100, 100}, Vector2 at = {}) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    Rect(o)->SetSizeDelta(size);
    Rect(o)->SetAnchoredPosition(at);
    return o;
}

Object* Stretched(const std::string& name, engine::Transform* parent) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    Rect(o)->StretchToParent();
    return o;
}

// A picture that cannot be loaded is logged and gives a null sprite, so building goes on and the
// log names the path.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& path) {
    auto t = LoadPicture(path);
    if (!t) {
        engine::Log::Error("[LevelPlayContent] missing picture " + path);
        return nullptr;
    }
    return engine::Sprite::Create(t);
}

engine::QuadRenderer* Quad(const std::string& name, engine::Transform* parent, const std::string& picture,
                           Vector2 size, int order, Vector2 pivot = {0.5f, 0.5f}) {
    Object* o = Object::Create(name, parent);
    auto* quad = o->AddComponent<engine::QuadRenderer>();
    quad->size = size;
    quad->pivot = pivot;
    quad->sortingOrder = order;
    // Each quad gets a material of its own, so changing the texture or colour of one does not
    // affect the others.
    auto m = std::make_shared<engine::Material>();
    m->SetMainTexture(LoadPicture(picture));
    quad->SetSharedMaterial(m);
    return quad;
}

// A world canvas of `pixels` canvas units drawn at `order`.
Object* WorldCanvas(const std::string& name, engine::Transform* parent, Vector2 pixels, int order) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    Rect(o)->SetSizeDelta(pixels);
    // One canvas unit becomes 0.01 world units, so a 110 x 150 card measures 1.1 x 1.5. Callers
    // that need another scale overwrite this after the call, as BuildSpace and BuildScorePopup do.
    o->transform()->SetLocalScale({kCanvasScale, kCanvasScale, kCanvasScale});
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->sortingOrder = order;
    // World canvases are for display; they stay out of UI events so that they cannot take touches
    // meant for the screen canvas.
    canvas->receivesEvents = false;
    return o;
}

using engine::AnimProperty;

// Scales x and y with the same keys and leaves z alone. A single key such as {{0, 0}} makes a clip
// that simply holds that value, which is how the resting states are made.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, const std::string& path,
                                                 std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto p : {AnimProperty::LocalScaleX, AnimProperty::LocalScaleY})
        clip->SetCurve(path, p, engine::Curve(keys));
    return clip;
}

// Creates the controller with its parameters alone; the caller adds the states and transitions.
// Names used in When must be among the triggers given here.
std::shared_ptr<engine::AnimatorController> Controller(const std::vector<std::string>& triggers,
                                                       const std::vector<std::string>& bools = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const auto& t : triggers) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    for (const auto& b : bools) c->AddParameter(b, engine::AnimatorParameterType::Bool);
    return c;
}

engine::AnimatorCondition When(const std::string& trigger) {
    return {engine::AnimatorConditionMode::If, trigger, 0};
}

// Hidden <-> shown by scaling `path` (the animated object itself for ""): `show` grows it with a
// small overshoot, `hide` shrinks it, `hideNow` (optional) jumps to hidden.
std::shared_ptr<engine::AnimatorController> PopController(const std::string& path, const std::string& show,
                                                          const std::string& hide,
                                                          const std::string& hideNow) {
    std::vector<std::string> triggers{show, hide};
    // The immediate trigger is declared, and its transition added, just when a name is given. The
    // pen cards pass an empty name and so have two triggers, while the magic pen has three.
    if (!hideNow.empty()) triggers.push_back(hideNow);
    auto c = Controller(triggers);
    c->AddState("Hidden", ScaleClip("Hidden", path, {{0, 0}}));
    c->AddState("Showing", ScaleClip("Showing", path, {{0, 0}, {0.18f, 1.12f}, {0.3f, 1}}));
    c->AddState("Shown", ScaleClip("Shown", path, {{0, 1}}));
    c->AddState("Hiding", ScaleClip("Hiding", path, {{0, 1}, {0.2f, 0}}));
    // Show works from whatever state the animator is in, so it can interrupt a shrink. With
    // self-transitions off, a second show during the growth does not start it again from zero; the
    // same holds for hide.
    c->AddAnyStateTransition("Showing", {When(show)}).canTransitionToSelf = false;
    c->AddAnyStateTransition("Hiding", {When(hide)}).canTransitionToSelf = false;
    if (!hideNow.empty()) c->AddAnyStateTransition("Hidden", {When(hideNow)});
    // No condition is set on these two, so they fire when the clip has run out: after 0.3 s of
    // growth or 0.2 s of shrinking.
    c->AddTransition("Showing", "Shown").hasExitTime = true;
    c->AddTransition("Hiding", "Hidden").hasExitTime = true;
    return c;
}

/* DRAWING SPACES */

// Root: a world canvas of the space's pixels, 6 units wide; Area (its pixel size), Point (the top-left
// corner), the deco, outline and brush images, and the plane the trace ray hits.
template <class Space>
Space* BuildSpace(const std::string& name, DrawingPenType type) {
    Object* root = WorldCanvas(name, nullptr, {kSpacePixels, kSpacePixels}, kSpaceOrder);
    // Replaces the general scale from WorldCanvas: 774 pixels x 0.00775 gives 6 units. With the
    // 0.01 left in place the space would be 7.74 units wide and no longer match the path guide.
    root->transform()->SetLocalScale({kSpaceScale, kSpaceScale, kSpaceScale});
    auto* space = root->AddComponent<Space>();
    space->penType = type;
    space->drawingSpace = Rect(Node("Area", root->transform(), {kSpacePixels, kSpacePixels}));
    Object* corner = Object::Create("Point", root->transform());
    // Given in the root's pixels, not in world units: (-387, 387), which the root's scale turns
    // into 3 units left of and 3 above the centre.
    corner->transform()->SetLocalPosition({-kSpacePixels / 2.0f, kSpacePixels / 2.0f, 0});
    space->point = corner->transform();
    // The array order is the sibling order, so the deco lies lowest and the brush image on top.
    // Raycasts are off because tracing goes through the plane below and not through the pictures.
    for (const char* image : {"Deco", "Outline", "Brush"}) {
        auto* raw = Stretched(image, root->transform())->AddComponent<engine::RawImage>();
        raw->raycastTarget = false;
        if (std::string(image) == "Deco") space->decoImage = raw;
        if (std::string(image) == "Outline") space->outlineImage = raw;
        if (std::string(image) == "Brush") space->brushImage = raw;
    }
    Object* plane = Object::Create("TracePlane", root->transform());
    // The layer is looked up by name when the space is built, so RegisterLevelPlayContent must
    // have named it before. The plane's size is in pixels because the root's scale applies to it
    // too.
    plane->layer = engine::Layers::NameToLayer("DrawingSpace");
    plane->AddComponent<engine::PlaneCollider>()->size = {static_cast<float>(kSpacePixels),
                                                          static_cast<float>(kSpacePixels)};
    return space;
}

// The brush layer reveals the pen's picture: the picture sits under the brush image, masked by it.
template <class Space>
Space* BuildMaskingSpace(const std::string& name, DrawingPenType type, bool stretch) {
    // Starts from an ordinary space and turns its brush image into a mask, so strokes drawn into
    // the brush layer uncover the picture beneath it in the tree.
    Space* space = BuildSpace<Space>(name, type);
    engine::RawImage* brush = space->brushImage.get();
    auto* mask = brush->gameObject()->template AddComponent<engine::Mask>();
    // The brush image shapes the visible area without being drawn itself; otherwise its own colour
    // would show along with the picture.
    mask->showMaskGraphic = false;
    // Both choices begin at the same size, since the brush image fills the 774 pixel root. They
    // differ once the brush rectangle changes: a stretched picture follows it, a fixed one keeps
    // its 774 pixels.
    Object* picture = stretch ? Stretched("Masked", brush->transform())
                              : Node("Masked", brush->transform(), {kSpacePixels, kSpacePixels});
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    space->maskedImage = image;
    return space;
}

// Pairs a prefab path with the function that builds it; building is put off until the resource is
// requested.
struct SpaceEntry {
    std::string path;
    std::function<Object*()> build;
};

const std::vector<SpaceEntry>& Spaces() {
    using T = DrawingPenType;
    // Makes a builder for pens that need no special space class. The name is captured as a
    // pointer, which holds because the callers pass string literals.
    auto plain = [](const char* name, T type) {
        return [name, type] { return BuildSpace<Script::DrawingSpace>(name, type)->gameObject(); };
    };
    // Made once, on first use, and shared by registration and DrawingSpacePaths, so a new space
    // has to be added just here to appear in both.
    static const std::vector<SpaceEntry> spaces = {
        {"DrawingSpaces/DrawingSpace_Glitter",
         [] {
             return BuildMaskingSpace<Script::DrawingSpace_Glitter>("DrawingSpace_Glitter", T::Glitter, false)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_Neon", plain("DrawingSpace_Neon", T::Neon)},
        {"DrawingSpaces/DrawingSpace_Scratch",
         [] {
             return BuildMaskingSpace<Script::DrawingSpace_Masking>("DrawingSpace_Scratch", T::Scratch, false)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_MultiTone",
         [] {
             return BuildSpace<Script::DrawingSpace_MultiTone>("DrawingSpace_MultiTone", T::MultiTone)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_TwoTone",
         [] {
             return BuildSpace<Script::DrawingSpace_TwoTone>("DrawingSpace_TwoTone", T::TwoTone)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_ColorChanging",
         [] {
             return BuildSpace<Script::DrawingSpace_ColorChanging>("DrawingSpace_ColorChanging",
                                                                   T::ColorChanging)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_Gradation",
         [] {
             return BuildSpace<Script::DrawingSpace_Gradation>("DrawingSpace_Gradation", T::Gradation)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_FeltTip", plain("DrawingSpace_FeltTip", T::FeltTip)},
        {"DrawingSpaces/DrawingSpace_Marker", plain("DrawingSpace_Marker", T::Marker)},
        {"DrawingSpaces/DrawingSpace_Jewel", plain("DrawingSpace_Jewel", T::Jewel)},
        {"DrawingSpaces/DrawingSpace_Rake",
         [] { return BuildSpace<Script::DrawingSpace_Rake>("DrawingSpace_Rake", T::Rake)->gameObject(); }},
        {"DrawingSpaces/DrawingSpace_Brush",
         [] {
             return BuildMaskingSpace<Script::DrawingSpace_Brush>("DrawingSpace_Brush", T::Brush, true)
                 ->gameObject();
         }},
        {"DrawingSpaces/DrawingSpace_Star",
         [] { return BuildSpace<Script::DrawingSpace_Star>("DrawingSpace_Star", T::Star)->gameObject(); }},
    };
    return spaces;
}

/* NOTEBOOK */

// Root (EnvNote, animator): Page behind the drawing, Cover over it until the notebook opens, the
// three pen trays (for 1, 2 and 3 pens) and the three pen slots.
Object* BuildNote(const std::string& name, bool grid, bool black) {
    // The names given to children matter: the animation below finds its target by the path
    // "Cover", so renaming that quad would leave the notebook closed.
    Object* root = Object::Create(name);
    auto* note = root->AddComponent<Script::EnvNote>();
    note->isGrid = grid;
    note->isBlack = black;
    // Black wins over grid: a notebook flagged as both would get the black page.
    const std::string page = black  ? "Play/Note/page_black"
                             : grid ? "Play/Note/page_grid"
                                    : "Play/Note/page_plain";
    Quad("Page", root->transform(), page, {kPageSize, kPageSize}, kPageOrder);
    // The cover's pivot is on its left edge, and the quad is shifted left by half its 6.7 width,
    // to x -3.35. It therefore covers the page evenly, and scaling x to 0 folds it towards the
    // left edge instead of the middle.
    Quad("Cover", root->transform(), black ? "Play/Note/cover_black" : "Play/Note/cover",
         {kPageSize + 0.1f, kPageSize + 0.1f}, kCoverOrder, {0, 0.5f})
        ->transform()
        ->SetLocalPosition({-(kPageSize + 0.1f) / 2, 0, 0});
    for (int pens = 1; pens <= 3; ++pens) {
        float centre = 0;
        // Averages the x of the first slots, so a tray is centred under the slots it serves: 1.1
        // for one pen, (1.1 + 0) / 2 = 0.55 for two, and 0 for three.
        for (int k = 0; k < pens; ++k) centre += kSlotX[k] / pens;
        auto* tray =
            Quad("Tray_" + std::to_string(pens), root->transform(), "Play/Note/tray_" + std::to_string(pens),
                 {1.1f * pens + 0.6f, 0.42f}, kCardOrder - 1);
        tray->transform()->SetLocalPosition({centre, kSlotY + 0.12f, 0});
        // Trays start hidden. The tray for n pens is at index n - 1 of holderList.
        tray->gameObject()->SetActive(false);
        note->holderList.push_back(tray->gameObject());
    }
    for (int k = 0; k < 3; ++k) {
        Object* slot = Object::Create("PenSlot_" + std::to_string(k), root->transform());
        slot->transform()->SetLocalPosition({kSlotX[k], kSlotY, 0});
        // The length of this list is the notebook's pen limit: the level check compares a level's
        // pen groups with it, so these notebooks take up to three.
        note->penPosList.push_back(slot->transform());
    }
    // Closed, then the cover swings away: opening in 0.45 s, or at once.
    auto* anim = root->AddComponent<engine::Animator>();
    auto c = Controller({"Open", "Open_Immediate"});
    auto coverScale = [](const std::string& n, std::vector<engine::Keyframe> keys) {
        auto clip = std::make_shared<engine::AnimationClip>(n);
        clip->SetCurve("Cover", AnimProperty::LocalScaleX, engine::Curve(keys));
        return clip;
    };
    c->AddState("Closed", coverScale("Closed", {{0, 1}}));
    c->AddState("Opening", coverScale("Opening", {{0, 1}, {0.45f, 0}}));
    // The final state also deactivates the cover, so that it is gone rather than drawn at zero
    // width, and the immediate way in gives the same result as the animated one.
    auto opened = coverScale("Opened", {{0, 0}});
    opened->SetCurve("Cover", AnimProperty::Active, engine::Curve({{0, 0}}));
    c->AddState("Opened", opened);
    // Both ways out start from Closed, and nothing leads back to it, so a notebook opens once in
    // its life.
    c->AddTransition("Closed", "Opening", {When("Open")});
    c->AddTransition("Closed", "Opened", {When("Open_Immediate")});
    // With no condition, this follows when the 0.45 s opening clip has finished.
    c->AddTransition("Opening", "Opened").hasExitTime = true;
    anim->SetController(c);
    note->anim = anim;
    return root;
}

/* LEVEL-PLAY PARTS */

Object* BuildTag(const std::string& name, const std::string& picture) {
    Object* root = Object::Create(name);
    // The badge is raised 1.5 units inside its root, so the root can be placed right at the object
    // it marks.
    Quad("Badge", root->transform(), picture, {0.72f, 0.36f}, kTagOrder)
        ->transform()
        ->SetLocalPosition({0, 1.5f, 0});
    // Left inactive: the instances BuildLevelPlay makes serve as origins and should not appear by
    // themselves.
    root->SetActive(false);
    return root;
}

// One judgement pop-up: a world canvas with the word, popping and rising, hidden at the end.
Script::ScoreObject* BuildScorePopup(engine::Transform* parent) {
    // The animation player sits on the root and animates the child named "Body", so the root's own
    // position stays free for placing the pop-up.
    Object* root = Object::Create("ScoreObject", parent);
    auto* score = root->AddComponent<Script::ScoreObject>();
    // Words at 100 canvas units and the combo's <size=120>, at half the world canvases' scale.
    Object* body = WorldCanvas("Body", root->transform(), {1200, 520}, 100);
    body->transform()->SetLocalScale({kPopupScale, kPopupScale, kPopupScale});
    score->sorting = body->GetComponent<engine::Canvas>();
    auto* text = Stretched("Text", body->transform())->AddComponent<engine::Text>();
    text->fontSize = 100;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetColor(engine::Color(1, 0.55f, 0.25f, 1));
    text->raycastTarget = false;
    score->tmp = text;
    Object* fx = Object::Create("FX", root->transform());
    score->panelFX = fx;
    auto* player = root->AddComponent<engine::ClipPlayer>();
    player->playAutomatically = false;
    score->anim = player;
    const float sizes[6] = {0.8f, 1.0f, 0.95f, 0.9f, 0.85f, 1.1f};
    for (int i = 0; i < 6; ++i) {
        // The clips set Body's scale outright, so the canvas scale has to be included in the keys.
        // For the first clip s is 0.005 x 0.8 = 0.004: it starts at 0.0016, overshoots to 0.0046
        // at 0.15 s and settles at 0.004. Plain sizes such as 0.8 would make the canvas hundreds
        // of units wide.
        const float s = kPopupScale * sizes[i];
        // Sizes and clip names are matched by index, so a change to CLIP_NAMES has to be mirrored
        // in the sizes above.
        auto clip = std::make_shared<engine::AnimationClip>(Script::ScoreObject::CLIP_NAMES[i]);
        for (auto p : {AnimProperty::LocalScaleX, AnimProperty::LocalScaleY})
            clip->SetCurve("Body", p,
                           engine::Curve({{0, s * 0.4f}, {0.15f, s * 1.15f}, {0.3f, s}, {0.9f, s}}));
        clip->SetCurve("Body", AnimProperty::LocalPositionY, engine::Curve({{0, 0.2f}, {0.9f, 0.8f}}));
        // The event switches the pop-up off just before the last keys at 0.9 s, so a finished one
        // is inactive again without the caller having to track it.
        clip->AddEvent(engine::AnimationEvent::Deactivate(0.85f));
        player->AddClip(clip);
    }
    // The template starts inactive and becomes the score pool's origin.
    root->SetActive(false);
    return score;
}

engine::Button* ButtonWithIcon(const std::string& name, engine::Transform* parent, Vector2 anchor,
                               Vector2 size, Vector2 at, const std::string& icon) {
    Object* o = Node(name, parent, size);
    // The anchors are set before the position, because an anchored position is measured from the
    // anchors: (-96, -250) with anchor (1, 1) means left of and below the top right corner.
    Rect(o)->SetAnchors(anchor, anchor);
    Rect(o)->SetAnchoredPosition(at);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = SpriteOf(icon);
    return o->AddComponent<engine::Button>();
}

}  // namespace

const std::vector<std::string>& DrawingSpacePaths() {
    // Collected once from the Spaces table, in its order, and returned by reference for the life
    // of the program.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const auto& s : Spaces()) out.push_back(s.path);
        return out;
    }();
    return paths;
}

void RegisterLevelPlayContent() {
    // A layer name is set only if it is not known yet, so calling this again, or after someone
    // else named the layer, leaves the existing number in place.
    if (engine::Layers::NameToLayer("DrawingSpace") < 0)
        engine::Layers::SetName(kDrawingSpaceLayer, "DrawingSpace");
    if (engine::Layers::NameToLayer("Pen") < 0) engine::Layers::SetName(kPenLayer, "Pen");
    // Registers the builders without running them; no drawing space exists until its prefab is
    // requested.
    for (const auto& s : Spaces()) engine::Resources::RegisterPrefab(s.path, s.build);
    engine::Resources::RegisterPrefab("Envs/EnvNote", [] { return BuildNote("EnvNote", false, false); });
    engine::Resources::RegisterPrefab("Envs/EnvNote_Grid",
                                      [] { return BuildNote("EnvNote_Grid", true, false); });
    engine::Resources::RegisterPrefab("Envs/EnvNote_Black",
                                      [] { return BuildNote("EnvNote_Black", false, true); });
    engine::Resources::RegisterPrefab("Play/Tag_New",
                                      [] { return BuildTag("Tag_New", "Play/Tags/tag_new"); });
    engine::Resources::RegisterPrefab("Play/Tag_Best",
                                      [] { return BuildTag("Tag_Best", "Play/Tags/tag_best"); });
    // Gives the level view a way to show the ad failure toast through a replaceable hook, so the
    // gameplay side needs no direct call to the screens' helper.
    Script::LevelViewHooks::ShowFailedToast_Ads = [](int code) {
        Script::CommonHelper::ShowFailedToast_Ads(code);
    };
}

Script::GameManager* BuildLevelPlay(engine::Transform* world, engine::Transform* uiCanvas,
                                    std::shared_ptr<Script::GameSettings> settings) {
    Object* root = Object::Create("LevelPlay", world);
    // The root is switched off before the manager is added, so that components do not wake with
    // empty references. The earlier state is remembered and restored at the end.
    const bool wasActive = root->activeSelf();
    root->SetActive(false);  // wakes once wired
    auto* gm = root->AddComponent<Script::GameManager>();
    gm->gameSettings = std::move(settings);
    gm->audioSource = root->AddComponent<engine::AudioSource>();
    gm->audioSource->playOnAwake = false;

    /* WORLD */
    Object* contentsParent = Object::Create("Contents", root->transform());
    // The contents, the pen root and the used-pen panel are created with a RectTransform because
    // Rect casts without checking; the plain roots beside them are used as ordinary transforms.
    gm->contents = Rect(Object::CreateWith<RectTransform>("PlayContents", contentsParent->transform()));
    gm->environmentRoot = Object::Create("EnvironmentRoot", root->transform())->transform();
    gm->drawingSpaceRoot = Object::Create("DrawingSpaceRoot", root->transform())->transform();
    gm->panelUsedPen = Object::CreateWith<RectTransform>("PanelUsedPen", root->transform())->transform();
    gm->panelUsedPen->gameObject()->SetActive(false);  // parked pens are not drawn
    Object* penRoot = Object::CreateWith<RectTransform>("PenRoot", root->transform());
    gm->penRoot = Rect(penRoot);
    gm->penContents = Rect(Object::CreateWith<RectTransform>("PenContents", penRoot->transform()));
    gm->penAnim = penRoot->AddComponent<engine::Animator>();
    {
        auto c = Controller({Script::GameManager::PEN_ANIM_REST, Script::GameManager::PEN_ANIM_PICK},
                            {Script::GameManager::PEN_ANIM_DRAWING});
        // The clips move the child PenContents, so the pen root's own scale and position are left
        // to the code that moves the pen.
        c->AddState("Rest", ScaleClip("Rest", "PenContents", {{0, 1}}));
        c->AddState("Pick", ScaleClip("Pick", "PenContents", {{0, 1}, {0.12f, 1.08f}, {0.25f, 1}}));
        c->AddAnyStateTransition("Rest", {When(Script::GameManager::PEN_ANIM_REST)});
        c->AddAnyStateTransition("Pick", {When(Script::GameManager::PEN_ANIM_PICK)});
        gm->penAnim->SetController(c);
    }
    Object* penPoint = Object::Create("PenPoint", root->transform());
    penPoint->transform()->SetLocalPosition(kPenPoint);
    gm->penPoint = penPoint->transform();
    for (int k = 0; k < 2; ++k) {
        // Makes two separate guides from one prefab, the first for pathDrawer and the second for
        // pathDrawer_Next. If the prefab is not registered or lacks the component, the reference
        // is set to null and building goes on.
        auto guide = engine::Resources::Load<engine::Prefab>("Guide/PathDrawer");
        Object* o = guide ? Object::Instantiate(guide.get(), root->transform()) : nullptr;
        auto* drawer = o ? o->GetComponent<Script::PathDrawer>() : nullptr;
        (k == 0 ? gm->pathDrawer : gm->pathDrawer_Next) = drawer;
    }
    Object* pool = Object::Create("ScorePool", root->transform());
    gm->scorePool = pool->AddComponent<Script::ScorePool>();
    gm->scorePool->origin = BuildScorePopup(pool->transform());
    // The tags come from the prefabs registered above, and the load result is used directly, so
    // RegisterLevelPlayContent has to have run before this function.
    gm->tag_Origin_New =
        Object::Instantiate(engine::Resources::Load<engine::Prefab>("Play/Tag_New").get(), root->transform());
    gm->tag_Origin_Best = Object::Instantiate(engine::Resources::Load<engine::Prefab>("Play/Tag_Best").get(),
                                              root->transform());
    // The cards under the pen slots.
    for (int k = 0; k < 3; ++k) {
        Object* card =
            WorldCanvas("PenPreview_" + std::to_string(k), root->transform(), {110, 150}, kCardOrder);
        // A card's centre is 0.55 above its slot at y -4.45, which puts it at -3.9; its x is the
        // slot's own.
        card->transform()->SetLocalPosition({kSlotX[k], kSlotY + 0.55f, 0});
        auto* preview = card->AddComponent<Script::PenPreview>();
        Object* body = Stretched("Body", card->transform());
        auto* frame = body->AddComponent<engine::Image>();
        frame->sprite = SpriteOf("Play/Buttons/card");
        frame->raycastTarget = false;
        preview->frame = frame;
        Object* picture = Node("Preview", body->transform(), {90, 90}, {0, 20});
        preview->preview = picture->AddComponent<engine::Image>();
        preview->preview->raycastTarget = false;
        preview->anim = card->AddComponent<engine::Animator>();
        // The animation targets "Body" and not the card, because the card's own scale is the 0.01
        // of its world canvas; animating that to 1 would blow it up a hundred times.
        preview->anim->SetController(PopController("Body", "Show", "Hide", ""));
        gm->penPreviewList.push_back(preview);
    }

    /* UI */
    Object* ui = Stretched("LevelUI", uiCanvas);
    gm->group = ui->AddComponent<engine::UIGroup>();
    // Another unchecked cast: the caller has to pass a canvas object whose transform is a
    // RectTransform.
    gm->gameUICanvas = static_cast<RectTransform*>(uiCanvas);
    // The touch area is created first, so it lies beneath the buttons added after it and they get
    // their taps before it does. Its image is fully clear and is there to be hit.
    Object* touch = Stretched("TouchArea", ui->transform());
    touch->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    gm->touchArea = touch->AddComponent<Script::TouchArea>();

    gm->btnUndo =
        ButtonWithIcon("BtnUndo", ui->transform(), {1, 1}, {150, 150}, {-96, -250}, "Play/Buttons/undo");
    Object* badge = Node("AdBadge", gm->btnUndo->transform(), {72, 48}, {50, 50});
    badge->AddComponent<engine::Image>()->sprite = SpriteOf("Play/Buttons/ad_badge");
    gm->undoAd = badge;
    // The clip is loaded but does not play by itself; it has an empty path, so it scales the
    // button's own object from 0.6 past 1.1 to 1, taking the ad badge with it.
    gm->undoAnim = gm->btnUndo->gameObject()->AddComponent<engine::ClipPlayer>();
    gm->undoAnim->playAutomatically = false;
    gm->undoAnim->AddClip(ScaleClip("Undo_Show", "", {{0, 0.6f}, {0.15f, 1.1f}, {0.25f, 1}}));

    gm->btnTapToFinish = ButtonWithIcon("BtnTapToFinish", ui->transform(), {0.5f, 0}, {640, 140}, {0, 110},
                                        "Play/Buttons/card");
    gm->btnTapToFinish->GetComponent<engine::Image>()->SetColor(
        {0.16f, 0.18f, 0.26f, 0.78f});  // under the white label
    auto* finishLabel = Stretched("Label", gm->btnTapToFinish->transform())->AddComponent<engine::Text>();
    finishLabel->fontSize = 64;
    finishLabel->bold = true;
    finishLabel->alignment = engine::TextAnchor::MiddleCenter;
    finishLabel->raycastTarget = false;
    finishLabel->SetText("TAP TO FINISH");
    gm->tapToFinish = finishLabel;

    // Has the same corner, size and offset as the undo button, and being created later it lies
    // above it wherever both are shown.
    engine::Button* magicButton = ButtonWithIcon("BtnMagicPen", ui->transform(), {1, 1}, {150, 150},
                                                 {-96, -250}, "Play/Buttons/magic_pen");
    auto* magic = magicButton->gameObject()->AddComponent<MagicPen>();
    magic->btnMagicPen = magicButton;
    magic->recTrans = Rect(magicButton->gameObject());
    magic->anim = magicButton->gameObject()->AddComponent<engine::Animator>();
    // The empty path animates the button itself. That works here because a screen button rests at
    // scale 1, unlike the world cards, which need a separate body.
    magic->anim->SetController(PopController("", MagicPen::SHOW, MagicPen::HIDE, MagicPen::HIDEIMMDIATE));
    gm->magicPen = magic;

    Object* praise = Node("Encourage", ui->transform(), {900, 200});
    Rect(praise)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(praise)->SetAnchoredPosition({0, -420});
    auto* encourage = praise->AddComponent<Script::Encourage>();
    auto* praiseText = Stretched("Text", praise->transform())->AddComponent<engine::Text>();
    praiseText->fontSize = 96;
    praiseText->bold = true;
    praiseText->alignment = engine::TextAnchor::MiddleCenter;
    praiseText->raycastTarget = false;
    praiseText->SetColor(engine::Color(1, 0.8f, 0.2f, 1));
    encourage->encourage = praiseText;
    auto* praiseGroup = praise->AddComponent<engine::UIGroup>();
    // The praise is invisible until a clip raises its alpha, and it never blocks touches, so
    // drawing can go on beneath it.
    praiseGroup->alpha = 0;
    praiseGroup->blocksRaycasts = false;
    encourage->anim = praise->AddComponent<engine::ClipPlayer>();
    encourage->anim->playAutomatically = false;
    // Each praise clip gets the same motion under its own name: it fades in by 0.1 s, settles at
    // full size at 0.3 s, holds until 0.8 s and is gone at 1.1 s, which brings the group back to
    // its hidden start.
    for (const char* name : Script::Encourage::CLIP_NAME_LIST) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetCurve("", AnimProperty::GroupAlpha,
                       engine::Curve({{0, 0}, {0.1f, 1}, {0.8f, 1}, {1.1f, 0}}));
        for (auto p : {AnimProperty::LocalScaleX, AnimProperty::LocalScaleY})
            clip->SetCurve("", p, engine::Curve({{0, 0.5f}, {0.15f, 1.15f}, {0.3f, 1}}));
        encourage->anim->AddClip(clip);
    }

    // Development buttons: invisible corners of the screen.
    const Vector2 corners[3] = {{0, 1}, {0, 0}, {1, 0}};
    for (int k = 0; k < 3; ++k) {
        Object* o = Node(k == 0   ? "BtnHiddenClear"
                         : k == 1 ? "BtnHiddenUseDrawingB"
                                  : "BtnHiddenCoinUp",
                         ui->transform(), {120, 120});
        Rect(o)->SetAnchors(corners[k], corners[k]);
        // The offset is half the button's 120 size and points inwards, so each button sits flush
        // in its corner: for the bottom right, (1, 0), it is (-60, 60).
        Rect(o)->SetAnchoredPosition({corners[k].x ? -60.0f : 60.0f, corners[k].y ? -60.0f : 60.0f});
        o->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.001f});
        auto* b = o->AddComponent<engine::Button>();
        (k == 0 ? gm->btnHiddenClear : k == 1 ? gm->btnHiddenUseDrawingB : gm->btnHiddenCoinUp) = b;
    }

    // Waking comes last, when the references are in place. If the root was inactive from the start
    // it stays so, and the caller has to activate it.
    if (wasActive) root->SetActive(true);
    return gm;
}

}  // namespace content
