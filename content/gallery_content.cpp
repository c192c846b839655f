// The gallery: a world canvas (1/300 world unit per canvas unit) whose pages slide inside the
// gallery's rectangle. A page holds a 3 x 3 grid of photos (the special level's last), a diary
// over a shelf while the chapter is closed, and the flying photos of its opening show.
#include "content/gallery_content.h"

#include <string>

#include "content/gallery_pieces.h"
#include "content/overlay_layer_view.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "gameplay/anim/anim_alpha_fade.h"
#include "meta/gallery/gallery_photo_group.h"

namespace content {

using engine::AnimProperty;
using engine::Curve;
using engine::Object;
using engine::Vector2;
using namespace gallery;

namespace {

// World units per canvas unit: a 2808 wide page becomes 9.36 world units under an unscaled root.
constexpr float kScale = 1.0f / 300;
constexpr float kPageWidth = 2808;  // 2.6 x the screens' reference width
constexpr float kPageHeight = 6000;
const Vector2 kPhoto{460, 570};
const Vector2 kInside{400, 506};  // the picture inside the frame
// Distances between photo centres. With 460 x 570 photos they leave gaps of 100 units between
// columns and 130 between rows.
constexpr float kColumn = 560, kRow = 700, kGridY = -40;
// Number of page objects. BuildGallery also copies entries 0 to 2 into the three `diaryGroup_`
// fields by hand, so a change here must be carried over there and to the size of
// `out.diaryGroups`.
constexpr int kPool = 3;

// Centre of a grid cell, counted row by row from the top left: index 0 gives (-560, 660), 4 gives
// (0, -40) and 8 gives (560, -740). Integer division picks the row, the remainder the column.
Vector2 Cell(int index) {
    return {kColumn * static_cast<float>(index % 3 - 1), kGridY + kRow * static_cast<float>(1 - index / 3)};
}

// Adds a configured alpha fade. A UIGroup already on the object is reused as it is, and only a
// newly made one is given the start alpha.
Script::Anim::AnimAlphaFade* Fade(Object* o, float start, float finish, float length) {
    auto* fade = o->AddComponent<Script::Anim::AnimAlphaFade>();
    fade->canvasGroup =
        o->GetComponent<engine::UIGroup>() ? o->GetComponent<engine::UIGroup>() : Group(o, start);
    fade->startAlpha = start;
    fade->finishAlpha = finish;
    fade->timeLength = length;
    fade->curve = Curve::EaseInOut(0, 0, 1, 1);
    return fade;
}

/* THE LOCK OVERLAY OF A PHOTO */

// Every look sets every part, so a look never depends on the one before.
std::shared_ptr<engine::AnimationClip> Look(const std::string& name, float alpha, bool veil, float veilAlpha,
                                            bool padlock, bool frozen, bool play, bool loop) {
    auto c = Clip(name);
    // The looping length equals the last key of the pulse curves below, which begin and end at
    // scale 1, so the loop closes without a jump.
    const float len = loop ? 1.2f : 0.2f;
    // "Hide" is recognised by its name and fades out over 0.2 s; the `alpha` argument has no
    // effect for it.
    Key(*c, "", AnimProperty::GroupAlpha,
        name == "Hide" ? Curve::EaseInOut(0, 1, 0.2f, 0) : Hold(alpha, len));
    Key(*c, "Veil", AnimProperty::Active, Hold(veil ? 1.0f : 0.0f, len));
    Key(*c, "Veil", AnimProperty::ColorA, Hold(veilAlpha, len));
    Key(*c, "Padlock", AnimProperty::Active, Hold(padlock ? 1.0f : 0.0f, len));
    KeyScale(*c, "Padlock", loop && padlock ? Curve({{0, 1}, {0.6f, 1.08f}, {1.2f, 1}}) : Hold(1, len));
    Key(*c, "PadlockFrozen", AnimProperty::Active, Hold(frozen ? 1.0f : 0.0f, len));
    // The open padlock belongs to the unlock clip alone. Switching it off here clears it if
    // another look interrupts that clip.
    Key(*c, "PadlockOpen", AnimProperty::Active, Hold(0, len));
    Key(*c, "Play", AnimProperty::Active, Hold(play ? 1.0f : 0.0f, len));
    KeyScale(*c, "Play", loop && play ? Curve({{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}) : Hold(1, len));
    if (loop) c->wrapMode = engine::AnimWrapMode::Loop;
    return c;
}

// One second, played once: the open padlock swells, rises 110 units and fades out by 0.7 s while
// the veil clears from 0.2 to 0.8 s. The play sign comes on at 0.65 s, overshoots to 1.15 and
// settles at 1, which is the scale where the pulse of the "Play" look starts.
std::shared_ptr<engine::AnimationClip> UnlockLook() {
    auto c = Clip(Script::GalleryPhoto::TRIGGER_UNLOCK);
    Key(*c, "", AnimProperty::GroupAlpha, Hold(1, 1));
    Key(*c, "Veil", AnimProperty::Active, Hold(1, 1));
    Key(*c, "Veil", AnimProperty::ColorA, Curve::EaseInOut(0.2f, 0.85f, 0.8f, 0));
    Key(*c, "Padlock", AnimProperty::Active, Hold(0, 1));
    Key(*c, "PadlockFrozen", AnimProperty::Active, Hold(0, 1));
    // Two keys 0.01 s apart make a switch out of an interpolated curve: on until 0.69 s, off from
    // 0.7 s, when the fade below has reached 0.
    Key(*c, "PadlockOpen", AnimProperty::Active, Curve({{0, 1}, {0.69f, 1}, {0.7f, 0}}));
    KeyScale(*c, "PadlockOpen", Curve({{0, 1}, {0.15f, 1.25f}, {0.7f, 1.1f}}));
    Key(*c, "PadlockOpen", AnimProperty::LocalPositionY, Curve::EaseInOut(0.1f, 0, 0.7f, 110));
    Key(*c, "PadlockOpen", AnimProperty::ColorA, Curve::EaseInOut(0.3f, 1, 0.7f, 0));
    Key(*c, "Play", AnimProperty::Active, Curve({{0, 0}, {0.64f, 0}, {0.65f, 1}}));
    KeyScale(*c, "Play", Curve({{0, 0}, {0.65f, 0}, {0.85f, 1.15f}, {1.0f, 1}}));
    return c;
}

// Pairs each trigger of GalleryPhoto with its clip. The clip paths are the names of the overlay's
// children made in BuildPhoto, so renaming "Veil", "Padlock" or "Play" there means changing the
// clips too. The frozen look has the denser veil (0.94 against 0.82) and does not pulse.
std::shared_ptr<engine::AnimatorController> LockMachine() {
    auto c = TriggerMachine({
        {Script::GalleryPhoto::TRIGGER_LOCK_FREEZE,
         Look("LockFreeze", 1, true, 0.94f, false, true, false, false)},
        {Script::GalleryPhoto::TRIGGER_LOCK, Look("Lock", 1, true, 0.82f, true, false, false, true)},
        {Script::GalleryPhoto::TRIGGER_PLAY, Look("Play", 1, false, 0, false, false, true, true)},
        {Script::GalleryPhoto::TRIGGER_HIDE, Look("Hide", 0, false, 0, false, false, false, false)},
        {Script::GalleryPhoto::TRIGGER_UNLOCK, UnlockLook()},
    });
    c->AddParameter(Script::GalleryPhoto::BOOL_IS_B, engine::AnimatorParameterType::Bool);
    return c;
}

/* A PHOTO */

// A framed paper picture of photo size (the diary's and the flying photos).
Object* PaperPhoto(const std::string& name, engine::Transform* parent, Vector2 pos) {
    // Has the same outer and inner size as a photo of BuildPhoto, so a flying photo placed at
    // Cell(i) covers photo i of the grid.
    Object* o = Node(name, parent, kPhoto, pos);
    Picture("Paper", o->transform(), "paper_light", kInside);
    Picture("Glow", o->transform(), "glow", {360, 360})->SetColor(engine::Color(1, 0.86f, 0.5f, 0.5f));
    Picture("Frame", o->transform(), "frame_default", kPhoto);
    return o;
}

// Builds one grid photo in three parts: "Active" with the paper, the masked capture and the stars,
// then the frame, then the "Deactive" overlay that shows the lock looks. The photo's own clips
// move the whole object through the empty path, while the overlay has an Animator of its own, so a
// lock look can change during a show or hide.
Script::GalleryPhoto* BuildPhoto(engine::Transform* parent, int index, bool special,
                                 const std::shared_ptr<engine::AnimatorController>& lookMachine) {
    Object* o = Node("Photo_" + std::to_string(index), parent, kPhoto, Cell(index));
    auto* photo = o->AddComponent<Script::GalleryPhoto>();
    photo->rectTransform = Rect(o);
    // The show, hide and scale up clips key GroupAlpha on this object, so it needs a group.
    Group(o);
    Catcher(o);
    photo->btn = o->AddComponent<engine::Button>();

    auto show = Clip(Script::GalleryPhoto::CLIP_SHOW);
    KeyScale(*show, "", Curve::EaseInOut(0, 0.92f, 0.25f, 1));
    Key(*show, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 0, 0.2f, 1));
    auto hide = Clip(Script::GalleryPhoto::CLIP_HIDE);
    KeyScale(*hide, "", Curve::EaseInOut(0, 1, 0.15f, 0.9f));
    Key(*hide, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.15f, 0));
    auto up = Clip(Script::GalleryPhoto::CLIP_SCALE_UP);
    KeyScale(*up, "", Curve({{0, 0}, {0.22f, 1.12f}, {0.35f, 1}}));
    // Holds the alpha at 1 because the hide clip leaves it at 0; without this key a photo hidden
    // before would grow unseen.
    Key(*up, "", AnimProperty::GroupAlpha, Hold(1, 0.35f));
    photo->anim = Player(o, {show, hide, up});

