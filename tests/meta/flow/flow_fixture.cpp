#include "flow_fixture.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "foundation/ui/simple_loading.h"
#include "foundation/ui/simple_loading_view.h"
#include "framework/ads/ad_manager.h"
#include "framework/ads/ads_helper.h"
#include "framework/analytics/analytics.h"
#include "framework/app/loader.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"
#include "screens/widgets/toast.h"
#include "sdk/ad_mediation_sdk.h"
#include "sdk/app_open_ads_sdk.h"
#include "sdk/consent_sdk.h"
#include "sdk/header_bidding_sdk.h"

namespace flow_test {

using engine::Object;
using engine::RectTransform;

namespace {

Object* Node(const std::string& name, engine::Transform* parent) {
    Object* o = Object::CreateWith<RectTransform>(name, parent);
    static_cast<RectTransform*>(o->transform())->SetSizeDelta({100, 100});
    return o;
}

engine::Button* ButtonUnder(const std::string& name, engine::Transform* parent) {
    return Node(name, parent)->AddComponent<engine::Button>();
}

}  // namespace

/* GALLERY STAND-IN */

int FakeGallery::Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
}

void FakeGallery::ChangeGallerySpecialParticle(bool isLeft, bool isPlay) {
    calls.push_back(std::string("ChangeGallerySpecialParticle(") + (isLeft ? "left" : "middle") + "," +
                    (isPlay ? "play" : "stop") + ")");
}

engine::Routine FakeGallery::CoroutineInitialize(float, const Script::GameSettings*, int chapterIndex) {
    calls.push_back("CoroutineInitialize(" + std::to_string(chapterIndex) + ")");
    co_yield nullptr;
}

bool FakeGallery::GetPhotoWorldPosition_FromTargetChapter(int level, engine::Vector3& p) {
    calls.push_back("GetPhotoWorldPosition(" + std::to_string(level) + ")");
    p = {1, 2, 3};
    return hasPhotoPlace;
}

bool FakeGallery::UnlockTargetChapterPhoto(int level) {
    calls.push_back("UnlockTargetChapterPhoto(" + std::to_string(level) + ")");
    return photoUnlocks;
}

engine::Routine FakeGallery::CoroutineUnlockChapter(int chapter, std::function<void(bool)> onResult) {
    calls.push_back("CoroutineUnlockChapter(" + std::to_string(chapter) + ")");
    co_yield nullptr;
    if (onResult) onResult(chapterUnlocks);
    co_yield nullptr;
}

/* FIXTURE */

void FlowTest::SetUp() {
    HeadlessWorld::SetUp();
    engine::Screen::SetResolution(540, 960);
    engine::UIModule::Install();
    Orbisk::Statics::DataBase::Reset();
    Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
        R"([{"key":"key"},{"key":"IS_ON","value":"0"}])");
    Orbisk::Core::User::Reset();
    Script::PurchaseManager::Reset();
    Orbisk::Core::Analytics::ResetForTests();
    backend = std::make_shared<sdk::RecordingBackendAnalytics>();
    social = std::make_shared<sdk::RecordingSocialSdk>();
    social->SetInitialized(true);
    sdk::BackendAnalytics::SetInstance(backend);
    sdk::SocialSdk::SetInstance(social);
    Script::Cache::AppCache::Reset();
    Script::Helper::ETCHelper::ResetLaunchValues();
    Script::Helper::LevelHelper::SetCatalogue(nullptr);
    Script::GlobalEvent::Release();
    Script::GameManager::ResetForTests();
    Script::LevelViewHooks::ResetForTests();
    Script::SkinResourceManager::Reset();
    Orbisk::Core::Loader::ResetForTests();
    Script::Toast::reservedMessage().clear();
    engine::SceneManager::Register(Script::Toast::SCENE_NAME, -1, [](engine::Scene&) {});

    Orbisk::BuildTools::BuildSetting b;
    b._rewardedVideo_ios = "rv-unit";
    Orbisk::BuildTools::BuildSetting::SetInstance(std::make_unique<Orbisk::BuildTools::BuildSetting>(b));
    sdk::AdMediationSdk::SetInstance(nullptr);
    sdk::HeaderBiddingSdk::SetInstance(nullptr);
    sdk::AppOpenAdsSdk::SetInstance(nullptr);
    sdk::ConsentSdk::SetInstance(nullptr);
    Orbisk::Ads::AdManager::ResetForTests();
    Orbisk::Kestrune::AdsHelper::Interstitial::ResetForTests();
    Orbisk::Ads::AdManager::Init();
    auto scripted = std::make_unique<ScriptedAds>();
    ads = scripted.get();
    Orbisk::Ads::AdManager::singleton()->SetAdapter(std::move(scripted));

    Orbisk::Util::SimpleLoading::Reset();
    engine::Resources::RegisterPrefab("SimpleLoadingView", [] {
        Object* o = Object::CreateWith<RectTransform>("SimpleLoadingView");
        o->AddComponent<Orbisk::Util::SimpleLoadingView>();
        return o;
    });
}

