/*
 * Builds a complete gallery in code, without scene or prefab assets, and gives tests the means to
 * drive and inspect it. MakeSettings comes first, because Build takes the settings and the number
 * of photos from it; Build then wires canvas, pages and controls, and Init runs the gallery's own
 * initialisation. Clears are stored through the level helper, with a capture image on disk if
 * asked. The three pages are kept in views and looked up by where they stand, while photo taps are
 * collected in taps.
 */
#include "gallery_fixture.h"

#include "engine/anim/animator_controller.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/level_helper.h"
#include "meta/gallery/config.h"

namespace gallery_test {

using engine::Object;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The cast is unchecked, so it may be used only on objects created with a RectTransform, as
// SizedNode does; a plain Object::Create node does not qualify.
RectTransform* R(Object* o) {
    return static_cast<RectTransform*>(o->transform());
}

Object* SizedNode(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos = {}) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    R(o)->SetSizeDelta(size);
    R(o)->SetAnchoredPosition(pos);
    return o;
}

std::shared_ptr<engine::Sprite> Dot(engine::Color c) {
    auto tex = std::make_shared<engine::Texture>(4, 4);
    tex->Fill(engine::Color32::FromColor(c));
    return engine::Sprite::Create(tex);
}

// One state per trigger, named after it, entered from any state; "Idle" until the first trigger.
std::shared_ptr<engine::AnimatorController> Controller(std::vector<std::string> triggers, bool withIsB) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const auto& t : triggers) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
    // No transition reads this parameter, so it can be set without changing the state.
    if (withIsB) c->AddParameter("IsB", engine::AnimatorParameterType::Bool);
    c->AddState("Idle");
    for (const auto& t : triggers) {
        c->AddState(t);
        // State and trigger share a name, so the current state tells which trigger was taken last;
        // Look depends on this.
        c->AddAnyStateTransition(t, {{engine::AnimatorConditionMode::If, t}});
    }
    return c;
}

// One curve drives both x and y, so a photo keeps its proportions and its scale shows how far a
// clip has come.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name, engine::Curve curve) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetCurve("", engine::AnimProperty::LocalScaleX, curve);
    clip->SetCurve("", engine::AnimProperty::LocalScaleY, curve);
    return clip;
}

// Adds its own UIGroup to the object and fades that, so children fade along with it. The linear
// curve puts the alpha halfway between start and finish after 0.15 of the 0.3 seconds.
Script::Anim::AnimAlphaFade* Fade(Object* o, float start, float finish) {
    auto* fade = o->AddComponent<Script::Anim::AnimAlphaFade>();
    fade->canvasGroup = o->AddComponent<engine::UIGroup>();
    fade->startAlpha = start;
    fade->finishAlpha = finish;
    fade->timeLength = 0.3f;
    fade->curve = engine::Curve::Linear(0, 0, 1, 1);
    return fade;
}

