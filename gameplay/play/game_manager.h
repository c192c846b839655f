#pragma once
// `GameManager`: the level controller of the game scene. It builds a level from its settings,
// offers pens, stamps the pre-drawn edges, opens the notebook, waits in the lobby, runs the
// drawing of every player edge with its judging, undo and magic pen, and hands the finished
// level back to the director, which polls `currentState` and a few flags and hears `onEvent`.
//
// The implementation is split by concern: game_manager.cpp (life, level flow, notebook, lobby,
// listeners, music), game_manager_pens.cpp (pen choice, pen-change table, pre-drawing),
// game_manager_drawing.cpp (the per-edge loop, pen glide, edge routines), game_manager_judge.cpp
// (judging and stars) and game_manager_finish.cpp (undo, magic pen, finish, rewarded ads).
// Main thread only; every routine runs on this component.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/button.h"
#include "engine/ui/listener_set.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/ads/ad_codes.h"
#include "framework/analytics/analytics_string.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/drawing_space.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/level/judge_info.h"
#include "gameplay/level/level_settings.h"
#include "gameplay/level/map.h"
#include "gameplay/level/used_pen_setting_group.h"
#include "gameplay/play/encourage.h"
#include "gameplay/play/env_note.h"
#include "gameplay/play/level_views.h"
#include "gameplay/play/magic_pen.h"
#include "gameplay/play/pen_preview.h"
#include "gameplay/play/score_pool.h"
#include "gameplay/play/touch_area.h"

namespace Script {

class GameManager : public Orbisk::Util::BehaviourBase {
  public:
    enum class State : int {
        Initialize = 0,
        SelectPen = 1,
        ToGallery = 2,
        ReadyPen = 3,
        PreDrawing = 4,
        OpenNote = 5,
        Lobby = 6,
        Drawing = 7,
        Complete = 8,
        ResultAnim = 9,
        Finish = 10,
    };
    enum class EventType : int {
        ToThemeShop = 0,
        ToPenShop = 1,
        Capture = 2,  // never raised
        FinishDrawing_LastPerfect = 3,
    };
    using AD_Placement = Orbisk::Core::AnalyticsString::AD_Placement;
    using Edge = Script::Map::Edge;

    // Pen-change entry of the chosen pen group: from map edge `EdgeIndex` on, `Pen` is in hand.
    struct UsedPenEntry {
        int EdgeIndex = 0;
        engine::Ref<DefaultPen> Pen;
    };

    /* STATICS */
    // The guided first level (chapter 1, level 1) is on; true when the program starts.
    static inline bool FIRST_DRAWING_GUIDE = true;
    // Development builds: trace input instead of hold input.
    static inline bool USE_DRAWING_B = false;
    static constexpr const char* PEN_ANIM_REST = "Rest";
    static constexpr const char* PEN_ANIM_PICK = "Pick";
    static constexpr const char* PEN_ANIM_DRAWING = "Drawing";
    // The statics back to their launch values (tests).
    static void ResetForTests();

    GameManager();
    ENGINE_CLONEABLE(GameManager)
    void RemapReferences(const engine::CloneMap& map) override;

    /* SCENE REFERENCES (set by the scene builder) */
    std::shared_ptr<GameSettings> gameSettings;
    engine::Ref<engine::UIGroup> group;              // input of the whole game UI
    engine::Ref<engine::RectTransform> contents;     // play area; its parent receives the map copy
    engine::Ref<engine::Transform> environmentRoot;  // parent of the notebook copy
    engine::Ref<engine::Transform> drawingSpaceRoot;
    std::vector<engine::Ref<PenPreview>> penPreviewList;
    engine::Ref<PathDrawer> pathDrawer, pathDrawer_Next;
    engine::Ref<engine::Transform> panelUsedPen;  // parking parent of pens not in hand
    engine::Ref<engine::Animator> penAnim;        // triggers "Rest", "Pick"; flag "Drawing"
    engine::Ref<engine::RectTransform> penRoot;   // its world position is the drawing tip
    engine::Ref<engine::RectTransform> penContents;
    engine::Curve penMoveCurve;
    engine::Ref<engine::Transform> penPoint;  // where the chosen pen waits once the notebook opens
    engine::Curve penSelectXCurve, penSelectYCurve, penSelectZCurve;
    engine::Ref<engine::RectTransform> gameUICanvas;
    engine::Ref<TouchArea> touchArea;
    engine::Ref<engine::Button> btnUndo;
    engine::Ref<engine::ClipPlayer> undoAnim;
    engine::Ref<engine::Object> undoAd;
    engine::Ref<engine::Button> btnTapToFinish;
    engine::Ref<engine::Text> tapToFinish;
    engine::Ref<IPanelLobby> panelLobby;
    engine::Ref<IPanelGuide> panelGuide;
    engine::Ref<engine::Button> btnHiddenClear, btnHiddenUseDrawingB, btnHiddenCoinUp;
    engine::Ref<Encourage> encourage;
    engine::Ref<ScorePool> scorePool;
    engine::Ref<engine::Object> tag_Origin_Best, tag_Origin_New;
    engine::Ref<IGallerySpecialParticles> gallery;
    engine::Ref<MagicPen> magicPen;
    engine::Ref<IPanelFinishMagic> panelFinishMagic;
    engine::Ref<engine::AudioSource> audioSource;

