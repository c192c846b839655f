// The two update-notice facilities: texts by language, one result per popup, and the failures.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/services/app_update_notify_manager.h"
#include "framework/services/update_notify_helper.h"
#include "framework/statics/extension_method.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Core::IUpdateNotifyPopupView;
using Orbisk::Core::UpdateNotifyHelper;
using Orbisk::Core::AppUpdateNotify::AppUpdateNotifyManager;
using Orbisk::Core::AppUpdateNotify::AppUpdateNotifyPopupView;
using Orbisk::Core::AppUpdateNotify::EResult;

engine::Object* BuildAppPopup() {
    engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("AppUpdateNotifyPopupView");
    auto* v = root->AddComponent<AppUpdateNotifyPopupView>();
    auto child = [&](const char* name) {
        return engine::Object::CreateWith<engine::RectTransform>(name, root->transform());
    };
    v->BTN_Update = child("BTN_Update")->AddComponent<engine::Button>();
    v->BTN_NotNow = child("BTN_NotNow")->AddComponent<engine::Button>();
    v->TXT_Title = child("TXT_Title")->AddComponent<engine::Text>();
    v->TXT_Message = child("TXT_Message")->AddComponent<engine::Text>();
    v->TXT_UpdateCaption = child("TXT_UpdateCaption")->AddComponent<engine::Text>();
    v->TXT_NotNowCaption = child("TXT_NotNowCaption")->AddComponent<engine::Text>();
    v->BTN_Update->onClick.AddPersistentListener<AppUpdateNotifyPopupView>(
        v, std::function<void(AppUpdateNotifyPopupView*)>(
               [](AppUpdateNotifyPopupView* p) { p->OnButtonEvent(p->BTN_Update.get()); }));
    return root;
}

// A view that answers when the test tells it to.
class FakeView : public engine::Behaviour, public IUpdateNotifyPopupView {
  public:
    void Show(std::function<void(UpdateNotifyHelper::EResult)> cb) override {
        ++shows;
        callback = std::move(cb);
    }
    void Hide() override { ++hides; }
    std::function<void(UpdateNotifyHelper::EResult)> callback;
    int shows = 0, hides = 0;
};

class UpdateNotifyTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Resources::RegisterPrefab("AppUpdateNotify/AppUpdateNotifyPopupView", BuildAppPopup);
    }
    void Language(int l) {
        Orbisk::Statics::ExtensionMethod::SetLanguageSource([l] { return l; });
    }
};

TEST_F(UpdateNotifyTest, PopupTextsFollowTheLanguageWithEnglishFallback) {
    struct Case {
        int language;
        const char* title;
        const char* message;
        const char* notNow;
    };
    for (const Case& c : {Case{23, "Notice", "이 기능을 사용하려면 업데이트가 필요합니다.", "나중에 하기"},
                          Case{9, "Notice", "This feature requires an update.", "Not now"},  // Dutch: none
                          Case{41, "注意", "此功能需要更新。", "現在不要"},
                          Case{30, "Уведомление", "Эта функция требует обновления.", "Не сейчас"}}) {
        Language(c.language);
        std::optional<EResult> result;
        AppUpdateNotifyManager::ShowPopup([&](EResult r) { result = r; });
        AppUpdateNotifyPopupView* v = AppUpdateNotifyManager::View();
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->gameObject()->activeSelf());
        EXPECT_EQ(v->TXT_Title->text(), c.title) << c.language;
        EXPECT_EQ(v->TXT_Message->text(), c.message);
        EXPECT_EQ(v->TXT_NotNowCaption->text(), c.notNow);
        v->Hide();
        EXPECT_EQ(result, EResult::NotNow);
    }
    EXPECT_EQ(AppUpdateNotifyPopupView::_textSet().size(), 15u);
}