Script::GalleryPhoto* BuildPhoto(engine::Transform* parent, int index) {
    const Vector2 size{150, 180};
    // Photos fill rows of three from the top left. Index 4 is column 1, row 1, so x = -170 + 170 =
    // 0 and y = 250 - 210 = 40.
    Object* o = SizedNode(
        "Photo_" + std::to_string(index), parent, size,
        {-170.0f + 170.0f * static_cast<float>(index % 3), 250.0f - 210.0f * static_cast<float>(index / 3)});
    auto* photo = o->AddComponent<Script::GalleryPhoto>();
    photo->rectTransform = R(o);
    o->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    photo->btn = o->AddComponent<engine::Button>();
    photo->anim = o->AddComponent<engine::ClipPlayer>();
    photo->anim->playAutomatically = false;
    // Show and hide hold a constant scale of 1 or 0 for 0.1 seconds, so their effect is there from
    // the first sample; only the scale-up clip passes through values in between, from 0 to 1 in
    // 0.2 seconds.
    photo->anim->AddClip(ScaleClip(Script::GalleryPhoto::CLIP_SHOW, engine::Curve::Constant(0, 0.1f, 1)));
    photo->anim->AddClip(ScaleClip(Script::GalleryPhoto::CLIP_HIDE, engine::Curve::Constant(0, 0.1f, 0)));
    photo->anim->AddClip(
        ScaleClip(Script::GalleryPhoto::CLIP_SCALE_UP, engine::Curve::Linear(0, 0, 0.2f, 1)));
    photo->captureFrame = SizedNode("Frame", o->transform(), size)->AddComponent<engine::Image>();
    Object* active = SizedNode("Active", o->transform(), size);
    photo->panelActive = active;
    photo->background = SizedNode("Background", active->transform(), size)->AddComponent<engine::Image>();
    Object* mask = SizedNode("Mask", active->transform(), {140, 170});
    mask->AddComponent<engine::RectMask2D>();
    photo->mask = mask;
    photo->capture = SizedNode("Capture", mask->transform(), {140, 170})->AddComponent<engine::RawImage>();
    // The horizontal fill lets a star be shown in part, which a count such as 2.5 needs.
    for (int s = 0; s < 3; ++s) {
        auto* star = SizedNode("Star_" + std::to_string(s), active->transform(), {30, 30})
                         ->AddComponent<engine::Image>();
        star->type = engine::Image::Type::Filled;
        star->fillMethod = engine::Image::FillMethod::Horizontal;
        photo->starFillList.push_back(star);
    }
    photo->backgroundSpriteList = {Dot(engine::Color::white()), Dot(engine::Color::black())};
    Object* overlay = SizedNode("Deactive", o->transform(), size);
    photo->deactiveAnim = overlay->AddComponent<engine::Animator>();
    photo->deactiveAnim->SetController(Controller({"Hide", "Lock", "LockFreeze", "Unlock", "Play"}, true));
    // Keeps the state while the overlay is switched off, so Look can still read the last one
    // instead of a restarted animator's.
    photo->deactiveAnim->keepStateOnDisable = true;
    photo->unlockFrameFX =
        SizedNode("UnlockFX", overlay->transform(), {10, 10})->AddComponent<engine::Particles>();
    return photo;
}

Script::GalleryPhotoGroup* BuildPage(engine::Transform* parent, int index, int photos) {
    Object* o = SizedNode("Page_" + std::to_string(index), parent, {GalleryTest::kPage, 960});
    // Anchor and pivot sit on the left edge, so a page's anchored x is the distance of its left
    // side from the left side of the contents. ViewOf relies on this when it expects page n at n x
    // kPage.
    R(o)->SetAnchors({0, 0.5f}, {0, 0.5f});
    R(o)->SetPivot({0, 0.5f});
    auto* page = o->AddComponent<Script::GalleryPhotoGroup>();
    page->rectTransform = R(o);
    Object* photosRoot = SizedNode("Photos", o->transform(), {GalleryTest::kPage, 960});
    page->photoContents = photosRoot->AddComponent<engine::UIGroup>();
    for (int i = 0; i < photos; ++i) page->photoList.push_back(BuildPhoto(photosRoot->transform(), i));
    page->shelf = SizedNode("Shelf", o->transform(), {400, 40}, {0, -200});
    Object* diary = SizedNode("Diary", o->transform(), {400, 500});
    page->diaryRoot = diary;
    // Diary and lock use the same controller and so accept the same three triggers, though each
    // has its own animator.
    auto diaryController = Controller({"Init", "Unlock", "Remove"}, false);
    page->diaryAnim = diary->AddComponent<engine::Animator>();
    page->diaryAnim->SetController(diaryController);
    Object* lock = SizedNode("Lock", diary->transform(), {80, 80});
    page->lockAnim = lock->AddComponent<engine::Animator>();
    page->lockAnim->SetController(diaryController);
    page->lockFX = lock->AddComponent<engine::Particles>();
    page->highLightAnim = Fade(SizedNode("Glow", diary->transform(), {400, 500}), 0, 1);
    Object* flyers = SizedNode("Flyers", o->transform(), {GalleryTest::kPage, 960});
    page->dummyContentsFade = Fade(flyers, 1, 0);
    // Entry i of dummyOriginList and of dummyList belong together: the small photo in the diary
    // and its full-size flyer. Both lists must stay as long as photoList. The small ones stand in
    // rows of five, so index 6 is at x = -60 + 30 = -30 and y = 40 - 30 = 10.
    for (int i = 0; i < photos; ++i) {
        Object* inside = SizedNode(
            "DiaryPhoto_" + std::to_string(i), diary->transform(), {150, 180},
            {-60.0f + 30.0f * static_cast<float>(i % 5), 40.0f - 30.0f * static_cast<float>(i / 5)});
        // At a quarter of the size, a photo of 150 x 180 takes up 37.5 x 45 in the diary.
        inside->transform()->SetLocalScale({0.25f, 0.25f, 1});
        page->dummyOriginList.push_back(R(inside));
        page->dummyList.push_back(
            R(SizedNode("Flyer_" + std::to_string(i), flyers->transform(), {150, 180})));
    }
    Object* notice = SizedNode("BtnNotice", o->transform(), {400, 500});
    notice->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    page->btnNotice = notice->AddComponent<engine::Button>();
    return page;
}

}  // namespace