    Object* active = Stretch("Active", o->transform());
    photo->panelActive = active;
    photo->background = Picture("Paper", active->transform(), "paper_light", kInside);
    photo->backgroundSpriteList = {Sprite("paper_light"), Sprite("paper_dark")};
    // The mask has the size of the frame's opening, so a capture that is moved or enlarged is cut
    // off at the frame's inner edge.
    Object* mask = Node("Mask", active->transform(), kInside);
    mask->AddComponent<engine::RectMask2D>();
    photo->mask = mask;
    photo->capture = Node("Capture", mask->transform(), kInside)->AddComponent<engine::RawImage>();
    photo->capture->raycastTarget = false;

    photo->captureFrame =
        Picture("Frame", o->transform(), special ? "frame_special" : "frame_default", kPhoto);
    // Replaces the kPhoto size given above with the sprite's own size, so frames of different
    // dimensions are not squeezed into 460 x 570.
    photo->captureFrame->SetNativeSize();

    // The row is centred 6 units below the photo's lower edge: -285 - 6 = -291.
    Object* stars = Node("Stars", active->transform(), {330, 110}, {0, -kPhoto.y * 0.5f - 6});
    for (int s = 0; s < 3; ++s) {
        // Gives x = -105, 0 and 105, with the middle star 14 units higher.
        const Vector2 at{105.0f * static_cast<float>(s - 1), s == 1 ? 14.0f : 0.0f};
        Picture("Empty_" + std::to_string(s), stars->transform(), "star_empty", {96, 96}, at);
        engine::Image* full =
            Picture("Full_" + std::to_string(s), stars->transform(), "star_full", {96, 96}, at);
        // The full star lies exactly over the empty one and is filled from the side, so a partial
        // fill amount shows part of a star. `starFillList` runs from left to right.
        full->type = engine::Image::Type::Filled;
        full->fillMethod = engine::Image::FillMethod::Horizontal;
        photo->starFillList.push_back(full);
    }

