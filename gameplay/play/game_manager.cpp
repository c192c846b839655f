// GameManager: life, level set-up and teardown, the level flow, the notebook and lobby steps,
// the listeners on the panels' buttons and the event bus, the music loop and effect sounds.
#include "gameplay/play/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/util/collection_extensions.h"
#include "foundation/util/color_extensions.h"
#include "framework/ads/ads_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager.h"
#include "framework/profile/user.h"
#include "framework/services/inapp_review.h"
#include "framework/services/offline_checker.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/remote_config_extension.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"

namespace Script {

using Helper::ETCHelper;
using Orbisk::Core::Analytics;

namespace {

constexpr const char* kButtonSound = "Sound/velotrace_btn";

// Today as one whole-date number (yyyymmdd), so the daily check sees a new day in any month.
int TodayDateKey() {
    // One clock reading feeds year, month and day, so a call around midnight cannot mix two days.
    engine::DateTime now = engine::DateTime::Now();
    return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

}  // namespace

void GameManager::ResetForTests() {
    // CoroutineGameFlow clears this flag once a level is complete, and as a static it outlives the
    // component, so a later test would otherwise start unguided.
    FIRST_DRAWING_GUIDE = true;
    USE_DRAWING_B = false;
}

GameManager::GameManager()
    : _playList({"Sound/BGM/velotrace_BGM_1", "Sound/BGM/velotrace_BGM_2", "Sound/BGM/velotrace_BGM_3"}) {
    // The curves run from 0 to 1 over a time of 0 to 1; CoroutineOpenNote relies on that when it
    // passes elapsed / duration and uses the result as a Lerp factor.
    penMoveCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    penSelectXCurve = penSelectYCurve = penSelectZCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
}

// Covers the scene references only. The per-level ones (map, envNote, drawingSpace, the pens) are
// not remapped, and gameSettings is a shared_ptr rather than a scene object. A scene reference
// added to the class needs its line here too.
void GameManager::RemapReferences(const engine::CloneMap& m) {
    m.Remap(group);
    m.Remap(contents);
    m.Remap(environmentRoot);
    m.Remap(drawingSpaceRoot);
    for (auto& p : penPreviewList) m.Remap(p);
    m.Remap(pathDrawer);
    m.Remap(pathDrawer_Next);
    m.Remap(panelUsedPen);
    m.Remap(penAnim);
    m.Remap(penRoot);
    m.Remap(penContents);
    m.Remap(penPoint);
    m.Remap(gameUICanvas);
    m.Remap(touchArea);
    m.Remap(btnUndo);
    m.Remap(undoAnim);
    m.Remap(undoAd);
    m.Remap(btnTapToFinish);
    m.Remap(tapToFinish);
    m.Remap(panelLobby);
    m.Remap(panelGuide);
    m.Remap(btnHiddenClear);
    m.Remap(btnHiddenUseDrawingB);
    m.Remap(btnHiddenCoinUp);
    m.Remap(encourage);
    m.Remap(scorePool);
    m.Remap(tag_Origin_Best);
    m.Remap(tag_Origin_New);
    m.Remap(gallery);
    m.Remap(magicPen);
    m.Remap(panelFinishMagic);
    m.Remap(audioSource);
}

// Accepts null, so callers can pass the get() of a reference the scene builder left unset.
void GameManager::SetActive(engine::Component* c, bool active) const {
    if (c && c->gameObject()) c->gameObject()->SetActive(active);
}

/* ENGINE STEPS */

void GameManager::Awake() {
    if (panelGuide) panelGuide->Hide();
    if (encourage) {
        std::vector<std::string> words;
        for (const char* key : Encourage::WORD_KEYS)
            words.push_back(Orbisk::Statics::ExtensionMethod::Locale(key));
        encourage->SetWords(std::move(words));
    }
    // Speed 1.5 shortens the undo clip to two thirds of its length: 0.6 s of animation takes 0.4
    // s.
    if (undoAnim && undoAnim->clip())
        if (engine::ClipState* s = undoAnim->GetState(undoAnim->clip()->name)) s->speed = 1.5f;
    InstallListeners();
    engine::Ref<GameManager> self = this;
    // The action is kept by the analytics side and may run after this component is gone, hence the
    // Ref instead of a bare this and the "000" fallback. Chapter 2, level 3 is stage 3 + 20 - 10 =
    // 13, reported as "013".
    Analytics::RegistParamAction(Orbisk::Core::NameOf(Orbisk::Core::FB_PARAM::level_name), [self] {
        if (!self) return std::string("000");
        char buf[16];
        std::snprintf(buf, sizeof buf, "%03d", self->StageNumber());
        return std::string(buf);
    });
    const bool dev = Orbisk::BuildTools::BuildSetting::IS_DEV();
    // InstallListeners wires these three under the same IS_DEV test, so outside development builds
    // they are both hidden and without effect.
    for (engine::Button* b : {btnHiddenClear.get(), btnHiddenUseDrawingB.get(), btnHiddenCoinUp.get()})
        SetActive(b, dev);
}

void GameManager::Start() {
    InstallListeners();  // again: panels may have been assigned after creation
    StartRoutine(PlayRamdomBgm());
    int chapter = Helper::LevelHelper::CalculateCurrentTargetChapter();
    int level = Helper::LevelHelper::CalculateChapterTargetLevel(chapter);
    // A player whose next target is still chapter 1, level 1 does not get the daily panel, and the
    // stored day stays untouched for them.
    if (!(chapter == 1 && level == 1) && panelLobby) {
        panelLobby->RefreshPanelDaily();
        // A changed day only raises the flag; the block below consumes it and stores today. A
        // second start on the same day therefore finds equal keys and a lowered flag, and the
        // panel stays closed.
        if (ETCHelper::ReturnDailyDay() != TodayDateKey()) ETCHelper::UpdateFirstApp(true);
        if (ETCHelper::ReturnFirstApp()) {
            ETCHelper::UpdateFirstApp(false);
            ETCHelper::UpdateDailyDay(TodayDateKey());
            panelLobby->VisiablePanelDaily(true);
        }
    }
    if (Orbisk::Util::CollectionExtensions::IntValue(
            Orbisk::Statics::RemoteConfigExtension::GetRemoteConfigValue("OFL_CHECK"), 0) == 1)
        Orbisk::Kestrune::Util::OfflineChecker::CheckAndRunProc(nullptr);
}

void GameManager::Update() {
    // Relies on the numeric order of State: Initialize (0) and SelectPen (1) are skipped,
    // everything from ToGallery (2) to Finish (10) ticks the drawing space. Reordering the enum
    // changes this.
    if (currentState > State::SelectPen && drawingSpace) drawingSpace->OnUpdate();
}

void GameManager::OnDestroy() {
    RemoveListeners();
}

/* LISTENERS */

void GameManager::InstallListeners() {
    // Removing first makes the call repeatable. Awake and Start both run it, and without this each
    // tap would be handled twice.
    RemoveListeners();
    engine::Ref<GameManager> self = this;
    // The two helpers may capture this because they live only for this call; the handlers they
    // store outlive it and capture self instead. Buttons that are not set are skipped.
    auto onButton = [this](const engine::Ref<engine::Button>& b, std::function<void()> fn) {
        if (b) listeners_.On(b.get(), b->onClick, std::move(fn));
    };
    auto onEventOf = [this](engine::Component* owner, engine::UIEvent<>& ev, std::function<void()> fn) {
        listeners_.On(owner, ev, std::move(fn));
    };

    GlobalEventHandler refresh([self](IGlobalEventData*) {
        if (self) self->RefreshPenSkin();
    });
    for (int key : {GlobalEventType::EQUIP_PEN_SKIN, GlobalEventType::EQUIP_PEN_ACC}) {
        GlobalEvent::Regist(key, refresh);
        // The bus is global and outlives this component, so the set also keeps an undo step per
        // key. It holds a copy of the same handler for Unregist and tests the instance, since the
        // bus may already be gone at teardown.
        listeners_.Also([key, refresh] {
            if (GlobalEvent::instance) GlobalEvent::Unregist(key, refresh);
        });
    }

    if (IPanelLobby* lobby = panelLobby.get()) {
        onEventOf(lobby, lobby->OnClickTapToStartReal(), [self] {
            if (!self) return;
            self->PlaySound(kButtonSound);
            // The sound comes before this test, so a tap with two fingers down is heard but starts
            // nothing.
            if (engine::Input::touchCount() > 1) return;
            if (self->currentState == State::Lobby) {
                self->isGameStart = true;
                // This state change is what releases the wait loop in CoroutineLobby; the game
                // flow then goes on to the drawing step.
                self->currentState = State::Drawing;
            } else if (self->currentState == State::SelectPen && self->selectedFirstPenIndex < 0 &&
                       self->startPenIndex >= 0) {
                // During the pen pick the start takes the recommended pen (the pick loop goes on from it).
                self->selectedFirstPenIndex = self->startPenIndex;
                self->isGameStart = true;
            }
        });
        onEventOf(lobby, lobby->OnClickGallery(), [self] {
            // The whole reaction sits in the callback of the ad call, so it may run well after the
            // tap. That is why self and currentState are checked inside it and not when the button
            // is pressed.
            Orbisk::Kestrune::AdsHelper::Interstitial::ShowWithProb(
                Orbisk::Kestrune::AdsHelper::Interstitial::EPlacement::galleryenter, "IS_GALL_PR", [self] {
                    if (!self) return;
                    self->PlaySound(kButtonSound);
                    if (engine::Input::touchCount() > 1) return;
                    if (self->gallery) {
                        self->gallery->ChangeGallerySpecialParticle(false, true);
                        self->gallery->ChangeGallerySpecialParticle(true, true);
                    }
                    if (self->currentState == State::Lobby || self->currentState == State::SelectPen) {
                        self->isGoToGallery = true;
                        // CoroutineGameFlow looks for this state after the pen step and after the
                        // lobby, and ends there without drawing.
                        self->currentState = State::ToGallery;
                    }
                });
        });
        onEventOf(lobby, lobby->OnClickFrameShop(), [self] {
            if (!self) return;
            self->PlaySound(kButtonSound);
            if (engine::Input::touchCount() > 1) return;
            if (self->currentState == State::Lobby || self->currentState == State::SelectPen) {
                Analytics::EVENT_VisitShop02();
                // Only the event is raised; currentState stays as it is, so the lobby or pen pick
                // keeps waiting behind the shop.
                self->onEvent.Invoke(EventType::ToThemeShop);
            }
        });
        onEventOf(lobby, lobby->OnClickPenShop(), [self] {
            if (!self) return;
            self->PlaySound(kButtonSound);
            if (self->currentState == State::Lobby || self->currentState == State::SelectPen) {
                Analytics::EVENT_VisitShop01();
                self->onEvent.Invoke(EventType::ToPenShop);
            }
        });
        onEventOf(lobby, lobby->OnClickBtnDaily(), [self] {
            if (!self) return;
            self->PlaySound(kButtonSound);
            if (self->panelLobby) self->panelLobby->VisiablePanelDaily(true);
        });
    }
    onButton(btnUndo, [self] {
        if (self) self->OnClickUndo();
    });
    onButton(btnTapToFinish, [self] {
        if (self) self->OnClickFinish();
    });
    if (IPanelFinishMagic* finish = panelFinishMagic.get()) {
        onEventOf(finish, finish->OnClickMagicTapToFinish(), [self] {
            if (self) self->OnClickMagicTapToFinish();
        });
        onEventOf(finish, finish->OnClickMagicStart(), [self] {
            if (self) self->OnClickMagicStart();
        });
    }
    if (magicPen)
        onEventOf(magicPen.get(), magicPen->OnClickMagicPen(), [self] {
            if (self) self->OnClickMagicPen();
        });
    if (Orbisk::BuildTools::BuildSetting::IS_DEV()) {
        onButton(btnHiddenClear, [self] {
            if (self) self->OnClickFinish();
        });
        onButton(btnHiddenUseDrawingB, [] { USE_DRAWING_B = !USE_DRAWING_B; });
        onButton(btnHiddenCoinUp, [] {
            Orbisk::Core::User::SetCoin(Orbisk::Core::User::Coin() + 10000);
            Orbisk::Core::User::Save();
        });
    }
}

void GameManager::RemoveListeners() {
    listeners_.RemoveAll();
}

// Runs on either equip event. firstPenList exists only during the pen step and usedPenList only
// once the pen-change table is made, so both are tested and either may be absent.
void GameManager::RefreshPenSkin() {
    if (firstPenList)
        for (auto& p : *firstPenList)
            if (p) SkinPen(p.get());
    if (usedPenList)
        for (auto& e : *usedPenList)
            if (e.Pen) SkinPen(e.Pen.get());
}

/* CALLED BY THE DIRECTOR */

bool GameManager::Initialize(int chapter, int level) {
    // The old level goes first, so a failure below cannot leave its map or pens on screen.
    // currentState is not touched until everything is built, so after a failure it still holds its
    // earlier value.
    ClearAll();
    _chapter = chapter;
    _level = level;
    const std::string where = "[GameManager - Initialize] chapter " + std::to_string(chapter) + ", level " +
                              std::to_string(level) + ": ";
    levelSettings = nullptr;
    if (gameSettings)
        if (auto ch = gameSettings->GetChapterSettings(chapter)) levelSettings = ch->GetLevelSettings(level);
    if (!levelSettings) {
        engine::Log::Error(where + "no level settings");
        return false;
    }
    // The map becomes a sibling of contents, not its child; it is then moved to the first place
    // among those siblings.
    engine::Transform* mapParent = contents ? contents->parent() : nullptr;
    if (engine::Object* o = levelSettings->GetMap().Instantiate(mapParent)) {
        map = o->GetComponent<Script::Map>();
        // A copy without the Map component would be held by nothing and stay in the scene, so it
        // is destroyed before the failure is reported. The notebook copy is treated the same way.
        if (!map) engine::Object::Destroy(o);
    }
    if (!map) {
        engine::Log::Error(where + "no map copy of '" + levelSettings->GetMap().Path() + "'");
        ClearAll();
        return false;
    }
    map->transform()->SetAsFirstSibling();
    if (engine::Object* o = levelSettings->GetEnvNote().Instantiate(environmentRoot.get())) {
        envNote = o->GetComponent<EnvNote>();
        if (!envNote) engine::Object::Destroy(o);
    }
    if (!envNote) {
        engine::Log::Error(where + "no notebook copy of '" + levelSettings->GetEnvNote().Path() + "'");
        // The map copy already exists at this point; ClearAll destroys it so that no half-built
        // level remains.
        ClearAll();
        return false;
    }
    map->Initialize();
    for (PathDrawer* d : {pathDrawer.get(), pathDrawer_Next.get()})
        if (d) d->Initialize(128, 0.5f, 0.8f, levelSettings->DotColor());
    if (scorePool) scorePool->Initialize(8, 6, 12.6f);
    // Has to follow the notebook copy, because the lobby takes its dark or light look from it.
    if (panelLobby) panelLobby->Initialize(envNote->IsBlack());

    currentState = State::Initialize;
    // gameSettings needs no test here: levelSettings can only be set through it, and a missing
    // levelSettings has already returned.
    judgeInfoList = gameSettings->judgeInfoList;
    targetEdgeIndex = totalFailCount = perfectCombo = perfectCount = 0;
    starCount = 0;
    // Pre-drawn edges are not the player's and cannot be judged: 12 edges with 3 pre-drawn give a
    // maximum of 9 perfects.
    perfectMaxCount = static_cast<int>(map->EdgeList().size()) - map->preDrawingCount;
    undo = false;
    // A level torn down mid-stroke or mid-magic leaves nothing behind for the next one.
    isDrawing = isAutoDrawing = usedMagicPen = false;

    if (tapToFinish) tapToFinish->SetColor(engine::Color::white());
    if (panelLobby) panelLobby->Hide(true);
    if (panelGuide) panelGuide->Hide();
    SetActive(touchArea.get(), false);
    SetActive(btnUndo.get(), false);
    SetActive(btnTapToFinish.get(), false);
    SetActive(panelFinishMagic.get(), false);
    HideAllPenPreview();
    if (penAnim) penAnim->SetTrigger(PEN_ANIM_REST);
    // Set last, as Play and the delayed undo take it as proof that the level is complete.
    levelBuilt_ = true;
    return true;
}

void GameManager::Play() {
    if (!levelBuilt_ || !levelSettings || !map || !envNote) {
        engine::Log::Error("[GameManager - Play] no level is initialized");
        return;
    }
    // A repeated Play restarts the flow; two flows at once would both drive currentState and the
    // same pen.
    if (flowRoutine_) StopRoutine(flowRoutine_);
    flowRoutine_ = StartRoutine(CoroutineGameFlow());
}

void GameManager::ClearAll() {
    // Callbacks that were handed out with the old serial now see a mismatch and do nothing, for
    // example an ad that closes after the next level was built.
    ++levelSerial_;
    levelBuilt_ = false;
    waitingForStroke_ = false;
    CancelInvoke("Undo");
    // The routines stop before the objects they work on are destroyed. The drawing has its own
    // handle because it is started as a separate routine and can be replaced while the flow keeps
    // running.
    if (flowRoutine_) StopRoutine(flowRoutine_);
    if (drawingRoutine_) StopRoutine(drawingRoutine_);
    flowRoutine_ = drawingRoutine_ = engine::RoutineHandle();
    auto destroy = [](engine::Component* c) {
        if (c) engine::Object::Destroy(c->gameObject());
    };
    destroy(map.get());
    destroy(envNote.get());
    destroy(drawingSpace.get());
    destroy(selectedPen.get());
    map = nullptr;
    envNote = nullptr;
    drawingSpace = nullptr;
    selectedPen = nullptr;
    if (firstPenList)
        for (auto& p : *firstPenList) destroy(p.get());
    if (usedPenList)
        for (auto& e : *usedPenList) destroy(e.Pen.get());
    // Reset to no value, which differs from an empty list: CoroutineGameFlow reads a usedPenList
    // without a value as a failed pen step.
    firstPenList.reset();
    usedPenList.reset();
    if (tagList)
        for (auto& t : *tagList) engine::Object::Destroy(t.get());
    tagList.reset();
    offeredGroupIndex_.clear();
    for (auto& card : penPreviewList)
        if (card) card->ClearPreview();
    ClearPathDrawer();
    SetActive(touchArea.get(), false);
    if (penAnim) {
        // A trigger that was set but not yet consumed would otherwise fire in the next level.
        penAnim->ResetTrigger(PEN_ANIM_PICK);
        penAnim->ResetTrigger(PEN_ANIM_REST);
        if (penAnim->HasParameter(PEN_ANIM_DRAWING)) penAnim->SetBool(PEN_ANIM_DRAWING, false);
    }
}

void GameManager::StartimmediateleGame() {
    isGameStart = true;
    currentState = State::Drawing;
}

void GameManager::RegiestOnEvent(std::function<void(EventType)> callback) {
    if (callback) onEvent.Add(std::move(callback));
}

bool GameManager::IsInteractable() const {
    return group && group->interactable;
}

void GameManager::SetIsInteractable(bool value) {
    if (group) group->interactable = value;
}

float GameManager::CanvasWidth() const {
    return gameUICanvas ? gameUICanvas->size().x : 0.0f;
}

/* LEVEL FLOW */

engine::Routine GameManager::CoroutineGameFlow() {
    // With automatic choice the lobby comes after the notebook has opened; otherwise the flow goes
    // from the notebook straight to drawing. The guided first level takes the second way whatever
    // its settings say.
    const bool autoSelect = levelSettings && levelSettings->IsAutoPenSelect() && !FIRST_DRAWING_GUIDE;
    co_yield CoroutineFlowPenSelect(autoSelect);
    if (currentState == State::ToGallery) co_return;
    if (!selectedPen || !drawingSpace || !usedPenList) {
        engine::Log::Error(std::string("[GameManager - CoroutineGameFlow] the pen step ended without ") +
                           (!selectedPen ? "a pen" : "a drawing space") + "; the level cannot be played");
        co_return;
    }
    co_yield CoroutinePreDrawing();
    co_yield CoroutineOpenNote();
    if (autoSelect) {
        co_yield CoroutineLobby();
        if (currentState == State::ToGallery) co_return;
    }
    // Kept in a member so that code outside this routine can stop the drawing. Since a stopped
    // drawing also ends the wait, the loop on State::Complete below is what really marks the end
    // of the level.
    drawingRoutine_ = StartRoutine(CoroutineDrawing());
    // A finish magic stops this drawing and starts another; the flow goes on either way.
    co_yield drawingRoutine_;
    while (currentState != State::Complete) co_yield nullptr;
    // Static, so the guide stays off for every later level of this run, not just for this
    // component.
    FIRST_DRAWING_GUIDE = false;
    co_yield CoroutineResultAnims();

    const int stage = StageNumber();
    // Stages in the set get the review prompt in place of the level-end ad, never both.
    if (ETCHelper::ReviewPopupLevelSet && ETCHelper::ReviewPopupLevelSet->count(stage)) {
        engine::Log::Info("SHOW Inapp Review. stage: " +
                          Orbisk::Util::ColorExtensions::GreenYellow(std::to_string(stage)));
        Orbisk::Core::InappReview::Show();
    } else {
        engine::Ref<GameManager> self = this;
        const int serial = levelSerial_;
        Orbisk::Kestrune::AdsHelper::Interstitial::ShowWithLevelEnd([self, serial] {
            // Acts only when a stroke is in progress in the same level as the callback runs: the
            // finger is released, drawing stops, and the broken stroke is undone half a second
            // later.
            if (!self || self->levelSerial_ != serial || !self->isDrawing) return;
            if (self->touchArea) self->touchArea->OnPointerUp();
            self->isDrawing = false;
            // The name must match the CancelInvoke in ClearAll. The serial is tested once more
            // inside because the level may change during the delay.
            self->Invoke(
                "Undo",
                [self, serial] {
                    if (self && self->levelSerial_ == serial && self->levelBuilt_) self->Undo();
                },
                0.5);
        });
    }
    // Both flags are lowered before Finish is set, since the director polls currentState and may
    // act on it at once.
    isAutoDrawing = false;
    usedMagicPen = false;
    currentState = State::Finish;
}

engine::Routine GameManager::CoroutineOpenNote() {
    currentState = State::OpenNote;
    co_yield nullptr;
    if (!selectedPen || !penRoot) co_return;
    // Read before the pen is reparented. The root is moved to this point and the pen zeroed under
    // it, so the pen keeps its place while the root takes over the movement.
    const engine::Vector3 start = selectedPen->transform()->position();
    const engine::Vector3 target = penPoint ? penPoint->position() : start;
    penRoot->SetPosition(start);
    penRoot->SetLocalRotation(engine::Quaternion::identity());
    engine::Transform* pen = selectedPen->transform();
    pen->SetParent(penContents ? static_cast<engine::Transform*>(penContents.get()) : penRoot.get(), false);
    pen->SetLocalPosition(engine::Vector3::zero());
    pen->SetLocalRotation(engine::Quaternion::identity());
    // The guided level skips the glide and the final wait: the notebook opens immediately and the
    // pen is placed at its target.
    if (FIRST_DRAWING_GUIDE) {
        if (envNote) envNote->SetTriggerOpen(true);
        penRoot->SetPosition(target);
        co_return;
    }
    // Time follows distance within limits. With the defaults (2 units per second, 0.3 s to 1.2 s),
    // 1 unit takes 0.5 s, 0.2 units are raised from 0.1 s to 0.3 s, and 5 units are cut from 2.5 s
    // to 1.2 s. The lower limit also keeps the division by duration valid when start and target
    // coincide.
    const float duration = std::clamp(engine::Vector3::Distance(target, start) / contentsMoveUnitDistance,
                                      penSelectAnimLength * 0.5f, penSelectAnimLength * 2);
    // The notebook opens while the pen is still moving: a 0.5 s glide opens it at 0.3 s.
    const float openAt = duration * openNoteWaitTimeFactor;
    float elapsed = 0;
    bool opened = false;
    while (elapsed < duration) {
        elapsed += static_cast<float>(engine::Time::deltaTime());
        const float t = elapsed / duration;
        // Tested again on every pass, because the object may be destroyed while the routine is
        // suspended between frames.
        if (penRoot)
            penRoot->SetPosition({engine::Mathf::Lerp(start.x, target.x, penSelectXCurve.Evaluate(t)),
                                  engine::Mathf::Lerp(start.y, target.y, penSelectYCurve.Evaluate(t)),
                                  engine::Mathf::Lerp(start.z, target.z, penSelectZCurve.Evaluate(t))});
        // A frame can step over the exact moment, so the test is "at or past" and the flag limits
        // it to one trigger.
        if (!opened && elapsed >= openAt) {
            opened = true;
            if (envNote) envNote->SetTriggerOpen(false);
        }
        co_yield nullptr;
    }
    // The last step usually overshoots duration, and the curves are tunable and need not end at 1,
    // so the exact target is set here.
    if (penRoot) penRoot->SetPosition(target);
    if (openNoteFinalWaitTime > 0) co_yield std::make_unique<engine::WaitForSeconds>(openNoteFinalWaitTime);
}

engine::Routine GameManager::CoroutineLobby() {
    currentState = State::Lobby;
    if (penAnim) penAnim->SetTrigger(PEN_ANIM_PICK);
    // The first player edge is the one right after the pre-drawn ones: with 3 pre-drawn that is
    // index 3. The bounds test covers a map that has no player edge.
    if (map && static_cast<int>(map->EdgeList().size()) > map->preDrawingCount && map->preDrawingCount >= 0)
        co_yield CoroutineReadyDrawing(map->EdgeList()[map->preDrawingCount]);
    SetActive(touchArea.get(), false);
    Orbisk::Core::User::Save();
    while (currentState == State::Lobby) co_yield nullptr;
}

engine::Routine GameManager::PlayRamdomBgm() {
    if (_playList.empty()) co_return;
    size_t i = 0;
    for (;;) {
        if (!Orbisk::Core::Audio::AudioManager::IsPlayingBGM())
            Orbisk::Core::Audio::AudioManager::PlayBGM(_playList[i], 0.1f, 1, false, 0, false);
        // The index moves on at every half-second poll, even while a track plays, so the next
        // track depends on how long the last one ran. A track of 60.8 s is found finished at poll
        // 122, and 122 % 3 picks index 2. The first pick is index 0.
        i = (i + 1) % _playList.size();
        co_yield std::make_unique<engine::WaitForSeconds>(0.5);
    }
}

void GameManager::PlaySound(const std::string& resourcePath) {
    auto clip = engine::Resources::Load<engine::AudioClip>(resourcePath);
    if (!clip) engine::Log::Warning("[GameManager - PlaySound] no clip at " + resourcePath);
    if (!audioSource) return;
    // A true option means silence here: whatever the source is playing is cut off and the new clip
    // is dropped.
    if (ETCHelper::ReturnSfxOption()) {
        audioSource->Stop();
        return;
    }
    // Sounds neither overlap nor queue; a request made while one is playing is lost.
    if (clip && !audioSource->isPlaying()) audioSource->PlayOneShot(clip);
}

namespace {
// These objects register the resets during static initialization, so the registry can restore the
// statics without a GameManager instance.
const engine::RegisteredReset kReset{"Script::GameManager", &GameManager::ResetForTests};
const engine::RegisteredReset kResetHooks{"Script::LevelViewHooks", &LevelViewHooks::ResetForTests};
}  // namespace

}  // namespace Script