TEST_F(UpdateNotifyTest, DoubleTapReportsOnceAndSecondRequestWaits) {
    int updates = 0;
    AppUpdateNotifyManager::ShowPopup([&](EResult r) { updates += r == EResult::Update; });
    EXPECT_TRUE(AppUpdateNotifyManager::IsVisiblePopup());
    std::optional<EResult> second;
    AppUpdateNotifyManager::ShowPopup([&](EResult r) { second = r; });
    EXPECT_EQ(second, EResult::AlreadyShowing);

    AppUpdateNotifyPopupView* v = AppUpdateNotifyManager::View();
    v->BTN_Update->gameObject()->SetActive(true);
    v->OnButtonEvent(v->BTN_Update.get());
    v->OnButtonEvent(v->BTN_Update.get());
    v->OnButtonEvent(v->BTN_NotNow.get());
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(v->gameObject()->activeSelf());
    EXPECT_FALSE(AppUpdateNotifyManager::IsVisiblePopup());

    // Shown again: the same popup, buttons unlocked.
    std::optional<EResult> third;
    AppUpdateNotifyManager::ShowPopup([&](EResult r) { third = r; });
    EXPECT_EQ(AppUpdateNotifyManager::View(), v);
    v->OnButtonEvent(v->BTN_NotNow.get());
    EXPECT_EQ(third, EResult::NotNow);
}

TEST_F(UpdateNotifyTest, MissingTemplateFailsToShowSilently) {
    engine::Resources::Reset();
    std::optional<EResult> result;
    AppUpdateNotifyManager::ShowPopup([&](EResult r) { result = r; });
    EXPECT_EQ(result, EResult::FailedToShow);
    EXPECT_FALSE(AppUpdateNotifyManager::IsVisiblePopup());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
    AppUpdateNotifyManager::ShowPopup(nullptr);  // a null callback is fine
}

TEST_F(UpdateNotifyTest, HelperFailuresLogAndAnswerNotNow) {
    struct Case {
        std::function<void()> setup;
        std::string error;
    };
    const std::vector<Case> cases = {
        {[] {}, "[UpdateNorifyHelper.TryLoadView] 셋팅 로드에 실패했습니다."},
        {[] {
             engine::Resources::RegisterJson("Orbisk/UpdateNotifySettings", {{"_viewPrefabPath", ""}});
         },
         "[UpdateNorifyHelper.TryLoadView] 셋팅에 프리팹 경로가 없습니다."},
        {[] { engine::Resources::RegisterJson("Orbisk/UpdateNotifySettings", nlohmann::json::object()); },
         "[UpdateNorifyHelper.TryLoadView] 뷰 프리팹 로드에 실패했습니다. 경로 : "
         "OB_UpdateNotifyPopup/UpdateNotifyPopupView"},
        {[] {
             engine::Resources::RegisterJson("Orbisk/UpdateNotifySettings", {{"_viewPrefabPath", "Plain"}});
             engine::Resources::RegisterPrefab("Plain", [] { return engine::Object::Create("Plain"); });
         },
         "[UpdateNotifyHelper.TryLoadView] 뷰에서 IUpdateNotifyPopupView 를 찾지 못했습니다. 경로 : Plain"},
    };
    for (const Case& c : cases) {
        engine::Resources::Reset();
        engine::Resources::SetContentRoot(dataDir + "/none");
        c.setup();
        log->Clear();
        std::optional<UpdateNotifyHelper::EResult> result;
        UpdateNotifyHelper::ShowPopup([&](UpdateNotifyHelper::EResult r) { result = r; });
        EXPECT_EQ(result, UpdateNotifyHelper::EResult::NotNow) << c.error;
        EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
    }
    engine::Resources::SetContentRoot("");
}

TEST_F(UpdateNotifyTest, HelperShowsThroughTheViewInterface) {
    engine::Resources::RegisterJson("Orbisk/UpdateNotifySettings", {{"_viewPrefabPath", "Popup"}});
    int builds = 0;
    engine::Resources::RegisterPrefab("Popup", [&builds] {
        ++builds;
        engine::Object* o = engine::Object::Create("Popup");
        o->AddComponent<FakeView>();
        return o;
    });
    std::optional<UpdateNotifyHelper::EResult> result;
    UpdateNotifyHelper::ShowPopup([&](UpdateNotifyHelper::EResult r) { result = r; });
    auto* view = dynamic_cast<FakeView*>(UpdateNotifyHelper::View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shows, 1);
    EXPECT_TRUE(UpdateNotifyHelper::IsVisiblePopup());
    view->callback(UpdateNotifyHelper::EResult::Update);
    EXPECT_EQ(result, UpdateNotifyHelper::EResult::Update);
    EXPECT_FALSE(UpdateNotifyHelper::IsVisiblePopup());

    UpdateNotifyHelper::ShowPopup(nullptr);
    UpdateNotifyHelper::HidePopup();
    EXPECT_EQ(view->hides, 1);
    EXPECT_FALSE(UpdateNotifyHelper::IsVisiblePopup());
    EXPECT_EQ(builds, 1);
}

}  // namespace