    Object* overlay = Stretch("Deactive", o->transform());
    Group(overlay);
    Picture("Veil", overlay->transform(), "veil", kInside);
    Picture("PadlockFrozen", overlay->transform(), "padlock_frozen", {200, 200});
    Picture("Padlock", overlay->transform(), "padlock", {200, 200});
    Picture("PadlockOpen", overlay->transform(), "padlock_open", {200, 200});
    Picture("Play", overlay->transform(), "play", {190, 190});
    photo->deactiveAnim = overlay->AddComponent<engine::Animator>();
    // Keeps the current look when the overlay is switched off and on again, so a locked photo does
    // not fall back to the machine's first state.
    photo->deactiveAnim->keepStateOnDisable = true;
    // The controller is shared with the other photos, so editing a clip of it changes them all.
    photo->deactiveAnim->SetController(lookMachine);
    photo->unlockFrameFX = Sparkles("UnlockFX", overlay->transform(), {0, 0}, 0.55f, 6, 20);
    return photo;
}

/* THE DIARY */

std::shared_ptr<engine::AnimatorController> BookMachine() {
    // The cover is 640 x 780 but shown at scale 1.5, and the three clips agree on that value: Init
    // holds it, Unlock returns to it at 3.5 s and Remove grows from it to 1.9. Changing it in one
    // clip alone would make the book jump between states.
    auto init = Clip(Script::GalleryPhotoGroup::TRIGGER_INIT);
    KeyScale(*init, "", Hold(1.5f));
    Key(*init, "", AnimProperty::LocalEulerZ, Hold(0));
    Key(*init, "", AnimProperty::GroupAlpha, Hold(1));
    auto unlock = Clip(Script::GalleryPhotoGroup::TRIGGER_UNLOCK);
    // The shaking is over after 0.5 s; the last key only holds the book upright to the end of the
    // clip.
    Key(*unlock, "", AnimProperty::LocalEulerZ,
        Curve({{0, 0}, {0.1f, -4}, {0.2f, 4}, {0.3f, -3}, {0.4f, 2}, {0.5f, 0}, {3.5f, 0}}));
    KeyScale(*unlock, "", Curve({{0, 1.5f}, {0.5f, 1.5f}, {0.8f, 1.56f}, {2.75f, 1.56f}, {3.5f, 1.5f}}));
    Key(*unlock, "", AnimProperty::GroupAlpha, Hold(1, 3.5f));
    auto remove = Clip(Script::GalleryPhotoGroup::TRIGGER_REMOVE);
    KeyScale(*remove, "", Curve::EaseInOut(0, 1.5f, 0.4f, 1.9f));
    // The fade ends at 0.35 s, before the growth ends at 0.4 s, so the book is gone before it
    // stops moving.
    Key(*remove, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, 1, 0.35f, 0));
    return TriggerMachine({{Script::GalleryPhotoGroup::TRIGGER_INIT, init},
                           {Script::GalleryPhotoGroup::TRIGGER_UNLOCK, unlock},
                           {Script::GalleryPhotoGroup::TRIGGER_REMOVE, remove}});
}

