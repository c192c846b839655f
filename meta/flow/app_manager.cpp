// AppManager: creation, the first frame, the handlers of panels and the event bus, the camera
// poses and moves, the shop scene, the button sound, the development buttons and the per-frame
// page-button hold.
#include "meta/flow/app_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "foundation/util/math_util.h"
#include "framework/ads/ad_manager.h"
#include "framework/analytics/analytics.h"
#include "framework/app/app.h"
#include "framework/app/loader.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/level/level_datas.h"
#include "gameplay/level/pen_typed.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/inventory_helper.h"
#include "gameplay/progress/level_helper.h"
#include "gameplay/progress/user_data_util.h"
#include "screens/shop/new_skin_v2.h"
#include "screens/shop/skin_shop_v2.h"
#include "screens/widgets/sound_effect.h"

namespace Script {

using Helper::ETCHelper;
using Helper::InventoryHelper;
using Helper::LevelHelper;

namespace {
// Opened additively over the game scene with its shop type; absent from builds without a shop.
constexpr const char* kShopScene = SkinShop_v2::SCENE_NAME;
}  // namespace

// Falls back as well when the controller's lobby is not a PanelLobby, since the cast then gives
// null. The result can still be null, so callers have to test it.
PanelLobby* AppManager::Lobby() const {
    if (gameManager)
        if (auto* lobby = dynamic_cast<PanelLobby*>(gameManager->panelLobby.get())) return lobby;
    return panelLobby.get();
}

void AppManager::SetGallery(float alpha, bool interactable) {
    if (!gallery) return;
    gallery->SetAlpha(alpha);
    gallery->SetInteractable(interactable);
}

void AppManager::ShowOptionButton(bool show) {
    if (btnPopUpOption) btnPopUpOption->SetActive(show);
}

// The chapter has to be settled first, because the level is looked up inside it.
void AppManager::RecomputeTarget() {
    targetChapter = LevelHelper::CalculateCurrentTargetChapter();
    targetLevel = LevelHelper::CalculateChapterTargetLevel(targetChapter);
}

// Chapters above 10000, such as the bonus chapter 10001, answer false before any lookup. A missing
// chapter or level also counts as not special.
bool AppManager::IsSpecialTarget() const {
    if (!gameSettings || targetChapter > 10000) return false;
    auto chapter = gameSettings->GetChapterSettings(targetChapter);
    auto level = chapter ? chapter->GetLevelSettings(targetLevel) : nullptr;
    return level && level->IsSpecial();
}

/* CREATION */

void AppManager::Awake() {
    currentState = State::Awake;
    Orbisk::Core::App::SetResolution(Orbisk::Core::App::ResolutionType::_900);
    if (panelResult) panelResult->ActiveGroup(false);
    if (panelFade) panelFade->ForceFadeIn();

    GlobalEvent::Initialize();
    Orbisk::Core::User::Init();
    Cache::AppCache::LoadFromFile();
    PurchaseManager::Init();

    ETCHelper::UpdatePlayFlow();
    ETCHelper::UpdateDrawingFlow();
    ETCHelper::UpdateDrawingPathFlow();
    ETCHelper::UpdateReviewPopUpInfo();
    ETCHelper::UpdatePauseAdsFlow();
    ETCHelper::UpdateMagicPenShowNumOfStokes();
    ETCHelper::RefreshBonusLevelCoolTime();
    ETCHelper::UpdateAttendanceCost();
    ETCHelper::InitUserDailyDay();
    ETCHelper::UpdateThemeInfo();
    if (gameSettings) {
        // UpdateFlow runs before the build so that the level data are taken from the settings as
        // that call leaves them.
        gameSettings->UpdateFlow();
        LevelDatas::BuildDataFrom(gameSettings.get());
    }

    Orbisk::Core::App::SetLanguage(Orbisk::Core::DeviceSystemLanguage());
    AddListeners();
    if (coinHud && hudCenterPivot)
        coinHud->SetSpreadCenter_WorldPosition_WithoutZ(hudCenterPivot->position());
}

// Starts by removing what was added before, so a repeated call does not leave a panel button
// calling its handler twice. Panels that the scene leaves unset are skipped.
void AppManager::AddListeners() {
    RemoveListeners();
    engine::Ref<AppManager> self = this;
    // Binds a button event to a member function. The lambda holds a Ref and tests it, so an event
    // that arrives after this object is gone does nothing.
    auto on = [this, self](engine::Component* owner, engine::UIEvent<>& ev, void (AppManager::*fn)()) {
        listeners_.On(owner, ev, [self, fn] {
            if (self) (self.get()->*fn)();
        });
    };

    // The controller and the gallery take their callbacks directly, not through listeners_, so
    // RemoveListeners does not detach them. The test of self inside each callback is what keeps a
    // late event from reaching a destroyed object.
    if (gameManager)
        gameManager->RegiestOnEvent([self](GameManager::EventType type) {
            if (self) self->OnGameManagerEvent(type);
        });
    if (gallery)
        gallery->RegiestOnEvent([self](int chapter, int level) {
            if (self) self->OnGalleryPhotoClick(chapter, level);
        });
    if (panelGallery) {
        panelGallery->Initialize();
        panelGallery->Hide(true);
        on(panelGallery.get(), panelGallery->OnClickLobby(), &AppManager::OnGalleryLobbyClick);
    }
    if (panelUnlockItem) {
        panelUnlockItem->Initialize();
        panelUnlockItem->Hide();
        on(panelUnlockItem.get(), panelUnlockItem->OnClickContinue(), &AppManager::OnUnlockItemContinueClick);
    }

    const bool dev = Orbisk::BuildTools::BuildSetting::IS_DEV();
    // Set in both directions, so the buttons' state in the authored scene does not matter: a
    // non-development build hides them and gives them no handler.
    for (engine::Button* b : {btnHiddenAllClear.get(), btnHiddenAllClearSpecial.get()})
        if (b) b->gameObject()->SetActive(dev);
    if (dev) {
        if (btnHiddenAllClear)
            on(btnHiddenAllClear.get(), btnHiddenAllClear->onClick, &AppManager::OnTouchHiddenAllClear);
        if (btnHiddenAllClearSpecial)
            on(btnHiddenAllClearSpecial.get(), btnHiddenAllClearSpecial->onClick,
               &AppManager::OnTouchHiddenAllClearSpecial);
    }

    if (panelResult) {
        on(panelResult.get(), panelResult->OnClickClaimAdsCoin(), &AppManager::OnClickClaimAdsCoin);
        on(panelResult.get(), panelResult->OnClickGetCoin(), &AppManager::OnClickGetCoin);
    }
    if (panelSpecialLevelPopUp) {
        on(panelSpecialLevelPopUp.get(), panelSpecialLevelPopUp->OnClickStartSpecialLevel(),
           &AppManager::OnClickStartSpecialLevel);
        on(panelSpecialLevelPopUp.get(), panelSpecialLevelPopUp->OnClickNoThanks(),
           &AppManager::OnClickNoThanks);
    }
    if (gallery) {
        on(gallery.get(), gallery->OnClickLeftDragBtn(), &AppManager::OnClickLeftDragBtn);
        on(gallery.get(), gallery->OnClickRightDragBtn(), &AppManager::OnClickRightDragBtn);
    }
    AddMetaListeners();
}

// Can be called repeatedly: each bus handler is unregistered only if it was set, and both are
// emptied at the end. CoroutineFirstFrame creates them, so when Awake comes through here they are
// still empty.
void AppManager::RemoveListeners() {
    listeners_.RemoveAll();
    // The bus may not exist at teardown, so Unregist is reached only while there is an instance.
    if (GlobalEvent::instance) {
        if (frameHandler_) GlobalEvent::Unregist(GlobalEventType::EQUIP_THEME_FRAME, frameHandler_);
        if (closeShopHandler_) GlobalEvent::Unregist(GlobalEventType::CLOSE_SKIN_SHOP, closeShopHandler_);
    }
    frameHandler_ = closeShopHandler_ = GlobalEventHandler();
}

void AppManager::OnDestroy() {
    RemoveListeners();
}

/* FIRST FRAME */

void AppManager::Start() {
    StartRoutine(CoroutineFirstFrame());
}

// Startup that has to wait for the loading screen. It polls the loader once per frame, prepares
// themes, frame and target, lets the gallery build itself, and only then enables input and hands
// over to CoroutineAppFlow. Input enabled earlier could reach a gallery that is not built yet.
engine::Routine AppManager::CoroutineFirstFrame() {
    while (!Orbisk::Core::Loader::IsDone()) co_yield nullptr;
    currentState = State::Initialize;
    co_yield nullptr;

    if (ETCHelper::IsPauseAds()) Orbisk::Ads::AdManager::SetEnablePauseAd(true);
    ETCHelper::UpdateThemeAdsCoin();
    if (themeManager) themeManager->InitThemeInfos();
    if (gallery) gallery->InitGallerySpecialParticle();
    UserDataUtil::InitStarterPack();

    // Forced, because spritePhotoFram starts as null: with no frame equipped the new sprite is
    // null too, and the unforced path would see no change and never pass it to the result panel
    // and the gallery.
    ApplyPhotoFrame(true);
    engine::Ref<AppManager> self = this;
    frameHandler_ = GlobalEventHandler([self](IGlobalEventData* d) {
        if (self) self->RefreshPhotoFrame(d);
    });
    closeShopHandler_ = GlobalEventHandler([self](IGlobalEventData* d) {
        if (self) self->CloseSkinShop(d);
    });
    GlobalEvent::Regist(GlobalEventType::EQUIP_THEME_FRAME, frameHandler_);
    GlobalEvent::Regist(GlobalEventType::CLOSE_SKIN_SHOP, closeShopHandler_);

    RecomputeTarget();
    // A player whose next level is still the very first gets the pens its manual drawing needs,
    // and the guide flag stays as it was. Everyone else, or a scene without settings, has the
    // guide switched off.
    if (targetChapter == 1 && targetLevel == 1 && gameSettings) {
        auto chapter = gameSettings->GetChapterSettings(1);
        auto level = chapter ? chapter->GetLevelSettings(1) : nullptr;
        if (auto pens = level ? level->GetFirstMenualUsedPenList() : std::nullopt)
            for (const ObjectTemplate& pen : *pens) {
                // An empty template, or one whose pen type is not recognised, gives Unknown and
                // unlocks nothing.
                const DrawingPenType type = pen ? PenTypeOf(pen.Peek()) : DrawingPenType::Unknown;
                if (type != DrawingPenType::Unknown) InventoryHelper::AddUnlockPen(type, true);
            }
    } else {
        GameManager::FIRST_DRAWING_GUIDE = false;
    }

    // Chapters count from 1 while this argument counts from 0, so target chapter 1 is passed as 0.
    if (gallery && gameManager)
        co_yield gallery->CoroutineInitialize(gameManager->CanvasWidth(), gameSettings.get(),
                                              targetChapter - 1);
    // The gallery may take several frames, and this object can be destroyed meanwhile. No member
    // may be touched after the yield until self has been tested.
    if (!self) co_return;
    if (gallery) gallery->RefreshSpecialLevelPhoto();
    if (gameManager) gameManager->SetIsInteractable(true);
    StartRoutine(CoroutineAppFlow());
}

/* HANDLERS */

void AppManager::OnGameManagerEvent(GameManager::EventType type) {
    switch (type) {
        case GameManager::EventType::ToThemeShop:
            ToThemeShop();
            break;
        case GameManager::EventType::ToPenShop:
            ToPenShop();
            break;
        case GameManager::EventType::FinishDrawing_LastPerfect:
            // The time and the flag are stored before the camera starts moving. The move takes
            // half the usual length: 0.25 seconds with the default camLerpLength of 0.5.
            callLastDrawingPerfectAt = static_cast<float>(engine::Time::time());
            callLastDrawingPerfect = true;
            StartRoutine(CoroutineLerpCam(CamPivotType::PlayEnd, camLerpLength * 0.5f));
            break;
        default:
            break;
    }
}

void AppManager::OnGalleryPhotoClick(int chapter, int level) {
    // Chapter and level count from 1, so zero or less is no photo. The state test also drops a
    // second tap, because the first one has already moved the state to ToLobby.
    if (level <= 0 || chapter <= 0 || currentState != State::Gallery) return;
    targetChapter = chapter;
    targetLevel = level;
    currentState = State::ToLobby;
    if (gallery) gallery->SetInteractable(false);
}

void AppManager::OnGalleryLobbyClick() {
    PlaySound("Sound/velotrace_btn");
    // The sound has already played, so a refused tap is still heard. Unlike a photo tap, this
    // keeps the current target and just needs it to be valid.
    if (currentState != State::Gallery || targetChapter <= 0 || targetLevel <= 0) return;
    currentState = State::ToLobby;
    if (gallery) gallery->SetInteractable(false);
}

void AppManager::ApplyPhotoFrame(bool always) {
    const Orbisk::Statics::Skin* frame = InventoryHelper::GetEquippedFrame();
    std::shared_ptr<engine::Sprite> sprite =
        frame ? SkinResourceManager::Instance().GetFrameSprite(frame) : nullptr;
    // Compared by pointer, not by image content. A null sprite is a valid value here and is passed
    // on when the player goes from a frame to none.
    if (!always && sprite == spritePhotoFram) return;
    spritePhotoFram = sprite;
    if (panelResult) panelResult->SetPhotoFrame(sprite);
    if (gallery) gallery->SetPhotoFrame(sprite);
}

void AppManager::RefreshPhotoFrame(IGlobalEventData*) {
    ApplyPhotoFrame(false);
}

void AppManager::ToThemeShop() {
    // Tested before anything changes, so a build without the shop keeps its input enabled and its
    // banner visible.
    if (!engine::SceneManager::IsRegistered(kShopScene)) {
        engine::Log::Warning("[AppManager - ToThemeShop] the shop scene is not in this build");
        return;
    }
    // Input stays off and the banner hidden while the shop is open; CloseSkinShop reverses both.
    if (gameManager) gameManager->SetIsInteractable(false);
    Orbisk::Ads::AdManager::HideBanner();
    Orbisk::Core::Analytics::LogFirebase("visit_shop_theme");
    // StartParam is static and outlives the scene load, so it is filled in before LoadScene for
    // the shop to find. Loading additively keeps the game scene alive underneath.
    SkinShop_v2::StartParam::ShopType = Orbisk::Statics::EShopType::THEME;
    SkinShop_v2::StartParam::PresentNewSkin = NewSkin_v2::CoroutineOpen;
    engine::SceneManager::LoadScene(kShopScene, engine::LoadSceneMode::Additive);
}

// Same steps as ToThemeShop, with the pen shop type and its own analytics event. A change to the
// opening sequence belongs in both, since CloseSkinShop serves either one.
void AppManager::ToPenShop() {
    if (!engine::SceneManager::IsRegistered(kShopScene)) {
        engine::Log::Warning("[AppManager - ToPenShop] the shop scene is not in this build");
        return;
    }
    if (gameManager) gameManager->SetIsInteractable(false);
    Orbisk::Ads::AdManager::HideBanner();
    Orbisk::Core::Analytics::LogFirebase("visit_shop_pen");
    SkinShop_v2::StartParam::ShopType = Orbisk::Statics::EShopType::PEN;
    SkinShop_v2::StartParam::PresentNewSkin = NewSkin_v2::CoroutineOpen;
    engine::SceneManager::LoadScene(kShopScene, engine::LoadSceneMode::Additive);
}

// Runs when CLOSE_SKIN_SHOP is sent on the event bus. The banner is loaded again before it is
// shown, and the shop scene is unloaded last.
void AppManager::CloseSkinShop(IGlobalEventData*) {
    if (gameManager) gameManager->SetIsInteractable(true);
    Orbisk::Ads::AdManager::LoadBanner(Orbisk::Ads::BannerPosiiton::BOTTOM);
    Orbisk::Ads::AdManager::ShowBanner();
    if (engine::SceneManager::IsRegistered(kShopScene)) engine::SceneManager::UnloadScene(kShopScene);
}

void AppManager::PlaySound(const std::string& clipName) {
    PlaySoundEffect(audioSource.get(), clipName);
}

// A press turns one page at once, clears any earlier hold and restarts the timer. Update reports a
// hold once the timer passes half a second.
void AppManager::OnClickLeftDragBtn() {
    if (!gallery) return;
    gallery->ChangeGallery(false);
    gallery->DragButtonHold(false);
    timer = 0;
    startTimer = true;
}

void AppManager::OnClickRightDragBtn() {
    if (!gallery) return;
    gallery->ChangeGallery(true);
    gallery->DragButtonHold(false);
    timer = 0;
    startTimer = true;
}

void AppManager::OnTouchHiddenAllClear() {
    HiddenAllClearTap(false);
}

void AppManager::OnTouchHiddenAllClearSpecial() {
    HiddenAllClearTap(true);
}

// Acts on the third tap when each tap follows the previous one by at most a second. Taps at 5.0,
// 5.8 and 6.7 count 1, 2, 3; a tap at 7.9 after one at 6.7 starts again at 1. Both buttons share
// the counter, so the button tapped last decides what is cleared.
void AppManager::HiddenAllClearTap(bool special) {
    const float now = static_cast<float>(engine::Time::time());
    if (now - lastTouchedAllClear > 1) {
        allClearTouchPoint = 1;
        lastTouchedAllClear = now;
        return;
    }
    allClearTouchPoint += 1;
    lastTouchedAllClear = now;
    if (allClearTouchPoint < 3 || !gameSettings) return;
    if (special) {
        // The special variant clears levels 1 to 7 of the current target chapter; the other one
        // clears every level of every chapter.
        for (int level = 1; level <= 7; ++level) LevelHelper::AddClear(targetChapter, level, 0, false);
    } else {
        for (int chapter = 1; chapter <= LevelHelper::ChapterCount(); ++chapter)
            for (int level = 1; level <= LevelHelper::GetLevelCount(chapter); ++level)
                LevelHelper::AddClear(chapter, level, 0, false);
    }
    // Saved once after the loops, and before Quit, so the new clears are on file when the
    // application ends.
    LevelHelper::SaveFile_ClearData();
    engine::Application::Quit();
}

/* PER FRAME */

void AppManager::Update() {
    if (startTimer) {
        timer += static_cast<float>(engine::Time::deltaTime());
        // Switching startTimer off makes the hold fire once per press rather than on every later
        // frame.
        if (timer > 0.5f) {
            if (gallery) gallery->DragButtonHold(true);
            startTimer = false;
        }
    }
    UpdateBonusLevel();
}

/* CAMERA */

float AppManager::AspectBlend(float aspect) {
    // Not limited to 0..1 here; CalculateCamPivot clamps it. An aspect of 0.445 lies halfway and
    // gives 0.5.
    return static_cast<float>(Orbisk::Util::MathUtil::Calc_Percent_Between_A_and_B(0.4615, 0.4285, aspect));
}

AppManager::CamPose AppManager::CalculateCamPivot(CamPivotType type) const {
    // A screen height of zero would divide by zero. The stand-by aspect of 1 is far wider than
    // 0.4615, so the clamp turns it into 0 and the Min pose is used.
    const float aspect = engine::Screen::height() > 0 ? static_cast<float>(engine::Screen::width()) /
                                                            static_cast<float>(engine::Screen::height())
                                                      : 1.0f;
    const float t = std::clamp(AspectBlend(aspect), 0.0f, 1.0f);
    const engine::Ref<engine::Transform>* pair = nullptr;
    // Rows are indexed by the value of CamPivotType, so their order has to follow the enum:
    // PlayEnd is 4 and ThemeOpen is 5, whatever the order of the fields in the header.
    const engine::Ref<engine::Transform>* pairs[][2] = {
        {&camRoot_Gallery_Min, &camRoot_Gallery_Max},
        {&camRoot_Lobby_Min, &camRoot_Lobby_Max},
        {&camRoot_Lobby_Theme_Min, &camRoot_Lobby_Theme_Max},
        {&camRoot_PlayGame_Min, &camRoot_PlayGame_Max},
        {&camRoot_PlayEnd_Min, &camRoot_PlayEnd_Max},
        {&camRoot_ThemeOpen_Min, &camRoot_ThemeOpen_Max},
    };
    const int index = static_cast<int>(type);
    // ThemeEnd is 6 and has no row, so it yields the origin with no rotation. A pivot missing from
    // the scene gives the same pose below.
    if (index < 0 || index > 5) return {engine::Vector3::zero(), engine::Quaternion::identity()};
    pair = pairs[index][0];
    const engine::Transform* min = pair->get();
    const engine::Transform* max = pairs[index][1]->get();
    if (!min || !max) return {engine::Vector3::zero(), engine::Quaternion::identity()};
    const engine::Vector3 a = min->position(), b = max->position();
    return {a + (b - a) * t, engine::Quaternion::Lerp(min->rotation(), max->rotation(), t)};
}

void AppManager::SetCamStateImmediate(CamPivotType type) {
    if (!mainCamTransform) return;
    const CamPose pose = CalculateCamPivot(type);
    mainCamTransform->SetPosition(pose.position);
    mainCamTransform->SetRotation(pose.rotation);
}

// Moves the camera from where it stands to the pose of the given pivot. The start, the end and
// both curves are copied before the first yield, so the loop never reads this object again; a
// screen size that changes midway does not alter the target.
engine::Routine AppManager::CoroutineLerpCam(CamPivotType type, float length) {
    engine::Ref<engine::Transform> cam = mainCamTransform;
    if (!cam) co_return;
    const engine::Vector3 startPos = cam->position();
    const engine::Quaternion startRot = cam->rotation();
    const CamPose end = CalculateCamPivot(type);
    const engine::Curve moveCurve = camMoveCurve, rotateCurve = camRotateCurve;
    float elapsed = 0;
    // A length of zero or less skips the loop and jumps straight to the end pose, which also keeps
    // the division by length valid.
    while (elapsed < length) {
        // Yielding first means that the first step uses the next frame's delta, and that the
        // camera is tested again after each wait.
        co_yield nullptr;
        if (!cam) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float u = elapsed / length;
        // Keeps a curve that leaves 0..1 from carrying the camera past either end. Position and
        // rotation each follow their own curve.
        const float m = std::clamp(moveCurve.Evaluate(u), 0.0f, 1.0f);
        const float r = std::clamp(rotateCurve.Evaluate(u), 0.0f, 1.0f);
        cam->SetPosition(startPos + (end.position - startPos) * m);
        cam->SetRotation(engine::Quaternion::Lerp(startRot, end.rotation, r));
    }
    // The last frame can overshoot, for example 0.51 elapsed of 0.5, and a curve need not end at
    // 1, so the exact end pose is written once more.
    cam->SetPosition(end.position);
    cam->SetRotation(end.rotation);
}

}  // namespace Script