    /* TUNABLES */
    float contentsMoveTimeLength = 0.35f;  // seconds
    float contentsMoveUnitDistance = 2;    // world units
    float penSelectAnimLength = 0.6f;      // seconds
    float openNoteWaitTimeFactor = 0.6f;
    float openNoteFinalWaitTime = 0.25f;  // seconds
    std::vector<std::string> _playList;

    /* PER-LEVEL STATE (the director reads and writes some of it directly) */
    std::shared_ptr<Script::LevelSettings> levelSettings;
    State currentState = State::Initialize;
    int _chapter = 0, _level = 0;
    engine::Ref<Script::Map> map;
    engine::Ref<EnvNote> envNote;
    engine::Ref<Script::DrawingSpace> drawingSpace;
    std::optional<std::vector<engine::Ref<DefaultPen>>> firstPenList;  // only during the pen step
    std::optional<std::vector<engine::Ref<engine::Object>>> tagList;
    std::optional<std::vector<UsedPenEntry>> usedPenList;
    engine::Ref<DefaultPen> selectedPen;
    int selectedFirstPenIndex = -1;
    int startPenIndex = -1;  // during the pen pick: the pen the lobby's start tap takes
    int usedPenIndex = 0;
    int targetEdgeIndex = 0;  // player-edge index; 999 once drawing is over
    int totalFailCount = 0;
    int perfectCombo = 0, perfectCount = 0, perfectMaxCount = 0;
    double starCount = 0;  // 0..3 in half steps
    std::vector<JudgeInfo> judgeInfoList;
    bool undo = false;
    bool isDrawing = false;
    bool isAutoDrawing = false, usedMagicPen = false;
    bool isGameStart = false, isGoToGallery = false;  // the director clears both
    bool passSpecialLevelPopUp = false, flowSpecialLevelPopUp = false;
    engine::Vector3 targetZeroPoint;
    float targetScaleFactor = 1;
    engine::DateTime _playStartTime;
    engine::Event<EventType> onEvent;

    /* CALLED BY THE DIRECTOR */
    // Builds the level; false (state unchanged, nothing shown) when its settings, map copy,
    // notebook copy or game settings are missing: Play then does nothing.
    bool Initialize(int chapter, int level);
    // Starts the level flow (not waited). Nothing without a level built by Initialize.
    void Play();
    // Tears the level down (map, notebook, drawing space, pens; guides cleared).
    void ClearAll();
    // Skips the lobby: isGameStart and the Drawing state.
    void StartimmediateleGame();
    void RegiestOnEvent(std::function<void(EventType)> callback);
    bool IsInteractable() const;  // false without a group
    void SetIsInteractable(bool value);
    float CanvasWidth() const;  // 0 without a canvas
    State CurrentState() const { return currentState; }
    int Chapter() const { return _chapter; }
    int Level() const { return _level; }
    double StarCount() const { return starCount; }
    const std::shared_ptr<Script::LevelSettings>& LevelSettings() const { return levelSettings; }
    EnvNote* Note() const { return envNote.get(); }
    Script::DrawingSpace* DrawingSpace() const { return drawingSpace.get(); }
    Script::Map* Map() const { return map.get(); }
    IPanelLobby* PanelLobby() const { return panelLobby.get(); }
    bool PassSpeicalLevelPopUp() const { return passSpecialLevelPopUp; }
    // The per-edge loop waits for the finger (or the magic pen) to draw player edge
    // `targetEdgeIndex` (autoplay and tests read it).
    bool IsWaitingForStroke() const { return waitingForStroke_; }
    // Shows a rewarded ad for the placement; onDone (may be empty) hears whether it was earned.
    void ShowRewardAds(std::function<void(bool)> onDone, AD_Placement placement);

    /* EVENT BUS */
    void RefreshPenSkin();

    /* LEVEL FLOW ROUTINES */
    engine::Routine CoroutineGameFlow();
    engine::Routine CoroutineOpenNote();
    engine::Routine CoroutineLobby();
    engine::Routine PlayRamdomBgm();
    // Plays a clip once on the controller's source unless it is playing; stops it with effects off.
    void PlaySound(const std::string& resourcePath);