// Unlocking swaps the closed padlock for the open one at once, lifts that by 140 units and fades
// the whole clasp out between 0.4 and 1 s. Init brings back the closed padlock and full alpha.
// There is no Remove state, since the clasp is a child of the book and fades with it.
std::shared_ptr<engine::AnimatorController> ClaspMachine() {
    auto init = Clip(Script::GalleryPhotoGroup::TRIGGER_INIT);
    Key(*init, "Closed", AnimProperty::Active, Hold(1));
    Key(*init, "Open", AnimProperty::Active, Hold(0));
    Key(*init, "", AnimProperty::GroupAlpha, Hold(1));
    auto unlock = Clip(Script::GalleryPhotoGroup::TRIGGER_UNLOCK);
    Key(*unlock, "Closed", AnimProperty::Active, Hold(0, 1));
    Key(*unlock, "Open", AnimProperty::Active, Hold(1, 1));
    KeyScale(*unlock, "Open", Curve({{0, 1}, {0.15f, 1.3f}, {0.4f, 1.15f}}));
    Key(*unlock, "Open", AnimProperty::LocalPositionY, Curve::EaseInOut(0.1f, 0, 0.8f, 140));
    Key(*unlock, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0.4f, 1, 1.0f, 0));
    return TriggerMachine({{Script::GalleryPhotoGroup::TRIGGER_INIT, init},
                           {Script::GalleryPhotoGroup::TRIGGER_UNLOCK, unlock}});
}

