#include "flow_fixture.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/level_helper.h"

namespace flow_test {

using engine::Object;

/* GALLERY STAND-IN */

int FakeGallery::Count(const std::string& call) const {
    // Matches the whole logged text, arguments included: "UnlockTargetChapterPhoto(4)" is found,
    // the bare method name is not.
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
}

void FakeGallery::ChangeGallerySpecialParticle(bool isLeft, bool isPlay) {
    calls.push_back(std::string("ChangeGallerySpecialParticle(") + (isLeft ? "left" : "middle") + "," +
                    (isPlay ? "play" : "stop") + ")");
}

// Logs only the chapter index, and yields once so that the director has a routine to wait for.
engine::Routine FakeGallery::CoroutineInitialize(float, const Script::GameSettings*, int chapterIndex) {
    calls.push_back("CoroutineInitialize(" + std::to_string(chapterIndex) + ")");
    co_yield nullptr;
}

// Logged under a shorter name, which is the one to pass to Count(). The position is filled in even
// when the answer is false.
bool FakeGallery::GetPhotoWorldPosition_FromTargetChapter(int level, engine::Vector3& p) {
    calls.push_back("GetPhotoWorldPosition(" + std::to_string(level) + ")");
    p = {1, 2, 3};
    return hasPhotoPlace;
}

// Changes no progress; the answer is whatever the test put in `photoUnlocks`.
bool FakeGallery::UnlockTargetChapterPhoto(int level) {
    calls.push_back("UnlockTargetChapterPhoto(" + std::to_string(level) + ")");
    return photoUnlocks;
}

// The result arrives between two yields, so the caller gets it before the routine ends, as well as
// not at once. The callback is taken by value, which keeps it alive in the coroutine across the
// yields, and it may be empty.
engine::Routine FakeGallery::CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) {
    calls.push_back("CoroutineUnlockChapter(" + std::to_string(chapter) + ")");
    co_yield nullptr;
    if (onResult) onResult(chapterUnlocks);
    co_yield nullptr;
}

/* FIXTURE */

void FlowTest::SetUp() {
    // The base world goes first; the recording analytics and scripted ads are installed on top of
    // it.
    AdsWorld::SetUp();
    // Parsed before any Build(), because the director caches the remote switch; a test that wants
    // another play flow sets it after Build().
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
        R"([{"key":"key"},{"key":"IS_ON","value":"0"}])");
    InstallRecordingAnalytics();
    InstallScriptedAds("rv-unit");
}

void FlowTest::MakeSettings(int chapters, int levels, int withSpecial) {
    // Kept for ClearFirst(), which needs it to turn a running number into chapter and level: with
    // 8 levels, the 12th clear is chapter 2, level 4.
    levelsPerChapter = levels;
    settings = testing_support::MakeChapterSettings(chapters, levels, withSpecial);
}

void FlowTest::Build(bool withGallery) {
    Object* root = Object::Create("Game");
    // The root stays inactive while everything below it is created and connected, so the
    // components' creation steps, run at the end, find their fields set.
    root->SetActive(false);
    Object* gmObject = Object::Create("GameManager", root->transform());
    gm = gmObject->AddComponent<Script::GameManager>();
    gm->gameSettings = settings;

    Object* ui = Node("UI", root->transform());
    Object* resultObject = Node("PanelResult", ui->transform());
    result = resultObject->AddComponent<Script::PanelResult>();
    result->group = resultObject->AddComponent<engine::UIGroup>();
    result->btnGetCoin = ButtonNode("BtnGetCoin", resultObject->transform());
    result->btnClaimAdsCoin = ButtonNode("BtnClaimAdsCoin", resultObject->transform());
    result->getCoin = Node("Get", resultObject->transform())->AddComponent<engine::Text>();
    result->claimAdsCoin = Node("Claim", resultObject->transform())->AddComponent<engine::Text>();
    result->capture = Node("Capture", resultObject->transform())->AddComponent<engine::RawImage>();

    Object* popupObject = Node("PanelSpecialLevelPopUp", ui->transform());
    popup = popupObject->AddComponent<PanelSpecialLevelPopUp>();
    popup->popUpGroup = popupObject->AddComponent<engine::UIGroup>();
    popup->startSpecialLevelBtn = ButtonNode("BtnStart", popupObject->transform());
    popup->noThanksBtn = ButtonNode("BtnNoThanks", popupObject->transform());
    // Called once the group and buttons are assigned; the popup starts hidden, so a test seeing it
    // shown knows that the flow opened it.
    popup->SetActiveSpecialPopUp(false);

    Object* galleryPanelObject = Node("PanelGallery", ui->transform());
    panelGallery = galleryPanelObject->AddComponent<Script::PanelGallery>();
    panelGallery->btnLobby = ButtonNode("BtnLobby", galleryPanelObject->transform());
    panelGallery->btnLobbyGroup = panelGallery->btnLobby->gameObject()->AddComponent<engine::UIGroup>();

    Object* dir = Object::Create("AppManager", root->transform());
    director = dir->AddComponent<Script::AppManager>();
    director->gameSettings = settings;
    director->gameManager = gm;
    director->panelResult = result;
    director->panelSpecialLevelPopUp = popup;
    director->panelGallery = panelGallery;
    director->coinCurve = engine::Curve::Linear(0, 0, 1, 1);
    Object* cam = Object::Create("Main Camera", root->transform());
    director->mainCamTransform = cam->transform();
    // Each view gets a Min and a Max pose that differ in one coordinate, which makes blends easy
    // to predict: halfway between the lobby's -10 and -14 is -12. Views without a pair here give
    // the zero pose.
    auto pose = [&](const std::string& name, engine::Vector3 at) {
        Object* o = Object::Create(name, root->transform());
        o->transform()->SetPosition(at);
        return o->transform();
    };
    director->camRoot_Gallery_Min = pose("GalleryMin", {0, 20, 0});
    director->camRoot_Gallery_Max = pose("GalleryMax", {0, 24, 0});
    director->camRoot_Lobby_Min = pose("LobbyMin", {0, 0, -10});
    director->camRoot_Lobby_Max = pose("LobbyMax", {0, 0, -14});
    director->camRoot_PlayEnd_Min = pose("PlayEndMin", {0, 1, -10});
    director->camRoot_PlayEnd_Max = pose("PlayEndMax", {0, 1, -14});
    // With straight curves, half of the move's time is half of the way.
    director->camMoveCurve = director->camRotateCurve = engine::Curve::Linear(0, 0, 1, 1);
    // Without this the director has no gallery, and the `gallery` pointer is not set here.
    if (withGallery) {
        gallery = Object::Create("Gallery", root->transform())->AddComponent<FakeGallery>();
        director->gallery = gallery;
    }
    root->SetActive(true);  // creation steps
}

void FlowTest::Clear(int chapter, int level, double stars) {
    Script::Helper::LevelHelper::AddClear(chapter, level, stars, true);
}

void FlowTest::ClearFirst(int n) {
    testing_support::ClearFirstLevels(n, levelsPerChapter);
}

// Returns false if the routine is still running after `limit` frames; it is not stopped then, so
// tests assert on the result before reading on.
bool FlowTest::Run(engine::Routine r, int limit) {
    auto handle = director->StartRoutine(std::move(r));
    return StepUntil([&] { return !handle.IsRunning(); }, limit);
}

}  // namespace flow_test
