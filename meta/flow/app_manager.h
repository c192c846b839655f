#pragma once
// `AppManager`: the director of the game scene. It wires the panels, the level controller and
// the gallery to its handlers and, once the loading screen is done, runs `CoroutineAppFlow`, the
// routine of the whole session: gallery, level start, play, result and coins, level finish and
// unlocks, and back to the gallery or straight into the next level. It owns the main camera's
// poses, opens and closes the shop scene and plays the button sound.
//
// One class over several files: app_manager.cpp (creation, first frame, handlers, camera, shop,
// per frame), app_manager_flow.cpp (the session loop, gallery, play, back to the gallery),
// app_manager_lobby.cpp (level start, lobby, new pens, guided first level, special entry),
// app_manager_result.cpp (result, coins, the clear and its capture), app_manager_finish.cpp
// (level finish, chapter unlock, special-level popup), app_manager_shadow.cpp (shadow rewards)
// and app_manager_bonus.cpp (the bonus level and the room-theme preview).
// Main thread only.
#include <memory>
#include <string>

#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/listener_set.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/capture_cam.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/global_event.h"
#include "meta/gallery/i_gallery.h"
#include "meta/themes/theme_manager.h"
#include "screens/panels/bonus_level.h"
#include "screens/panels/panel_fade.h"
#include "screens/panels/panel_gallery.h"
#include "screens/panels/panel_lobby.h"
#include "screens/panels/panel_result.h"
#include "screens/panels/panel_special_level_pop_up.h"
#include "screens/panels/panel_theme_preview.h"
#include "screens/panels/panel_unlock_item.h"
#include "screens/widgets/coin_hud.h"

namespace Script {

class AppManager : public Orbisk::Util::BehaviourBase {
  public:
    enum class State : int {
        Awake = 0,
        Initialize = 1,
        Gallery = 2,
        ToLobby = 3,
        UnlockPen = 4,
        Lobby = 5,
        ReadyToDraw = 6,
        GamePlay = 7,
        Result = 8,
        Result_ObtainCoin = 9,
        GameFinish = 10,
        ToGallery = 11,
        ThemeOpen = 12,  // never set
        Exit = 13,       // never set
    };
    enum class CamPivotType : int {
        Gallery = 0,
        Lobby = 1,
        Lobby_Theme = 2,
        PlayGame = 3,
        PlayEnd = 4,
        ThemeOpen = 5,
        ThemeEnd = 6
    };
    struct CamPose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    static constexpr int BONUS_CHAPTER_CONDITION = 10001;
    static constexpr int BONUS_COIN = 300;  // what every bonus level pays
    using AD_Placement = GameManager::AD_Placement;
    // Waits of the session, in seconds of game time.
    static constexpr double wfs_GalleryScaleUp = 0.5, wfs_LoadGame = 0.15, wfs_GalleryUnlock = 1.25,
                            wfs_PhotoUnlock = 0.925, wfs_UnlockPen_Wait = 0.75, wfs_UnlockPen_Preview = 0.825;

    /* SCENE REFERENCES (set by the scene builder) */
    std::shared_ptr<GameSettings> gameSettings;
    engine::Ref<GameManager> gameManager;
    engine::Ref<IGallery> gallery;  // none: the gallery steps are skipped
    engine::Ref<PanelGallery> panelGallery;
    engine::Ref<PanelLobby> panelLobby;
    engine::Ref<PanelResult> panelResult;
    engine::Ref<CaptureCam> captureCam;
    engine::Ref<PanelUnlockItem> panelUnlockItem;
    engine::Ref<CoinHud> coinHud;
    engine::Ref<engine::RectTransform> hudCenterPivot;  // where coins fly from
    engine::Ref<PanelFade> panelFade;
    engine::Ref<engine::Object> completeFX;
    engine::Ref<engine::Button> btnHiddenAllClear, btnHiddenAllClearSpecial;  // development builds
    engine::Ref<engine::Object> panelBonusLevel;
    engine::Ref<PanelSpecialLevelPopUp> panelSpecialLevelPopUp;
    engine::Ref<engine::Object> btnPopUpOption;  // the options button
    engine::Ref<BonusLevel> bonusLevel;
    engine::Ref<engine::Button> bonusFinishButton;
    engine::Ref<MagicPen> magicPen;
    engine::Ref<engine::Object> popUpOption;  // the options popup
    engine::Ref<PanelThemePreview> panelThemePreview;
    engine::Ref<ThemeManager> themeManager;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Object> diaryGroup_1, diaryGroup_2, diaryGroup_3;

    /* COINS */
    int minClearCoin = 10;
    int maxClearCoin = 150;
    engine::Curve coinCurve;  // stars / 3 -> share of the coins between min and max

    /* CAMERA */
    engine::Ref<engine::Transform> mainCamTransform;
    engine::Ref<engine::Transform> camRoot_Gallery_Min, camRoot_Gallery_Max;
    engine::Ref<engine::Transform> camRoot_Lobby_Min, camRoot_Lobby_Max;
    engine::Ref<engine::Transform> camRoot_Lobby_Theme_Min, camRoot_Lobby_Theme_Max;
    engine::Ref<engine::Transform> camRoot_PlayGame_Min, camRoot_PlayGame_Max;
    engine::Ref<engine::Transform> camRoot_ThemeOpen_Min, camRoot_ThemeOpen_Max;
    engine::Ref<engine::Transform> camRoot_PlayEnd_Min, camRoot_PlayEnd_Max;
    engine::Curve camMoveCurve, camRotateCurve;
    float camLerpLength = 0.5f;  // seconds