// Builds a page with its grid, shelf and diary. `photoList`, `dummyOriginList` and `dummyList` are
// filled from the same count in the same order, so entry i of each stands for the same photo; keep
// them in step when changing one loop. The last photo gets the special frame.
Script::GalleryPhotoGroup* BuildPage(engine::Transform* parent, int index, int photos,
                                     const std::shared_ptr<engine::AnimatorController>& lookMachine,
                                     const std::shared_ptr<engine::AnimatorController>& bookMachine,
                                     const std::shared_ptr<engine::AnimatorController>& claspMachine) {
    Object* o = Node("Page_" + std::to_string(index), parent, {kPageWidth, kPageHeight});
    LeftMiddle(o);
    auto* page = o->AddComponent<Script::GalleryPhotoGroup>();
    page->rectTransform = Rect(o);

    Object* photosRoot = Stretch("Photos", o->transform());
    page->photoContents = Group(photosRoot);
    for (int i = 0; i < photos; ++i)
        page->photoList.push_back(BuildPhoto(photosRoot->transform(), i, i + 1 == photos, lookMachine));

    // Scaled by 1.4, the shelf reaches from -788 to -592. The book at scale 1.5 ends at -625, so
    // its foot overlaps the shelf by 33 units instead of floating above it.
    Object* shelf = Picture("Shelf", o->transform(), "shelf", {900, 140}, {0, kGridY - 650})->gameObject();
    shelf->transform()->SetLocalScale({1.4f, 1.4f, 1});
    page->shelf = shelf;

    // The diary draws on its own so that it can be lifted above the dimmed screen.
    Object* diary = Stretch("Diary", o->transform());
    auto* diaryCanvas = diary->AddComponent<engine::Canvas>();
    diaryCanvas->renderMode = engine::RenderMode::WorldSpace;
    // Without the override the diary would keep the order of the gallery's canvas, which is 0;
    // with it, the diary is drawn at 5, over the page's photos.
    diaryCanvas->overrideSorting = true;
    diaryCanvas->sortingOrder = 5;
    page->diaryRoot = diary;

    Object* glow = Node("Glow", diary->transform(), {2200, 2200}, {0, kGridY});
    Picture("Rays", glow->transform(), "rays", {2200, 2200})->SetColor(engine::Color(1, 0.86f, 0.45f, 1));
    Picture("Halo", glow->transform(), "glow", {1500, 1500})->SetColor(engine::Color(1, 0.95f, 0.75f, 0.9f));
    page->highLightAnim = Fade(glow, 0, 1, 0.6f);

    Object* book = Node("Book", diary->transform(), {640, 780}, {0, kGridY});
    Group(book);
    Picture("Cover", book->transform(), "diary", {640, 780});
    // Small tilted photos inside the book, in a 3 x 3 layout with x = -106, 14 and 134. They stay
    // switched off and give the flying photos their places of departure. Their scale of 0.26 is
    // multiplied by the book's 1.5, which makes 0.39 on the page.
    for (int i = 0; i < photos; ++i) {
        Object* inside = PaperPhoto(
            "DiaryPhoto_" + std::to_string(i), book->transform(),
            {-120.0f + 120.0f * static_cast<float>(i % 3) + 14, 150.0f - 150.0f * static_cast<float>(i / 3)});
        inside->transform()->SetLocalScale({0.26f, 0.26f, 1});
        inside->transform()->SetLocalEulerAngles({0, 0, 8.0f * static_cast<float>(i % 3 - 1)});
        inside->SetActive(false);
        page->dummyOriginList.push_back(Rect(inside));
    }
    Object* clasp = Node("Clasp", book->transform(), {180, 200}, {290, 0});
    Group(clasp);
    Picture("Strap", clasp->transform(), "clasp", {180, 120});
    Picture("Closed", clasp->transform(), "padlock", {150, 150}, {-10, 0});
    Picture("Open", clasp->transform(), "padlock_open", {150, 150}, {-10, 0});
    page->lockAnim = clasp->AddComponent<engine::Animator>();
    page->lockAnim->SetController(claspMachine);
    page->lockFX = Sparkles("LockFX", clasp->transform(), {-10, 0}, 0.3f, 0, 30);
    // With looping off and one burst of 24 particles at time 0, each Play gives a single puff.
    page->lockFX->main.loop = false;
    page->lockFX->main.duration = 0.6f;
    page->lockFX->emission.bursts = {engine::ParticleBurst{0, 24}};
    page->lockFX->main.startSpeed = engine::MinMaxCurve(0.6f, 1.4f);
    page->diaryAnim = book->AddComponent<engine::Animator>();
    // Unlike the photo overlays, the book does not keep its state while disabled, so a page that
    // is used again does not resume in Remove, where the book is enlarged and transparent.
    page->diaryAnim->keepStateOnDisable = false;
    page->diaryAnim->SetController(bookMachine);

    // The flyers hang under the diary and not under the book: they are lifted together with the
    // diary's canvas, but the book's scale, shaking and fade do not touch them.
    Object* flyers = Stretch("Flyers", diary->transform());
    page->dummyContentsFade = Fade(flyers, 1, 0, 0.35f);
    for (int i = 0; i < photos; ++i) {
        // Each flyer is built at its place in the grid, still switched off.
        Object* flyer = PaperPhoto("Flyer_" + std::to_string(i), flyers->transform(), Cell(i));
        flyer->SetActive(false);
        page->dummyList.push_back(Rect(flyer));
    }
    page->dummyMoveCurve = Curve::EaseInOut(0, 0, 1, 1);

    // Matches the book as it is seen: 640 x 780 at scale 1.5 is 960 x 1170. A change of the book's
    // size or scale has to be repeated here, or the button and the picture no longer agree.
    Object* notice = Node("BtnNotice", o->transform(), {960, 1170}, {0, kGridY});
    Catcher(notice);
    page->btnNotice = notice->AddComponent<engine::Button>();
    return page;
}