void FlowTest::TearDown() {
    Orbisk::Ads::AdManager::ResetForTests();
    Orbisk::BuildTools::BuildSetting::SetInstance(nullptr);
    Orbisk::Util::SimpleLoading::Reset();
    Script::GameManager::ResetForTests();
    Script::LevelViewHooks::ResetForTests();
    Script::GlobalEvent::Release();
    Script::Cache::AppCache::Reset();
    Script::Helper::ETCHelper::ResetLaunchValues();
    Script::Helper::LevelHelper::SetCatalogue(nullptr);
    Orbisk::Core::Analytics::ResetForTests();
    sdk::BackendAnalytics::SetInstance(nullptr);
    sdk::SocialSdk::SetInstance(nullptr);
    Orbisk::Core::User::Reset();
    Orbisk::Core::Loader::ResetForTests();
    Orbisk::Statics::DataBase::Reset();
    Script::Toast::reservedMessage().clear();
    HeadlessWorld::TearDown();
    engine::SceneManager::Reset();
}

void FlowTest::MakeSettings(int chapters, int levels, int withSpecial) {
    levelsPerChapter = levels;
    settings = std::make_shared<Script::GameSettings>();
    for (int c = 1; c <= chapters; ++c) {
        auto chapter = std::make_shared<Script::ChapterSettings>();
        chapter->levelList.emplace();
        for (int l = 1; l <= levels; ++l) {
            auto level = std::make_shared<Script::LevelSettings>();
            level->key = c * 100 + l;
            chapter->levelList->push_back(level);
        }
        if (c <= withSpecial) {
            chapter->specialLevel = std::make_shared<Script::LevelSettings>();
            chapter->specialLevel->key = c * 100 + levels + 1;
            chapter->specialLevel->isSpecial = true;
        }
        settings->chapterList.push_back(chapter);
    }
    settings->chapterList_B = settings->chapterList_C = settings->chapterList;
}

void FlowTest::Build(bool withGallery) {
    Object* root = Object::Create("Game");
    root->SetActive(false);
    Object* gmObject = Object::Create("GameManager", root->transform());
    gm = gmObject->AddComponent<Script::GameManager>();
    gm->gameSettings = settings;

    Object* ui = Node("UI", root->transform());
    Object* resultObject = Node("PanelResult", ui->transform());
    result = resultObject->AddComponent<Script::PanelResult>();
    result->group = resultObject->AddComponent<engine::UIGroup>();
    result->btnGetCoin = ButtonUnder("BtnGetCoin", resultObject->transform());
    result->btnClaimAdsCoin = ButtonUnder("BtnClaimAdsCoin", resultObject->transform());
    result->getCoin = Node("Get", resultObject->transform())->AddComponent<engine::Text>();
    result->claimAdsCoin = Node("Claim", resultObject->transform())->AddComponent<engine::Text>();
    result->capture = Node("Capture", resultObject->transform())->AddComponent<engine::RawImage>();

    Object* popupObject = Node("PanelSpecialLevelPopUp", ui->transform());
    popup = popupObject->AddComponent<PanelSpecialLevelPopUp>();
    popup->popUpGroup = popupObject->AddComponent<engine::UIGroup>();
    popup->startSpecialLevelBtn = ButtonUnder("BtnStart", popupObject->transform());
    popup->noThanksBtn = ButtonUnder("BtnNoThanks", popupObject->transform());
    popup->SetActiveSpecialPopUp(false);

    Object* galleryPanelObject = Node("PanelGallery", ui->transform());
    panelGallery = galleryPanelObject->AddComponent<Script::PanelGallery>();
    panelGallery->btnLobby = ButtonUnder("BtnLobby", galleryPanelObject->transform());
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
    director->camMoveCurve = director->camRotateCurve = engine::Curve::Linear(0, 0, 1, 1);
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
    for (int i = 0; i < n; ++i) Clear(1 + i / levelsPerChapter, 1 + i % levelsPerChapter);
}

bool FlowTest::Run(engine::Routine r, int limit) {
    auto handle = director->StartRoutine(std::move(r));
    return StepUntil([&] { return !handle.IsRunning(); }, limit);
}

bool FlowTest::StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void FlowTest::AnswerAd(Code code) {
    ASSERT_TRUE(ads->pending) << "no rewarded ad is waiting";
    auto cb = std::move(ads->pending);
    ads->pending = nullptr;
    cb(code);
    Step(2);
}

int FlowTest::CountEvent(const std::string& name) const {
    int n = 0;
    for (const auto& e : backend->EventNames()) n += e == name;
    return n;
}

}  // namespace flow_test