    /* SESSION STATE */
    State currentState = State::Awake;
    int targetChapter = 0, targetLevel = 0;
    bool isPass = false;           // the next start skips the lobby's pen choice
    bool autoPassGallery = false;  // the next round goes straight to the level
    bool isFirst = false;          // no level shown since the scene started
    bool isFirstClearStage = false;
    int obtainCoin = 0;
    float prevNextUnlockFill = 0;
    float callLastDrawingPerfectAt = 0;
    bool callLastDrawingPerfect = false;
    const Orbisk::Statics::Skin* shadowRewardTarget = nullptr;
    std::shared_ptr<engine::Sprite> spritePhotoFram;
    float timer = 0;  // gallery page buttons
    bool startTimer = false;
    int allClearTouchPoint = 0;
    float lastTouchedAllClear = 0;
    // One round of the session loop: the special-level ad was refused / is being waited for.
    struct Round {
        bool checkAds = false;
        bool isWait = false;
    };
    std::shared_ptr<Round> round;

    /* HANDLERS (panels reach them through the listeners added at creation) */
    void OnGameManagerEvent(GameManager::EventType type);
    void OnGalleryPhotoClick(int chapter, int level);
    void OnGalleryLobbyClick();
    void RefreshPhotoFrame(IGlobalEventData* data);
    void ToThemeShop();
    void ToPenShop();
    void CloseSkinShop(IGlobalEventData* data);
    void OnUnlockItemContinueClick();
    void OnClickGetCoin();
    void OnClickClaimAdsCoin();
    void OnClickStartSpecialLevel();
    void OnClickNoThanks();
    void OnClickLeftDragBtn();
    void OnClickRightDragBtn();
    void OnTouchHiddenAllClear();
    void OnTouchHiddenAllClearSpecial();
    void PlaySound(const std::string& clipName);

    /* CAMERA */
    void SetCamStateImmediate(CamPivotType type);
    CamPose CalculateCamPivot(CamPivotType type) const;
    engine::Routine CoroutineLerpCam(CamPivotType type, float length);
    // 0 at aspect 0.4615 and wider, 1 at 0.4285 and taller.
    static float AspectBlend(float aspect);

    /* SESSION LOOP */
    engine::Routine CoroutineFirstFrame();
    engine::Routine CoroutineAppFlow();
    engine::Routine CoroutineStateGallery();
    engine::Routine CoroutineGamePlay();
    engine::Routine CoroutineToGallery();

    /* LEVEL START */
    engine::Routine CoroutineReadyGame(bool pass);
    engine::Routine CoroutineStateToLobby(GameManager::State lobbyState);
    engine::Routine CoroutineLobby(GameManager::State lobbyState);
    engine::Routine CoroutineReadyToDraw();
    engine::Routine CoroutineCheckShowUnlockPen(int chapter, int level, bool removeNew);
    engine::Routine CoroutineFirstGuide();
    // The rewarded ad before a special level; clears the round's wait when it reports.
    void StartSpecialLevelEntry(std::shared_ptr<Round> r);

    /* RESULT AND COINS */
    engine::Routine CoroutineStateResult();
    engine::Routine CoroutineObtainCoin();
    // Stores the clear and, only when it was stored, writes the capture image.
    void SaveLevelData(std::shared_ptr<engine::Texture> capture);
    // The coins of a result with `stars`, from the coin curve.
    int CalculateClearCoin(double stars) const;

    /* SHADOW REWARDS, FINISH AND UNLOCKS */
    void TryFindShadowReward();
    engine::Routine CoroutineTryShowShadowReward();
    engine::Routine CoroutineGameFinish();
    engine::Routine CoroutineUnlockChapter(int chapter, std::function<void(bool)> onUnlockable);
    engine::Routine CoRoutineSpeicalLevelPopUp();

    /* BONUS LEVEL (app_manager_bonus.cpp) */
    // The widget's play button: a free play or one behind a rewarded ad, while plays are left.
    void OnClickBonusLevel();
    // The next bonus level of the rotation becomes the target; the play count goes up.
    void ChooseBonusLevel();
    engine::Routine CoroutineStateBonusResult();
    void OnClickBonusFinish();
    // The loop's round end for the bonus chapter: result, 300 coins, back to the gallery.
    engine::Routine CoroutineBonusRound();
    // Per frame: the bonus widget and its cool-down.
    void UpdateBonusLevel();

    /* ROOM THEME PREVIEW (app_manager_bonus.cpp) */
    void OnClickThemePreviewOpen();
    void OnClickThemePreviewReturn();

    /* ENGINE STEPS */
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Listener;
    // The lobby panel of the level controller (the director's own when it has none).
    PanelLobby* Lobby() const;
    void SetGallery(float alpha, bool interactable);
    void ApplyPhotoFrame(bool always);
    void RecomputeTarget();
    bool IsSpecialTarget() const;
    bool IsRegularChapter() const { return targetChapter < BONUS_CHAPTER_CONDITION; }
    void ShowOptionButton(bool show);
    void HiddenAllClearTap(bool special);
    void AddListeners();
    void AddMetaListeners();
    void RemoveListeners();

    engine::ListenerSet listeners_;
    bool levelStartFailed_ = false;  // the level could not be built; the round ends
    GlobalEventHandler frameHandler_, closeShopHandler_;
};

}  // namespace Script