/* NAVIGATION AND TITLE */

engine::Button* Arrow(const std::string& name, engine::Transform* parent, const std::string& sprite,
                      float x) {
    // Using kGridY puts the arrow level with the middle row of photos.
    engine::Button* b = ButtonOn(name, parent, sprite, {190, 190}, {x, kGridY});
    return b;
}

// `to` is 1 or 0 and serves both as the final alpha and as the two switches. These hold their
// final value from the first frame, so a fading panel stops taking touches at once instead of
// after 0.3 s.
std::shared_ptr<engine::AnimationClip> InfoFade(const char* name, float from, float to) {
    auto c = Clip(name);
    Key(*c, "", AnimProperty::GroupAlpha, Curve::EaseInOut(0, from, 0.3f, to));
    Key(*c, "", AnimProperty::GroupInteractable, Hold(to, 0.3f));
    Key(*c, "", AnimProperty::GroupBlocksRaycasts, Hold(to, 0.3f));
    return c;
}

}  // namespace

// Builds the whole gallery under `root` and returns its parts. The gallery object is switched off
// first and on again as the last step, so its components do not come to life before their fields
// are filled. New wiring belongs between these two calls.
GalleryParts BuildGallery(engine::Transform* root, engine::Camera* camera,
                          std::shared_ptr<Script::GameSettings> settings, int overlayOrder) {
    GalleryParts out;
    Object* o = Object::CreateWith<engine::RectTransform>("Gallery", root);
    o->SetActive(false);
    o->transform()->SetLocalScale({kScale, kScale, kScale});
    o->transform()->SetLocalPosition({0, 0, -0.05f});  // just in front of the wall
    Rect(o)->SetSizeDelta({kPageWidth, kPageHeight});
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    canvas->sortingOrder = 0;
    auto* g = o->AddComponent<Script::Gallery>();
    out.gallery = g;
    g->gameSettings = settings;
    g->rectTransform = Rect(o);
    g->group = Group(o);
    Catcher(o);
    g->audioSource = o->AddComponent<engine::AudioSource>();
    g->audioSource->playOnAwake = false;

    Object* contents = Node("Contents", o->transform(), {kPageWidth, kPageHeight});
    LeftMiddle(contents);
    g->contents = Rect(contents);
    // The scroll view moves the same rectangle that the gallery holds as `contents`, and only
    // sideways.
    g->scroll = o->AddComponent<engine::ScrollView>();
    g->scroll->content = Rect(contents);
    g->scroll->vertical = false;
    g->scroll->movementType = engine::ScrollView::MovementType::Elastic;
    g->evtTrigger = o->AddComponent<engine::EventTrigger>();

    // Fills the 3 x 3 grid of Cell. The badge and the middle sparkles below use Cell(8) directly
    // and must follow if this count changes.
    const int photos = 9;
    // One controller of each kind serves the three pages, so 27 photo overlays run on the same
    // lock clips.
    auto looks = LockMachine();
    auto book = BookMachine();
    auto clasp = ClaspMachine();
    for (int i = 0; i < kPool; ++i) {
        Script::GalleryPhotoGroup* page = BuildPage(contents->transform(), i, photos, looks, book, clasp);
        g->photoGroupList.push_back(page);
        out.diaryGroups[static_cast<size_t>(i)] = page->diaryRoot.get();
    }
    g->diaryGroup_1 = out.diaryGroups[0];
    g->diaryGroup_2 = out.diaryGroups[1];
    g->diaryGroup_3 = out.diaryGroups[2];
    g->specialFrame = Sprite("frame_special");
    g->focusingCurve = Curve::EaseInOut(0, 0, 1, 1);

    /* TITLE, PAGE DOTS, ARROWS (they fade out while the result looks at a photo) */
    Object* info = Stretch("Info", o->transform());
    Group(info);
    g->panelInfoAnim = Player(info, {InfoFade(Script::Gallery::CLIP_INFO_FADE_IN, 0, 1),
                                     InfoFade(Script::Gallery::CLIP_INFO_FADE_OUT, 1, 0)});
    // The heading is stacked above the top row of photos, whose upper edge is at 660 + 285 = 945:
    // page number at 1040, dots at 1110, ribbon from 1180 to 1420.
    Object* title = Node("Title", info->transform(), {832, 240}, {0, 1300});
    Picture("Ribbon", title->transform(), "ribbon", {832, 240});
    g->chapterLabel = Label("Chapter", title->transform(), "#1", 150, {600, 200}, {0, 10}, kWhite);
    g->chapterLabel->richText = true;
    g->chapterLabel->resizeTextForBestFit = false;
    g->chapterLock =
        Picture("ChapterLock", title->transform(), "padlock", {150, 150}, {360, 60})->gameObject();
    for (int i = 0; i < 3; ++i)
        g->naviList.push_back(Picture("Dot_" + std::to_string(i), info->transform(), "dot", {46, 46},
                                      {70.0f * static_cast<float>(i - 1), 1110}));
    g->naviSprites = {Sprite("dot"), Sprite("dot_current")};
    g->pageInfo = Label("Page", info->transform(), "1/1", 56, {300, 80}, {0, 1040}, kInk);
    // The outer photos end at x = 790 and the arrows begin at 965, so the two do not overlap.
    g->leftDragBtn = Arrow("BtnGalleryLeft", info->transform(), "arrow_left", -1060);
    g->rightDragBtn = Arrow("BtnGalleryRight", info->transform(), "arrow_right", 1060);

    /* THE SPECIAL LEVEL: its badge on the page's last photo, the photos at the sides */
    Object* special = Node("SpecialLevel", o->transform(), {200, 200}, Cell(8) + Vector2(190, 240));
    // The badge sits at (750, -500), just inside the upper right corner of photo 8 at (790, -455).
    // Its parent is the gallery and not a page, so it does not slide along with `contents`.
    Picture("Star", special->transform(), "star_full", {170, 170});
    special->transform()->SetLocalEulerAngles({0, 0, -12});
    g->specialLevel = special;
    // Makes one of the mirrored side photos; opposite signs of `x` and `tilt` give the pair. Their
    // inner edges at 980 stay clear of the grid, and the sparkles at the left use the same point
    // as the left photo.
    auto side = [&](const std::string& name, float x, float tilt) {
        engine::Image* img = Picture(name, o->transform(), "special_photo", {220, 272}, {x, -1140});
        img->transform()->SetLocalEulerAngles({0, 0, tilt});
        return img->gameObject();
    };
    g->photoSecialLevel_left = side("SpecialPhotoLeft", -1090, 10);
    g->photoSecialLevel_right = side("SpecialPhotoRight", 1090, -10);
    g->leftSpecialParticle = Sparkles("LeftSpecialFx", o->transform(), {-1090, -1140}, 0.5f, 6, 10);
    g->middleSpecialParticle = Sparkles("MiddleSpecialFx", o->transform(), Cell(8), 0.8f, 8, 10);

    /* THE OPENING SHOW */
    engine::Particles* burst = Sparkles("ChapterUnlockFx", o->transform(), {0, kGridY}, 0.6f, 0, 40);
    // A single burst of 70 particles at time 0. They live up to 1.6 s, longer than the duration of
    // 1 s, so the last ones fade after the system has stopped emitting.
    burst->main.loop = false;
    burst->main.duration = 1;
    burst->main.startLifetime = engine::MinMaxCurve(0.8f, 1.6f);
    burst->main.startSpeed = engine::MinMaxCurve(1.2f, 3.2f);
    burst->main.startSize = engine::MinMaxCurve(0.12f, 0.3f);
    burst->emission.bursts = {engine::ParticleBurst{0, 70}};
    g->chapterUnlockFx = burst;

    // While the diaries are on the overlay layer, a camera draws that layer over the screen.
    const int overlay = engine::Layers::NameToLayer("OverlayUI");
    // A negative index means the layer does not exist. The gallery is then built without the
    // overlay view, and the shift for the culling mask is never done with a negative count.
    if (overlay >= 0) {
        // The burst stays on the overlay layer for good, so it is drawn by the same camera as the
        // lifted diaries.
        burst->gameObject()->layer = overlay;
        // This camera and the canvas below are not children of the gallery, so neither its 1/300
        // scale nor switching it off reaches them, and removing the gallery does not remove them.
        Object* viewObject = Object::Create("GalleryOverlayCamera");
        auto* viewCamera = viewObject->AddComponent<engine::Camera>();
        viewCamera->cullingMask = 1u << overlay;
        viewCamera->clearFlags = engine::CameraClearFlags::SolidColor;
        // Clearing to zero alpha leaves the picture transparent wherever the layer draws nothing,
        // so the screen behind it stays visible.
        viewCamera->backgroundColor = engine::Color(0, 0, 0, 0);
        viewCamera->depth = 5;
        // Camera and image both start off. OverlayLayerView receives the two together with the
        // diaries to watch, so they cost no drawing while no diary is lifted.
        viewCamera->SetEnabled(false);
        Object* ui = engine::UIBuilder::OverlayCanvas("GalleryOverlayUI", overlayOrder);
        auto* shown = Stretch("View", ui->transform())->AddComponent<engine::RawImage>();
        shown->raycastTarget = false;
        shown->gameObject()->SetActive(false);
        auto* view = viewObject->AddComponent<OverlayLayerView>();
        view->source = camera;
        view->view = viewCamera;
        view->image = shown;
        view->layer = overlay;
        for (Object* d : out.diaryGroups) view->watched.emplace_back(d);
    }
    o->SetActive(true);
    return out;
}

}  // namespace content