void GalleryTest::SetUp() {
    ScreenWorld::SetUp();
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(
        R"([{"key":"key","en":"en"},{"key":"UI_TOAST_PLAY_MORE_LEVELS","en":"Clear {0} more levels"}])");
    LoadProfile();
}

void GalleryTest::MakeSettings(int chapters, int levels, int withSpecial) {
    levelsPerChapter = levels;
    // The fixture keeps the settings alive, since the level data and later the gallery are given a
    // raw pointer to them.
    settings = testing_support::MakeChapterSettings(chapters, levels, withSpecial);
    Script::LevelDatas::BuildDataFrom(settings.get());
}

void GalleryTest::SetFlow(int flow) {
    Script::Helper::ETCHelper::PlayFlow = flow;
}

void GalleryTest::Build(int photos) {
    // A negative count asks for one photo more than the regular levels, leaving a place for a
    // special level: chapters of 4 levels get 5 photos.
    if (photos < 0) photos = levelsPerChapter + 1;
    views.clear();
    Object* canvasObject = Object::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    Object::Create("EventSystem")->AddComponent<engine::EventSystem>();

    Object* root = SizedNode("Gallery", canvasObject->transform(), {kPage, 960});
    // Stays inactive until the end of Build, so the gallery does not go live while its references
    // are still empty.
    root->SetActive(false);
    gallery = root->AddComponent<Script::Gallery>();
    gallery->gameSettings = settings;
    gallery->rectTransform = R(root);
    gallery->group = root->AddComponent<engine::UIGroup>();
    root->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.01f));
    Object* content = SizedNode("Contents", root->transform(), {kPage, 960});
    // With the contents held at the left edge too, moving them to x = -kPage brings the page at x
    // = kPage into the window.
    R(content)->SetAnchors({0, 0.5f}, {0, 0.5f});
    R(content)->SetPivot({0, 0.5f});
    gallery->contents = R(content);
    gallery->scroll = root->AddComponent<engine::ScrollView>();
    gallery->scroll->content = R(content);
    gallery->scroll->vertical = false;
    // The contents are only one page wide, so a scroll clamped to their edges would have no room
    // to reach a neighbouring page.
    gallery->scroll->movementType = engine::ScrollView::MovementType::Unrestricted;
    gallery->evtTrigger = root->AddComponent<engine::EventTrigger>();
    // The pages are all created at x 0, on top of each other; ViewOf can tell them apart only once
    // the gallery has spread them out.
    for (int i = 0; i < 3; ++i) {
        views.push_back(BuildPage(content->transform(), i, photos));
        gallery->photoGroupList.push_back(views.back());
    }
    for (int i = 0; i < 3; ++i)
        gallery->naviList.push_back(SizedNode("Dot_" + std::to_string(i), root->transform(), {10, 10})
                                        ->AddComponent<engine::Image>());
    gallery->naviSprites = {Dot(engine::Color::white()), Dot(engine::Color::red())};
    gallery->pageInfo = SizedNode("PageInfo", root->transform(), {100, 40})->AddComponent<engine::Text>();
    gallery->chapterLabel =
        SizedNode("ChapterLabel", root->transform(), {300, 100})->AddComponent<engine::Text>();
    gallery->chapterLock = SizedNode("ChapterLock", root->transform(), {40, 40});
    gallery->chapterUnlockFx =
        SizedNode("UnlockFx", root->transform(), {10, 10})->AddComponent<engine::Particles>();
    gallery->leftSpecialParticle =
        SizedNode("LeftFx", root->transform(), {10, 10})->AddComponent<engine::Particles>();
    gallery->middleSpecialParticle =
        SizedNode("MiddleFx", root->transform(), {10, 10})->AddComponent<engine::Particles>();
    gallery->specialLevel = SizedNode("Special", root->transform(), {10, 10});
    gallery->photoSecialLevel_left = SizedNode("SpecialLeft", root->transform(), {10, 10});
    gallery->photoSecialLevel_right = SizedNode("SpecialRight", root->transform(), {10, 10});
    auto arrow = [&](const std::string& name, float x) {
        Object* o = SizedNode(name, root->transform(), {60, 60}, {x, 0});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    };
    gallery->leftDragBtn = arrow("BtnLeft", -240);
    gallery->rightDragBtn = arrow("BtnRight", 240);
    // These point at the diaries the pages already own, in the order of building and not of
    // chapters, so hiding one here also changes what PageOpen sees.
    gallery->diaryGroup_1 = views[0]->diaryRoot;
    gallery->diaryGroup_2 = views[1]->diaryRoot;
    gallery->diaryGroup_3 = views[2]->diaryRoot;
    // The callback captures the fixture, so it must not be called after the fixture is gone. Build
    // does not empty taps, so a second Build adds to the same list.
    gallery->RegiestOnEvent([this](int chapter, int level) { taps.emplace_back(chapter, level); });
    root->SetActive(true);
}

