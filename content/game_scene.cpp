// The game scene: cameras and their poses, the desk and the play area, the gallery wall, the
// capture corner, the new-pen view, the screens, and the level controller and the director
// wired to all of it.
#include "content/game_scene.h"

#include <cmath>

#include "content/camera_width_fit.h"
#include "content/gallery_content.h"
#include "content/game_pieces.h"
#include "content/game_screens.h"
#include "content/level_play_content.h"
#include "content/meta_screens.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "gameplay/drawing/capture_cam.h"
#include "gameplay/guide/path_drawer.h"
#include "gameplay/level/game_settings.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/play/score_object.h"
#include "gameplay/play/score_pool.h"
#include "meta/flow/app_manager.h"

namespace content {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using namespace game;

namespace {

// Camera placements (world units). The play area lies in the x-y plane around the origin; the
// gallery wall faces down from above it, so its camera looks along +y.
const Vector3 kLobbyCam{0, -1.7f, -10}, kPlayCam{0, -1.0f, -10}, kPlayEndCam{0, -0.6f, -10};
const Vector3 kGalleryRoot{0, 30, 0};
// The room stands behind the desk's far edge; its camera looks at its wall.
const Vector3 kRoomRoot{0, 7.3f, 1.5f}, kRoomCam{0, 11.4f, -10};
const Vector3 kGalleryTurn{-90, 0, 0};
const Vector3 kCaptureRoot{100, 0, 0};
const Vector3 kUnlockPivot{0, -200, 0};
constexpr int kOverlayLayer = 10;  // "OverlayUI": what only the new-pen view's camera sees

Object* Pose(const std::string& name, engine::Transform* parent, Vector3 position, Vector3 euler = {}) {
    Object* o = Object::Create(name, parent);
    o->transform()->SetPosition(position);
    o->transform()->SetEulerAngles(euler);
    return o;
}

Object* WorldCanvasNode(const std::string& name, engine::Transform* parent, Vector2 size, int order) {
    Object* o = Object::CreateWith<engine::RectTransform>(name, parent);
    Rect(o)->SetSizeDelta(size);
    o->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->receivesEvents = false;
    canvas->sortingOrder = order;
    return o;
}

engine::SpriteRenderer* SpriteAt(const std::string& name, engine::Transform* parent,
                                 const std::string& picture, float ppu, Vector3 local, int order) {
    Object* o = Object::Create(name, parent);
    o->transform()->SetLocalPosition(local);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = WorldSprite(picture, ppu);
    r->sortingOrder = order;
    return r;
}

// A confetti burst in front of the camera when a picture is finished.
Object* CompleteEffect(engine::Transform* camera) {
    Object* o = Object::Create("CompleteFX", camera);
    o->transform()->SetLocalPosition({0, 3.5f, 6});
    o->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* p = o->AddComponent<engine::Particles>();
    p->main.loop = false;
    p->main.duration = 1;
    p->main.startLifetime = engine::MinMaxCurve(1.2f, 2.0f);
    p->main.startSpeed = engine::MinMaxCurve(2, 5);
    p->main.startSize = engine::MinMaxCurve(0.1f, 0.22f);
    p->main.startRotation = engine::MinMaxCurve(0, 360);
    p->main.startColor = engine::MinMaxGradient(kCoral, kSun);
    p->emission.rateOverTime = 0;
    engine::ParticleBurst burst;
    burst.count = 90;
    p->emission.bursts = {burst};
    p->shape.angle = 60;
    p->shape.radius = 2.5f;
    p->colorOverLifetime.enabled = true;
    p->colorOverLifetime.color = engine::MinMaxGradient(engine::Gradient(
        {{engine::Color(1, 1, 1, 1), 0}, {engine::Color(0.6f, 1, 0.9f, 1), 1}}, {{1, 0}, {1, 0.7f}, {0, 1}}));
    auto* r = o->AddComponent<engine::ParticlesRenderer>();
    auto mat = std::make_shared<engine::Material>();
    mat->SetMainTexture(engine::Resources::Load<engine::Texture>("Game/UI/white"));
    r->SetSharedMaterial(mat);
    r->sortingOrder = 300;
    o->SetActive(false);
    return o;
}

void BuildGame(engine::Scene&) {
    engine::Layers::SetName(kOverlayLayer, "OverlayUI");
    const uint32_t overlayBit = 1u << kOverlayLayer;
    Object::Create("EventSystem")->AddComponent<engine::EventSystem>();

    /* CAMERAS AND POSES */
    Object* camRig = Object::Create("CamRig");
    Object* cameraObject = Object::Create("Main Camera", camRig->transform());
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(kLobbyCam);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color(0.86f, 0.74f, 0.6f, 1);
    camera->cullingMask = ~overlayBit;
    cameraObject->AddComponent<CameraWidthFit>()->width = 8;
    cameraObject->AddComponent<engine::AudioListener>();
    Object* poses = Object::Create("CamPoses");
    const Vector3 galleryCam = kGalleryRoot + Vector3(0, -10, -0.4f);
    Object* galleryPose = Pose("Gallery", poses->transform(), galleryCam, kGalleryTurn);
    Object* lobbyPose = Pose("Lobby", poses->transform(), kLobbyCam);
    Object* playPose = Pose("PlayGame", poses->transform(), kPlayCam);
    Object* playEndPose = Pose("PlayEnd", poses->transform(), kPlayEndCam);
    Object* themePose = Pose("ThemeOpen", poses->transform(), kRoomCam);

    /* THE DESK (the level's play area lies on it around the origin) */
    SpriteAt("Desk", nullptr, "desk", 64, {0, -1.5f, 2}, -100)->transform()->SetLocalScale({1.1f, 1.1f, 1});
    Object* play = Object::Create("PlayArea");
    Object* completeFX = CompleteEffect(cameraObject->transform());

    /* THE GALLERY WALL (photos hang here; the camera looks at it along +y) */
    Object* galleryRoot = Pose("GalleryRoot", nullptr, kGalleryRoot, kGalleryTurn);
    // Three widths of paper side by side, with plain striped paper above them, so a camera closing
    // in on a photo at the edge of a page still sees wall beyond it.
    Object* wall = WorldCanvasNode("Wall", galleryRoot->transform(), {3 * 820, 1600}, -50);
    auto wallSprite = WorldSprite("wall");
    auto stripes =
        wallSprite ? engine::Sprite::Create(wallSprite->sharedTexture(), {0, 300, 512, 400}) : nullptr;
    for (int i = -1; i <= 1; ++i) {
        auto* paper =
            Node("Paper", wall->transform(), {820, 1600}, {i * 820.0f, 0})->AddComponent<engine::Image>();
        paper->sprite = wallSprite;
        paper->raycastTarget = false;
        auto* above =
            Node("Above", wall->transform(), {820, 800}, {i * 820.0f, 1200})->AddComponent<engine::Image>();
        above->sprite = stripes;
        above->raycastTarget = false;
    }

    /* THE CAPTURE CORNER */
    Object* captureRoot = Pose("CaptureCam", nullptr, kCaptureRoot);
    auto* capture = captureRoot->AddComponent<Script::CaptureCam>();
    Object* captureContents = Object::Create("Contents", captureRoot->transform());
    Object* captureCanvas = WorldCanvasNode("Canvas", captureContents->transform(), {640, 800}, -20);
    auto* paper = Stretch("Paper", captureCanvas->transform())->AddComponent<engine::Image>();
    paper->sprite = WorldSprite("paper_light");
    paper->raycastTarget = false;
    Object* grid = Stretch("Grid", captureCanvas->transform());
    grid->AddComponent<engine::Image>()->sprite = WorldSprite("page_grid");
    grid->GetComponent<engine::Image>()->raycastTarget = false;
    // The copies keep their own scale: under the corner's root, not inside its canvas.
    Object* copies = Object::CreateWith<engine::RectTransform>("Copies", captureContents->transform());
    Object* captureCamObject = Object::Create("Camera", captureRoot->transform());
    captureCamObject->transform()->SetLocalPosition({0, 0, -10});
    auto* captureCamera = captureCamObject->AddComponent<engine::Camera>();
    captureCamera->orthographicSize = 4;
    captureCamera->backgroundColor = kPaper;
    captureCamera->cullingMask = ~overlayBit;
    captureCamera->SetEnabled(false);  // renders once per capture
    capture->contents = captureContents;
    capture->cam = captureCamera;
    capture->canvas = Rect(copies);
    capture->grid = grid;
    captureContents->SetActive(false);

    /* THE NEW-PEN VIEW: an overlay camera renders the pen model into the panel's picture */
    // The panel lays the model at (-157, -240) under the pivot, turned 148 degrees about z with its
    // first child (the pen's picture) turned -90 degrees about x: the picture then faces along
    // (-sin 148, cos 148, 0) and its length runs along -z. The camera looks at it from the front,
    // rolled so the pen lies on a slant.
    Object* unlockPivot = Pose("UnlockPivot", nullptr, kUnlockPivot);
    const float faceAngle = 148.0f * 3.14159265f / 180;
    const Vector3 normal(-std::sin(faceAngle), std::cos(faceAngle), 0);
    const Vector3 penMiddle = kUnlockPivot + Vector3(-157, -240, -0.6f);
    Object* unlockCamObject = Object::Create("UnlockCamera");
    unlockCamObject->transform()->SetPosition(penMiddle - normal * 10);
    unlockCamObject->transform()->SetRotation(engine::Quaternion::LookRotation(normal, {0, 0, -1}) *
                                              engine::Quaternion::Euler(0, 0, -35));
    auto* unlockCamera = unlockCamObject->AddComponent<engine::Camera>();
    unlockCamera->orthographicSize = 0.85f;
    unlockCamera->cullingMask = overlayBit;
    unlockCamera->backgroundColor = engine::Color(0, 0, 0, 0);
    auto unlockView = std::make_shared<engine::RenderTexture>(512, 512, 0);
    unlockView->Create();
    unlockCamera->SetTargetTexture(unlockView.get());

    /* THE LEVEL AND THE SCREENS: the level's own buttons first, the director's screens over them */
    auto settings = engine::Resources::Load<Script::GameSettings>("Settings/GameSettings");
    Object* canvas = engine::UIBuilder::OverlayCanvas("GameUI", 0);
    Script::GameManager* gm = BuildLevelPlay(play->transform(), canvas->transform(), settings);
    if (gm->btnTapToFinish) {  // above the banner; shown when a picture can be finished
        Rect(gm->btnTapToFinish->gameObject())->SetAnchoredPosition({0, 330});
        gm->btnTapToFinish->gameObject()->SetActive(false);
    }
    GameUi ui = BuildGameUi(canvas);
    gm->panelLobby = ui.lobby;
    gm->panelGuide = ui.guide;
    gm->panelFinishMagic = ui.finishMagic;
    // The gallery's pages in front of the wall; its opening diaries drawn above the screens.
    GalleryParts gallery = BuildGallery(galleryRoot->transform(), camera, settings, 1);
    gallery.gallery->panelGallery = ui.gallery;
    gallery.gallery->gameManager = gm;
    Object* room = Pose("Room", nullptr, kRoomRoot);
    MetaUi meta = BuildMetaUi(canvas, room->transform(), ui.lobby);
    if (ui.coinHud) ui.coinHud->transform()->SetAsLastSibling();  // coins stay in sight over the panels
    Script::PanelUnlockItem* unlock = BuildUnlockPanel(unlockPivot, unlockView);
    Script::PanelFade* fade = BuildFadePanel();

    /* THE DIRECTOR */
    Object* dirObject = Object::Create("AppManager");
    auto* dir = dirObject->AddComponent<Script::AppManager>();
    dir->gameSettings = settings;
    dir->gameManager = gm;
    dir->panelGallery = ui.gallery;
    dir->gallery = gallery.gallery;
    dir->diaryGroup_1 = gallery.diaryGroups[0];
    dir->diaryGroup_2 = gallery.diaryGroups[1];
    dir->diaryGroup_3 = gallery.diaryGroups[2];
    dir->panelLobby = ui.lobby;
    dir->panelResult = ui.result;
    dir->captureCam = capture;
    dir->panelUnlockItem = unlock;
    dir->coinHud = ui.coinHud;
    dir->hudCenterPivot = ui.hudCenterPivot;
    dir->panelFade = fade;
    dir->completeFX = completeFX;
    dir->panelSpecialLevelPopUp = ui.specialPopUp;
    dir->magicPen = gm->magicPen;
    dir->panelThemePreview = meta.themePreview;
    dir->themeManager = meta.themeManager;
    dir->popUpOption = meta.option->gameObject();
    dir->btnPopUpOption = meta.optionButton;
    dir->bonusLevel = meta.bonusLevel;
    dir->bonusFinishButton = meta.bonusFinishButton;
    dir->panelBonusLevel = meta.bonusResultPanel;
    dir->audioSource = dirObject->AddComponent<engine::AudioSource>();
    dir->audioSource->playOnAwake = false;
    dir->coinCurve = engine::Curve::Linear(0, 0, 1, 1);
    dir->mainCamTransform = cameraObject->transform();
    dir->camRoot_Gallery_Min = dir->camRoot_Gallery_Max = galleryPose->transform();
    dir->camRoot_Lobby_Min = dir->camRoot_Lobby_Max = lobbyPose->transform();
    dir->camRoot_Lobby_Theme_Min = dir->camRoot_Lobby_Theme_Max = lobbyPose->transform();
    dir->camRoot_PlayGame_Min = dir->camRoot_PlayGame_Max = playPose->transform();
    dir->camRoot_PlayEnd_Min = dir->camRoot_PlayEnd_Max = playEndPose->transform();
    dir->camRoot_ThemeOpen_Min = dir->camRoot_ThemeOpen_Max = themePose->transform();
    dir->camMoveCurve = dir->camRotateCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
}

}  // namespace

void RegisterGameScene() {
    engine::SceneManager::Register("Game", 1, BuildGame);
}

}  // namespace content