    /* PEN CHOICE AND PRE-DRAWING */
    engine::Routine CoroutineFlowPenSelect(bool autoPenSelect);
    engine::Routine CoroutinePenSelect(int firstTagPenIndex);
    engine::Routine CoroutineGenerateUsedPenInfo(UsedPenSettingGroup group);
    engine::Routine CoroutinePreDrawing();
    // Each returns the index of the offered pen to pre-select (-1 when none).
    int GenerateFirstPenList_AutoSelect(const std::vector<UsedPenSettingGroup>& groups);
    int GenerateFirstPenList_MenualSelect(const std::vector<UsedPenSettingGroup>& groups);
    // The pen-change entry in use at an absolute map edge; -1 without a table.
    int CalculateCurrentUseablePenIndex(int edgeIndex) const;
    void HideAllPenPreview();

    /* DRAWING */
    engine::Routine CoroutineDrawing();
    // Switches the pen in hand by the pen-change table; true when another pen is now in hand.
    bool CheckChangePen(int edgeIndex);
    engine::Routine CoroutineReadyDrawing(Edge edge);
    engine::Routine CoroutineMarkerMove(Edge edge, engine::Vector3 start, engine::Vector3 finish);
    engine::Quaternion CalculatePenRotation(engine::Vector3 start, engine::Vector3 finish) const;
    engine::Vector3 CalculateByContents(engine::Vector3 position) const;
    // Edge routines: player-edge index, edge, speed, stamp interval (world units), length drawn
    // before this edge, the map's total length, and whether this is the guided first edge.
    engine::Routine CoroutineDrawingEdge(int edgeIndex, Edge edge, float speed, float interval,
                                         float proceeded, float total, bool guideEdge);
    engine::Routine CoroutineDrawingEdgeRotate(int edgeIndex, Edge edge, float speed, float interval,
                                               float proceeded, float total, bool guideEdge);
    engine::Routine CoroutineAutoDrawingEdge(int edgeIndex, Edge edge, float speed, float interval,
                                             float proceeded, float total, bool guideEdge);
    engine::Routine CoroutineAutoDrawingEdgeRotate(int edgeIndex, Edge edge, float speed, float interval,
                                                   float proceeded, float total, bool guideEdge);

    /* JUDGING AND STARS */
    void Judge(int edgeIndex, float distance, float targetDistance);
    void JudgeRotate(int edgeIndex, float ratio);
    void CalulateScore();

    /* UNDO, MAGIC PEN AND FINISH */
    void OnClickUndo();
    void Undo();
    engine::Routine CoroutineShowUndo(int edgeIndex, std::vector<Edge> edges, bool guidedLevel);
    // After the last edge: the finish offered (unless the undo step offered it already) and
    // waited for.
    engine::Routine CoroutineFinishChoice(bool finishOffered, bool allEdgesDrawn);
    void ClearPathDrawer();
    void OnClickFinish();
    engine::Routine CoroutineResultAnims();
    void OnClickMagicPen();
    void OnClickMagicStart();
    void OnClickMagicTapToFinish();

    /* ENGINE STEPS */
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Listener;
    void InstallListeners();
    void RemoveListeners();
    bool IsFirstLevel() const { return _chapter == 1 && _level == 1; }
    int StageNumber() const { return _level + _chapter * 10 - 10; }
    bool IsTraceInput() const;
    bool IsVibrationOn() const;
    void HapticConstant(float amplitude, float frequency, float duration);
    void HapticEmphasis(float amplitude, float frequency);
    void MarkerSound(bool fingerHeld);
    // Counts the judgement of band `band` and shows its pop-up at the pen.
    void ShowJudgement(int band);
    // Refuses a non-positive stamp interval (logged with the loop's name).
    bool CheckInterval(float interval, const char* where) const;
    void AddStamp(engine::Vector3 position, int edgeIndex, float rate, engine::Vector3 direction,
                  float offsetTime = 0);
    void SkinPen(DefaultPen* pen) const;
    DefaultPen* MakePen(const ObjectTemplate& pen) const;
    // The finish for the last edge: tap to finish (and FinishDrawing_LastPerfect) or the
    // finish-magic panel.
    void OfferFinishChoice(bool perfectLastEdge);
    // Judges a section edge and, when perfect, lays its end stamp and plays its particle.
    engine::Routine FinishSection(int edgeIndex, Edge edge, float distance, float targetDistance,
                                  engine::Vector3 missDirection, float proceeded, float total);
    void SetActive(engine::Component* c, bool active) const;
    void ShowUndoButton(bool withBadge);

    engine::ListenerSet listeners_;  // what InstallListeners added
    engine::RoutineHandle drawingRoutine_;
    engine::RoutineHandle flowRoutine_;
    std::vector<int> offeredGroupIndex_;  // offered pen -> its group in the sorted groups
    int levelSerial_ = 0;                 // grows with every ClearAll
    int finishOfferCount_ = 0;            // grows with every finish choice offered
    bool levelBuilt_ = false;
    bool waitingForStroke_ = false;
};

}  // namespace Script
