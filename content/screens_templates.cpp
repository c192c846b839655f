/*
 * Builds the coin display and the toast in code and registers the builders as prefabs, so that
 * other code can instantiate them by name. Each builder creates the object tree, adds the widget
 * script and fills the script's fields with the parts just made, so the script needs no search by
 * name. Registration also adds the font loader and a scene whose content is one instance of the
 * toast prefab.
 */
#include "content/screens_templates.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_group.h"
#include "screens/widgets/coin_hud.h"
#include "screens/widgets/partial_coin.h"
#include "screens/widgets/toast.h"

namespace content {
namespace {

using engine::RectTransform;
using engine::UIBuilder;

const engine::Color kCoinGold{1.0f, 0.8f, 0.2f, 1.0f};

// A bump: x and y scale 1 -> 1.2 -> 1 over 0.15 s.
std::shared_ptr<engine::AnimationClip> BumpClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Bump");
    engine::Curve c({{0, 1}, {0.07f, 1.2f}, {0.15f, 1}});
    clip->SetCurve("", engine::AnimProperty::LocalScaleX, c);
    clip->SetCurve("", engine::AnimProperty::LocalScaleY, c);
    return clip;
}

// Playback on activation is turned off, so the object rests at normal scale until something plays
// the clip. The player is returned for the widget to keep.
engine::ClipPlayer* AddBump(engine::Object* o) {
    auto* player = o->AddComponent<engine::ClipPlayer>();
    player->playAutomatically = false;
    player->AddClip(BumpClip());
    return player;
}

// The piece template: a gold disc with an additive bright copy over it; kept inactive.
Script::PartialCoin* BuildPiece(engine::Transform* parent) {
    engine::Object* o = UIBuilder::Node("PartialCoin", parent, {64, 64});
    auto* img = o->AddComponent<engine::Image>();
    img->SetColor(kCoinGold);
    img->raycastTarget = false;
    engine::Object* additive = UIBuilder::Stretch("Additive", o->transform());
    auto* bright = additive->AddComponent<engine::Image>();
    bright->raycastTarget = false;
    auto* group = additive->AddComponent<engine::UIGroup>();
    // The bright copy starts fully transparent, so a new piece looks plain gold until this group's
    // alpha is raised.
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* piece = o->AddComponent<Script::PartialCoin>();
    piece->m_Transform = UIBuilder::Rect(o);
    piece->m_AdditiveGroup = group;
    // Deactivated last, once its fields are filled. The template itself must stay hidden; what is
    // shown are copies, which need activating.
    o->SetActive(false);
    return piece;
}

// The coin display: frame, icon and number, the spread point, the pool and the piece template.
engine::Object* BuildCoinHud() {
    engine::Object* root = engine::Object::CreateWith<RectTransform>("CoinHud");
    UIBuilder::Rect(root)->SetSizeDelta({256, 80});
    auto* hud = root->AddComponent<Script::CoinHud>();

    engine::Object* frame = UIBuilder::Node("Frame", root->transform(), {160, 72});
    auto* frameImg = frame->AddComponent<engine::Image>();
    frameImg->SetColor(engine::Color{0, 0, 0, 0.45f});
    frameImg->raycastTarget = false;
    hud->m_Fram = UIBuilder::Rect(frame);

    engine::Object* icon = UIBuilder::Node("IconCoin", root->transform(), {64, 64}, {-70, 0});
    auto* iconImg = icon->AddComponent<engine::Image>();
    iconImg->SetColor(kCoinGold);
    iconImg->raycastTarget = false;
    hud->m_IconCoin = UIBuilder::Rect(icon);
    hud->m_IconCoinAnim = AddBump(icon);

    // Best-fit limits are 20 to 40, so a long number may shrink to half size before it runs over
    // the 150 wide box.
    engine::Text* coin = UIBuilder::Label("Coin", root->transform(), "0", 40, {150, 64}, {20, 0},
                                          engine::Color::white(), true);
    coin->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    coin->resizeTextMinSize = 20;
    coin->resizeTextMaxSize = 40;
    hud->m_TMPCoinAnim = AddBump(coin->gameObject());
    engine::Text* fx =
        UIBuilder::Label("FXCoin", root->transform(), "", 40, {150, 64}, {20, 0}, kCoinGold, true);
    // Order matters to whoever indexes this list: the plain white number comes first, the gold
    // effect text second. Both have the same box and position, so they lie exactly on each other.
    hud->m_Tmp = {coin, fx};

    // A zero-sized marker of which just the position counts, 600 units below the middle of the
    // display. It moves and scales with the display.
    hud->m_SpreadCoinCenter =
        UIBuilder::Rect(UIBuilder::Node("SpreadCenter", root->transform(), {0, 0}, {0, -600}));
    engine::Object* pool = UIBuilder::Node("Pool", root->transform(), {0, 0});
    hud->m_PoolRoot = UIBuilder::Rect(pool);
    hud->m_OriginPartial = BuildPiece(root->transform());
    // Both curves run from 0 to 1 over a time of 0 to 1, so they are to be sampled with normalised
    // progress, not with seconds.
    hud->m_SpreadCoinCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    hud->m_AbsorbCoinCurve = engine::Curve::EaseInOut(0, 0, 1, 1);

    hud->audioSource = root->AddComponent<engine::AudioSource>();
    hud->audioSource->playOnAwake = false;
    return root;
}

// The toast: an overlay canvas above everything holding the toast, whose clip fades the message
// in, holds it and fades it out, then deactivates the toast.
engine::Object* BuildToast() {
    engine::Object* root = UIBuilder::OverlayCanvas("ToastCanvas", 31000);
    engine::Object* o = UIBuilder::Node("Toast", root->transform(), {900, 110}, {0, -500});
    auto* bg = o->AddComponent<engine::Image>();
    bg->SetColor(engine::Color{0, 0, 0, 0.7f});
    bg->raycastTarget = false;
    // The message is display only: with raycasts not blocked, touches on it go to whatever lies
    // beneath.
    auto* group = o->AddComponent<engine::UIGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::Text* notice =
        UIBuilder::Label("Notice", o->transform(), "", 40, {860, 100}, {0, 0}, engine::Color::white());

    auto clip = std::make_shared<engine::AnimationClip>("ToastShow");
    // Alpha reaches 1 at 0.2 s, holds for 1.6 s until 1.8 s and is back at 0 at 2.0 s. The
    // deactivate event has the same 2.0 s, so a change of the last key needs the same change
    // there, or the toast vanishes early or lingers unseen.
    clip->SetCurve("", engine::AnimProperty::GroupAlpha,
                   engine::Curve({{0, 0}, {0.2f, 1}, {1.8f, 1}, {2.0f, 0}}));
    clip->AddEvent(engine::AnimationEvent::Deactivate(2.0f));
    // Unlike the bump players, this one keeps the default setting for automatic playback.
    auto* anim = o->AddComponent<engine::ClipPlayer>();
    anim->AddClip(clip);

    auto* toast = o->AddComponent<Script::Toast>();
    toast->anim = anim;
    toast->notice = notice;
    return root;
}

// Parsing runs with exceptions off, so broken JSON gives a discarded value that fails is_object
// and ends in the same logged nullptr as a missing or non-string family. The file holds no glyphs;
// it just names the family to look up.
std::shared_ptr<engine::Font> LoadFontFile(const std::string& bytes, const std::string& path) {
    auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (!doc.is_object() || !doc.contains("family") || !doc["family"].is_string()) {
        engine::Log::Error("Font resource without a family: " + path);
        return nullptr;
    }
    return engine::Font::Find(doc["family"].get<std::string>());
}

}  // namespace

void RegisterScreensTemplates() {
    engine::Resources::RegisterLoader<engine::Font>({".font"}, LoadFontFile);
    engine::Resources::RegisterPrefab("CoinHud", BuildCoinHud);
    engine::Resources::RegisterPrefab("Toast", BuildToast);
    // The prefab is looked up when the scene is built, not here, so the name "Toast" must match
    // the registration above.
    engine::SceneManager::Register(Script::Toast::SCENE_NAME, -1, [](engine::Scene&) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Toast");
        engine::Object::Instantiate(prefab.get());
    });
}

}  // namespace content