// A failed assertion here leaves only this helper, not the calling test, which goes on with a
// gallery that is not initialised.
void GalleryTest::Init(int chapterIndex) {
    ASSERT_TRUE(Run(gallery->CoroutineInitialize(100, settings.get(), chapterIndex)));
    Step();
}

// The capture is stored under the level key from the settings, so MakeSettings must have run.
// Without a capture only the clear is recorded, which gives a test a cleared level that has no
// picture of its own.
void GalleryTest::Clear(int chapter, int level, double stars, bool withCapture) {
    Script::Helper::LevelHelper::AddClear(chapter, level, stars, true);
    if (!withCapture) return;
    engine::Texture tex(Script::Config::CAPTURE_WIDTH, Script::Config::CAPTURE_HEIGHT);
    tex.Fill(engine::Color32(200, 30, 60, 255));
    const int key = settings->GetLevelKey(chapter, level);
    ASSERT_TRUE(engine::Files::WriteAtomic(Script::Config::GetLevelCapturePath(key), tex.EncodeToPNG()));
}

void GalleryTest::ClearFirst(int n) {
    testing_support::ClearFirstLevels(n, levelsPerChapter);
}

// The gallery hosts the routine, so Build must come first. False means the frame limit ran out;
// the routine is not stopped then and goes on with later steps.
bool GalleryTest::Run(engine::Routine r, int limit) {
    auto handle = gallery->StartRoutine(std::move(r));
    return StepUntil([&] { return !handle.IsRunning(); }, limit);
}

void GalleryTest::Play(std::shared_ptr<engine::ScriptedInput> input) {
    engine::Input::AddSource(input);
    // Scripts must fit into 600 frames, as a longer one is cut off without a failure. The extra
    // step lets the last input be handled before its source is removed.
    StepUntil([&] { return input->Finished(); }, 600);
    Step();
    engine::Input::RemoveSource(input);
}

// The comparison is exact, so a view still sliding between two places is not found and the result
// is null. The argument is a place in the row, not an index into views.
Script::GalleryPhotoGroup* GalleryTest::ViewOf(int page) const {
    for (auto* v : views)
        if (v->AnchoredPositionX() == kPage * static_cast<float>(page)) return v;
    return nullptr;
}

// Pages count from 0 but levels from 1, so level 1 is photoList[0]. A level outside the list, or a
// page that no view stands on, gives null.
Script::GalleryPhoto* GalleryTest::Photo(int page, int level) const {
    Script::GalleryPhotoGroup* v = ViewOf(page);
    if (!v || level < 1 || level > static_cast<int>(v->photoList.size())) return nullptr;
    return v->photoList[level - 1].get();
}

std::string GalleryTest::Look(int page, int level) const {
    Script::GalleryPhoto* p = Photo(page, level);
    return p ? p->deactiveAnim->GetCurrentStateInfo().name : "";
}

// Looks on the page the gallery is currently aimed at and drops the depth. A missing photo gives a
// default point, so a test should be sure the photo exists before tapping there.
Vector2 GalleryTest::PhotoOnScreen(int level) const {
    Script::GalleryPhoto* p = Photo(gallery->targetChapterIndex, level);
    if (!p) return {};
    const engine::Vector3 w = p->WorldPosition();
    return {w.x, w.y};
}

// Open means the photos are fully opaque and the diary is switched off; a page halfway through its
// fade, at alpha 0.5, does not count, nor does one that no view shows.
bool GalleryTest::PageOpen(int page) const {
    Script::GalleryPhotoGroup* v = ViewOf(page);
    return v && v->photoContents->alpha == 1 && !v->diaryRoot->activeSelf();
}

}  // namespace gallery_test
