/*
 * Runs a popup scene that presents one skin and tells its opener when it is closed. CoroutineOpen
 * puts the skin and a close callback into the static StartParam, loads the scene and waits; Start
 * then reads StartParam and picks the pen view or the frame view. Closing calls
 * StartParam::OnClose, which signals the waiter, and the coroutine goes on to unload the scene.
 * Update turns the pen's turntable in the meantime.
 */
#include "screens/shop/new_skin_v2.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "foundation/util/coroutine_waiter.h"
#include "foundation/util/enum_members.h"
#include "foundation/util/hierarchy_extensions.h"
#include "framework/statics/extension_method.h"
#include "gameplay/drawing/skin_resource_manager.h"

using Orbisk::Statics::EShopType;
using Orbisk::Statics::ETapType;
using Orbisk::Statics::ExtensionMethod;

namespace {

std::string ShopTypeName(EShopType type) {
    for (const auto& m : Orbisk::Util::MembersOf<EShopType>())
        if (m.value == type) return std::string(m.name);
    // A value without a named member is given as its number, so the log line still identifies it.
    return std::to_string(static_cast<int>(type));
}

std::string TabName(ETapType tap) {
    switch (tap) {
        case ETapType::SKIN:
            return ExtensionMethod::Locale("UI_SHOP_TAP_PEN_SKIN");
        case ETapType::ACC:
            return ExtensionMethod::Locale("UI_SHOP_TAP_PEN_ACC");
        case ETapType::FRAME:
            return ExtensionMethod::Locale("UI_SHOP_TAP_THEME_FRAME");
        // Other tab types give an empty name, which leaves the title's argument blank.
        default:
            return "";
    }
}

}  // namespace

// Points the references of a cloned popup at the cloned objects. A new reference field has to be
// added here too, or the copy would go on using the original's object.
void NewSkin_v2::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_sceneAnimation);
    map.Remap(_dummyPen);
    map.Remap(_penRotationTf);
    map.Remap(OBJ_ThemeFrame);
    map.Remap(IMG_ThemeFrame);
    map.Remap(TMP_Title);
    map.Remap(BTN_Close);
    map.Remap(TMP_Close);
}

engine::Routine NewSkin_v2::CoroutineOpen(const Orbisk::Statics::Skin* skin) {
    // Checked before StartParam is touched, so a failed open leaves the parameters as they were
    // and does not wait for a close that cannot come.
    if (!engine::SceneManager::IsRegistered(SCENE_NAME)) {
        engine::Log::Error(std::string("[NewSkin_v2] the scene \"") + SCENE_NAME + "\" is not in this build");
        co_return;
    }
    Orbisk::Util::CoroutineWaiter waiter;
    // Both parameters are set before the load, because Start in the new scene reads them.
    StartParam::NewSkin = skin;
    // The callback captures the waiter by value, so it does not depend on a reference into the
    // coroutine.
    StartParam::OnClose = [waiter] { waiter.Signal(); };
    engine::SceneManager::LoadScene(SCENE_NAME, engine::LoadSceneMode::Additive);
    co_yield waiter.Wait();
    engine::SceneManager::UnloadScene(SCENE_NAME);
}

void NewSkin_v2::LogUnsupported() const {
    // The skin can be null here; the line then reports id 0 and the Unknown shop type.
    const Orbisk::Statics::Skin* skin = StartParam::NewSkin;
    engine::Log::Error("[NewSkin.Start] 지원하지 않는 ShopType 의 스킨 입니다. skinId: " +
                       std::to_string(skin ? skin->id : 0) + ",  " +
                       "shopType: " + ShopTypeName(skin ? skin->ShopType() : EShopType::Unknown));
}

void NewSkin_v2::Start() {
    const Orbisk::Statics::Skin* skin = StartParam::NewSkin;
    const std::string tab = skin ? TabName(skin->TapType()) : std::string();
    if (TMP_Title) TMP_Title->SetText(ExtensionMethod::Locale("UI_NEWSKIN_TITLE", {tab}));
    if (BTN_Close) {
        BTN_Close->onClick.RemoveAllListeners();
        // The callback is looked up at the moment of the click and needs no pointer to this
        // object, since StartParam is static.
        BTN_Close->onClick.AddListener([] {
            if (StartParam::OnClose) StartParam::OnClose();
        });
    }
    if (TMP_Close) TMP_Close->SetText(ExtensionMethod::Locale("UI_NEWSKIN_BTN_CLOSE"));

    // A null skin counts as Unknown and so takes the error path with the unsupported types.
    const EShopType shop = skin ? skin->ShopType() : EShopType::Unknown;
    if (shop == EShopType::THEME) {
        SetView_Theme();
    } else if (shop == EShopType::PEN) {
        SetView_Pen();
    } else {
        LogUnsupported();
        OnClose();
    }
    PlayAnimation(_aniNameShow);
}

void NewSkin_v2::SetView_Pen() {
    // Exactly one of the two views is on; SetView_Theme sets the same pair the other way round.
    if (_dummyPen) _dummyPen->gameObject()->SetActive(true);
    if (OBJ_ThemeFrame) OBJ_ThemeFrame->SetActive(false);
    const Orbisk::Statics::Skin* skin = StartParam::NewSkin;
    const ETapType tap = skin ? skin->TapType() : ETapType::Unknown;
    // A pen item must be a skin or an accessory; another tab type is logged and the popup closes
    // before anything is attached.
    if (tap != ETapType::SKIN && tap != ETapType::ACC) {
        LogUnsupported();
        OnClose();
        return;
    }
    if (!_dummyPen) return;
    _dummyPen->Attach(skin);
    // Asked after Attach, so that it is the accessory in place now; the whole subtree changes
    // layer, and null means there is none.
    if (engine::Object* acc = _dummyPen->CurrentAttachedAcc())
        Orbisk::Util::HierarchyExtensions::SetLayerWithChildren(acc, "UI");
}

void NewSkin_v2::SetView_Theme() {
    if (_dummyPen) _dummyPen->gameObject()->SetActive(false);
    if (OBJ_ThemeFrame) OBJ_ThemeFrame->SetActive(true);
    if (IMG_ThemeFrame)
        IMG_ThemeFrame->sprite = Script::SkinResourceManager::Instance().GetFrameSprite(StartParam::NewSkin);
}

void NewSkin_v2::OnClose() {
    PlayAnimation(_aniNameHide);
    if (StartParam::OnClose) StartParam::OnClose();
}

void NewSkin_v2::PlayAnimation(const std::string& animationName) {
    // An empty clip name means that no animation is set, and the call does nothing.
    if (animationName.empty() || !_sceneAnimation) return;
    _sceneAnimation->Stop();
    _sceneAnimation->SetCurrent(animationName);
    _sceneAnimation->Play(animationName);
}

void NewSkin_v2::Update() {
    _penRotationY += _penRotationSpeed * static_cast<float>(engine::Time::deltaTime());
    // Keeps the angle small so that float precision does not fade: at 45 degrees per second a
    // frame of 1/60 s adds 0.75, and 359.5 becomes 360.25 and then 0.25.
    if (_penRotationY > 360) _penRotationY -= 360;
    if (_penRotationTf) _penRotationTf->SetRotation(engine::Quaternion::Euler(0, _penRotationY, 0));
}

namespace {
// Registers the reset during static initialisation, so that StartParam, which outlives any one
// scene, can be cleared through the registry.
const engine::RegisteredReset kReset{"NewSkin_v2::StartParam", &NewSkin_v2::StartParam::ResetForTests};
}  // namespace
