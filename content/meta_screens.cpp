// The meta game's part of the game scene: the room and its theme items, the theme preview and
// theme panel, the daily reward panel, the options popup and the bonus-level widget and result.
#include "content/meta_screens.h"

#include <map>
#include <string>

#include "content/game_pieces.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/particles/particles.h"
#include "engine/particles/particles_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/ui_particle.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/remote_config.h"
#include "gameplay/anim/anim_alpha_fade.h"
#include "gameplay/anim/anim_scale.h"
#include "meta/flow/app_manager.h"
#include "screens/panels/panel_daily.h"
#include "screens/panels/panel_theme.h"

namespace content::game {

using engine::AnimProperty;
using engine::Curve;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Key = Script::LocaleHelper::EKey;

namespace {

// Anchor points as fractions of the parent rectangle with y pointing up, so pieces hung from a top
// edge take negative y offsets ({0, -150}) and those on the bottom edge positive ones ({0, 300}).
const Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
// Translucent fill behind the popups and panels. The colour alone does not stop touches: the code
// that uses it also turns on raycastTarget, so that the screen below cannot be pressed.
const engine::Color kDim{0.1f, 0.1f, 0.16f, 0.55f};
const engine::Color kOrange{1.0f, 0.62f, 0.22f, 1};

/* PICTURES OF THE META GAME ("Meta/UI/<name>", "Meta/Room/<name>") */

std::shared_ptr<engine::Sprite> MetaSprite(const std::string& folder, const std::string& name, float ppu,
                                           engine::Vector4 border = {}) {
    // Holds weak pointers, so a sprite lives only as long as something uses it, and an expired
    // entry is loaded again on the next request.
    static std::map<std::string, std::weak_ptr<engine::Sprite>> cache;
    const std::string path = "Meta/" + folder + "/" + name;
    const std::string key = path + "@" + std::to_string(ppu);
    if (auto hit = cache[key].lock()) return hit;
    auto tex = engine::Resources::Load<engine::Texture>(path);
    // A missing picture is logged and gives null, which callers must accept. Nothing usable is
    // stored in the cache, so a later request tries the load again.
    if (!tex) {
        engine::Log::Error("[GameScene] missing picture " + path);
        return nullptr;
    }
    // The sprite covers the full texture and has its pivot in the centre, which is why the
    // positions in kGroupItems are centres.
    auto sprite = engine::Sprite::Create(
        tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, {0.5f, 0.5f}, ppu,
        border);
    sprite->name = name;
    cache[key] = sprite;
    return sprite;
}
std::shared_ptr<engine::Sprite> MetaUiSprite(const std::string& name) {
    // rfind(prefix, 0) == 0 tests whether the name starts with the prefix. "card_room" and
    // "day_open" thus get a border of 40 on all four sides and can be stretched; "icon_close" gets
    // none.
    const bool card = name.rfind("card_", 0) == 0 || name.rfind("day_", 0) == 0;
    return MetaSprite("UI", name, 100, card ? engine::Vector4{40, 40, 40, 40} : engine::Vector4{});
}
engine::Image* MetaPicture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                           Vector2 size, Vector2 pos = {}, bool raycast = false) {
    // The sprite's border decides the drawing: with a border the image is sliced and fills `size`,
    // without one it is simple and keeps its proportions inside `size`. Touches are off by
    // default, so an icon laid on a button does not catch the press meant for that button.
    auto* img = Node(name, parent, size, pos)->AddComponent<engine::Image>();
    img->sprite = MetaUiSprite(sprite);
    if (img->sprite && img->sprite->border() != engine::Vector4{}) img->type = engine::Image::Type::Sliced;
    img->preserveAspect = img->type == engine::Image::Type::Simple;
    img->raycastTarget = raycast;
    return img;
}
engine::Button* MetaButton(const std::string& name, engine::Transform* parent, const std::string& sprite,
                           Vector2 size, Vector2 pos) {
    // Builds an ordinary button first and then swaps its face, so this relies on ButtonOn placing
    // the Image on the button's own object. The new face is unsliced and keeps its proportions,
    // which suits icons and toggles.
    engine::Button* b = ButtonOn(name, parent, "button_white", size, pos);
    auto* face = b->gameObject()->GetComponent<engine::Image>();
    face->sprite = MetaUiSprite(sprite);
    face->type = engine::Image::Type::Simple;
    face->preserveAspect = true;
    return b;
}

// Alpha and input are set together: a group at alpha 0 that still blocked raycasts would swallow
// touches for whatever lies behind it.
engine::UIGroup* Group(Object* o, bool visible) {
    auto* g = o->AddComponent<engine::UIGroup>();
    g->alpha = visible ? 1.0f : 0.0f;
    g->interactable = g->blocksRaycasts = visible;
    return g;
}
// The curve spans 0 to 1 while the duration sits apart in timeLength, so changing the length needs
// no new curve. The rewind comes last, once both are set.
Script::Anim::AnimScale* PopStep(Object* o, float length = 0.25f) {
    auto* step = o->AddComponent<Script::Anim::AnimScale>();
    step->timeLength = length;
    step->factorCurve = PopIn(1);
    step->FinishRewind();
    return step;
}
// Adds its own UIGroup, hidden and with input off to agree with startAlpha 0. The two finish flags
// concern the input switches that Group has just cleared.
Script::Anim::AnimAlphaFade* FadeStep(Object* o, float length = 0.2f) {
    auto* step = o->AddComponent<Script::Anim::AnimAlphaFade>();
    step->timeLength = length;
    step->startAlpha = 0;
    step->finishAlpha = 1;
    step->finishUseInteractable = step->finishUseBlocklaycast = true;
    step->curve = Curve::EaseInOut(0, 0, 1, 1);
    step->canvasGroup = Group(o, false);
    return step;
}
// A clip that holds `path`'s active flag at `on`.
std::shared_ptr<engine::AnimationClip> HoldActive(const std::string& name, const std::string& path, bool on) {
    // Both keys carry the same value, so the result does not depend on when the clip is sampled;
    // the second key merely gives it a length of 0.05 seconds. The daily panel's animator uses
    // such clips as its Shown and Hidden states.
    return Clip(name, AnimProperty::Active, Curve({{0, on ? 1.0f : 0.0f}, {0.05f, on ? 1.0f : 0.0f}}), path);
}
// Sparkles in the world (the room's reveals) or on the screen.
engine::Particles* Sparkles(const std::string& name, engine::Transform* parent, Vector3 local, float radius,
                            float size, int count, bool loop, bool ui) {
    // On the screen the effect needs a rectangle, and only x and y of `local` count. In the world
    // the full position is used, so z can move the sparkles off their parent's plane.
    Object* o = ui ? Node(name, parent, {10, 10}, {local.x, local.y}) : Object::Create(name, parent);
    if (!ui) o->transform()->SetLocalPosition(local);
    auto* p = o->AddComponent<engine::Particles>();
    // Together with the Stop() at the end this keeps the effect silent until its owner plays it.
    p->main.playOnAwake = false;
    p->main.loop = loop;
    p->main.duration = loop ? 1.0f : 0.5f;
    p->main.startLifetime = engine::MinMaxCurve(0.5f, 1.1f);
    // Speed follows the radius so that large and small effects spread in proportion: a radius of
    // 0.8 gives 0.64 to 1.76 units per second.
    p->main.startSpeed = engine::MinMaxCurve(radius * 0.8f, radius * 2.2f);
    p->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    p->main.startRotation = engine::MinMaxCurve(0, 360);
    p->main.startColor = engine::MinMaxGradient(kWhite, kSun);
    p->main.simulationSpace = engine::ParticleSimulationSpace::Local;
    // `count` means two things: particles per second for a looping effect, or the size of a single
    // burst otherwise. The room's opening effect throws 28 at once, its looping result effect
    // emits 18 a second.
    p->emission.rateOverTime = loop ? static_cast<float>(count) : 0.0f;
    if (!loop) {
        engine::ParticleBurst b;
        b.count = static_cast<float>(count);
        p->emission.bursts = {b};
    }
    p->shape.shapeType = engine::ParticleShapeType::Circle;
    p->shape.radius = radius;
    p->colorOverLifetime.enabled = true;
    // The colour key stays white so the start colour is not tinted; alpha holds at 1 for the first
    // 60% of a particle's life and then falls to 0.
    p->colorOverLifetime.color =
        engine::MinMaxGradient(engine::Gradient({{kWhite, 0}, {kWhite, 1}}, {{1, 0}, {1, 0.6f}, {0, 1}}));
    auto* r = o->AddComponent<engine::ParticlesRenderer>();
    auto mat = std::make_shared<engine::Material>();
    mat->SetMainTexture(engine::Resources::Load<engine::Texture>("Game/UI/sparkle"));
    r->SetSharedMaterial(mat);
    // Above the room pieces, which lie between -130 (wall) and -105 (boxes), so sparkles are drawn
    // over them.
    r->sortingOrder = -60;
    if (ui) o->AddComponent<Orbisk::UI::Util::UIParticle>()->raycastTarget = false;
    p->Stop();
    return p;
}

/* THE ROOM */

struct Placed {
    // Picture name under "Meta/Room/"; BuildRoom also uses it as the object's name.
    const char* picture;
    Vector3 at;  // centre, world units from the room's origin
};
// Items 1..3 of each group (item 0, the moving boxes, is the same for every group).
const Placed kGroupItems[6][3] = {
    {{"default_window", {0.2f, 5.4f, 0}},
     {"default_plant", {-2.9f, 1.5f, 0}},
     {"default_armchair", {2.3f, 1.3f, 0}}},
    {{"playroom_bunting", {0, 8.6f, 0}},
     {"playroom_teddy", {-2.6f, 1.4f, 0}},
     {"playroom_blocks", {2.6f, 1.1f, 0}}},
    {{"library_shelf", {0, 3.4f, 0}}, {"library_lamp", {-2.9f, 1.6f, 0}}, {"library_globe", {2.7f, 1.3f, 0}}},
    {{"garden_trellis", {0, 4.6f, 0}}, {"garden_pots", {-2.4f, 1.0f, 0}}, {"garden_can", {2.6f, 0.9f, 0}}},
    {{"park_wheel", {0, 5.6f, 0}}, {"park_balloons", {-2.8f, 2.9f, 0}}, {"park_icecream", {2.8f, 1.4f, 0}}},
    {{"movies_screen", {0, 5.6f, 0}}, {"movies_reel", {-2.7f, 1.1f, 0}}, {"movies_clapper", {2.7f, 1.1f, 0}}},
};

// Makes one piece of the room: the sprite, a 0.45 second pop-in clip and a one-shot sparkle for
// opening. With `result` set it also gets a looping sparkle; otherwise _resultParticle is not
// assigned, so code using it must check first.
ThemeItem* RoomItem(const std::string& name, engine::Transform* room, const std::string& picture, Vector3 at,
                    int order, bool result) {
    Object* o = Object::Create(name, room);
    o->transform()->SetLocalPosition(at);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = MetaSprite("Room", picture, 100);
    r->sortingOrder = order;
    auto* item = o->AddComponent<ThemeItem>();
    item->_anim = Player(o, {ScaleClip("ThemeItemShow", PopIn(0.45f))});
    // The sparkles are children of the piece, so they move with it, and sit 0.1 off its plane in
    // z.
    item->_openParticle =
        Sparkles("OpenParticle", o->transform(), {0, 0, -0.1f}, 0.8f, 0.22f, 28, false, false);
    if (result)
        item->_resultParticle =
            Sparkles("ResultParticle", o->transform(), {0, 0, -0.1f}, 1.2f, 0.18f, 18, true, false);
    return item;
}

// Hangs the wall and adds four pieces to each of the manager's six groups. The pieces are
// appended, so a second call on the same manager would double the lists.
void BuildRoom(engine::Transform* room, Script::ThemeManager* m) {
    Object* wall = Object::Create("Wall", room);
    wall->transform()->SetLocalPosition({0, 6.0f, 0.5f});
    auto* wr = wall->AddComponent<engine::SpriteRenderer>();
    // At 50 pixels per unit the wall is drawn twice as large as a picture at the 100 used for the
    // pieces: 100 pixels cover 2 units instead of 1.
    wr->sprite = MetaSprite("Room", "room_wall", 50);
    wr->sortingOrder = -130;
    for (int g = 0; g < 6; ++g) {
        // The position in this list is the item number: boxes at 0, then the three entries of
        // kGroupItems[g] at 1 to 3. Keep the order of the push_back calls.
        Script::ThemeManager::Items& items = m->ItemsOf(g);
        // Order -105 puts the boxes in front of the standing pieces (-110) and the big wall piece
        // (-120). They share one place in all six groups.
        items.push_back(RoomItem("Boxes_" + std::to_string(g), room, "boxes", {0.1f, 1.2f, 0}, -105, false));
        for (int i = 0; i < 3; ++i) {
            const Placed& p = kGroupItems[g][i];
            // The big wall piece hangs behind the standing ones.
            items.push_back(RoomItem(std::string(p.picture), room, p.picture, p.at, i == 0 ? -120 : -110,
                                     g == 0 && i == 0));
        }
    }
}

/* THEME PREVIEW AND PANEL */

Script::PanelThemePreview* BuildThemePreview(engine::Transform* ui) {
    // Builds the preview that lies over the room. Its root stays active and is hidden through the
    // UIGroup, unlike the theme and daily panels, whose roots are switched off. The parts listed
    // in _animList bring their own starting state.
    Object* root = Stretch("PanelThemePreview", ui);
    auto* preview = root->AddComponent<Script::PanelThemePreview>();
    preview->_group = Group(root, false);

    Object* title = Node("Title", root->transform(), {560, 150});
    Anchor(title, kTop, {0, -150});
    Picture("Plate", title->transform(), "card", {560, 130});
    KeyLabel("Label", title->transform(), Key::THEME_TITLE, 64, {500, 100}, {0, 4}, kInk);

    // The button sits in a holder because the pop step at the end scales the holder, leaving the
    // button's own scale untouched. "Themes" and "Buy" are built the same way, and their captions
    // and icons scale along.
    Object* back = Node("Back", root->transform(), {150, 150});
    Anchor(back, kTopLeft, {120, -150});
    preview->_returnBtn =
        ButtonOn("BtnThemePreviewReturn", back->transform(), "round_white", {140, 140}, {0, 0});
    engine::Image* arrow = MetaPicture("Icon", preview->_returnBtn->transform(), "arrow_up", {70, 70});
    // A quarter turn makes the upward arrow point left, so the same picture serves for going back
    // and for the purchase.
    arrow->transform()->SetLocalEulerAngles({0, 0, 90});
    arrow->SetColor(kInk);

    // The bottom row, on the desk below the room: the purchase in the middle, the themes beside it.
    Object* themes = Node("Themes", root->transform(), {170, 200});
    Anchor(themes, kBottom, {400, 300});
    preview->_themePanelBtn =
        ButtonOn("BtnThemePanel", themes->transform(), "round_white", {150, 150}, {0, 0});
    MetaPicture("Icon", preview->_themePanelBtn->transform(), "icon_palette", {100, 100});
    KeyLabel("Caption", themes->transform(), Key::THEME_TITLE, 30, {220, 44}, {0, -98}, kInk);

    Object* buy = Node("Buy", root->transform(), {520, 190});
    Anchor(buy, kBottom, {0, 300});
    preview->_purchaseBtn = ButtonOn("BtnThemePurchase", buy->transform(), "button_sun", {500, 170}, {0, 0});
    engine::Transform* face = preview->_purchaseBtn->transform();
    // Arrow and lock share one spot on the button. The lock starts switched off, so whoever shows
    // one has to hide the other.
    preview->_purchaseArrow = MetaPicture("Arrow", face, "arrow_up", {80, 80}, {-170, 6});
    preview->_lockImage = MetaPicture("Lock", face, "lock", {90, 90}, {-170, 6});
    preview->_lockImage->gameObject()->SetActive(false);
    // Made before the coin at the same position, so the glow lies behind it.
    engine::Image* light = Picture("CoinLight", face, "glow", {170, 170}, {-50, 6});
    preview->_coinLight = light->gameObject();
    Picture("Coin", face, "coin", {84, 84}, {-50, 6});
    preview->_costTmp = Label("Cost", face, "0", 64, {220, 100}, {110, 8}, kWhite);

    // The popup that offers coins for a rewarded ad.
    engine::Image* popup = Plain("PopUpAds", root->transform(), kDim, {0, 0});
    Rect(popup->gameObject())->StretchToParent();
    popup->raycastTarget = true;
    preview->_popUpAds = popup;
    Object* card = Node("Card", popup->transform(), {860, 760});
    Picture("Back", card->transform(), "card", {860, 760});
    KeyLabel("Text", card->transform(), Key::THEME_POPUP_GET_MORE_Coin, 50, {720, 200}, {0, 210}, kInk);
    Picture("Glow", card->transform(), "glow", {320, 320}, {0, 10});
    Picture("Coin", card->transform(), "coin", {150, 150}, {-80, 10});
    preview->_adsCoinCost = Label("Coins", card->transform(), "0", 80, {240, 120}, {110, 10}, kInk);
    preview->_adsCoinBtn = ButtonOn("BtnAdsCoin", card->transform(), "button_mint", {520, 150}, {0, -250});
    Picture("Icon", preview->_adsCoinBtn->transform(), "icon_video", {90, 90}, {-170, 6});
    KeyLabel("Label", preview->_adsCoinBtn->transform(), Key::INGAME_CLAIM, 54, {300, 100}, {50, 8}, kWhite);
    preview->_popUpClose =
        MetaButton("BtnAdsPopUpClose", card->transform(), "icon_close", {110, 110}, {380, 330});
    // Switched off at object level, so it stays hidden even when the preview's group is made
    // visible.
    popup->gameObject()->SetActive(false);

    // The title fades while the three holders pop in, and the purchase takes 0.3 seconds against
    // 0.2 for the rest. These calls also add the step components, so they must run after the four
    // objects exist.
    preview->_animList = {FadeStep(title, 0.2f), PopStep(back, 0.2f), PopStep(themes, 0.2f),
                          PopStep(buy, 0.3f)};
    return preview;
}

// Indexed by theme number, in the same order as kGroupItems and the slots in BuildThemePanel; 2 is
// the library. A new or moved theme must be changed in all three.
const Key kThemeNames[6] = {Key::THEME_PHOTO_ROOM, Key::THEME_PLAY_ROOM,  Key::THEME_LIBRARY,
                            Key::THEME_GARDEN,     Key::THEME_THEME_PARK, Key::THEME_MOVIES};

// Builds the sheet with one button per theme. `libraryCost` is only written as text on the
// library's badge here, so the price must be known before the call.
PanelTheme* BuildThemePanel(engine::Transform* ui, int libraryCost) {
    Object* root = Stretch("PanelTheme", ui);
    auto* panel = root->AddComponent<PanelTheme>();
    engine::Image* dim = Plain("Dim", root->transform(), kDim, {0, 0});
    Rect(dim->gameObject())->StretchToParent();
    dim->raycastTarget = true;
    Object* sheet = Node("Sheet", root->transform(), {1000, 980});
    Anchor(sheet, kBottom, {0, 640});
    Picture("Back", sheet->transform(), "card", {1000, 980});
    KeyLabel("Title", sheet->transform(), Key::THEME_TITLE, 60, {600, 90}, {0, 410}, kInk);
    panel->_ReturnPanelPreview =
        MetaButton("BtnThemePanelReturn", sheet->transform(), "icon_close", {110, 110}, {430, 420});

    // Pointers to the panel's named fields in theme-number order, so that the loop can fill both
    // these fields and the _themeButtons list with the same button.
    engine::Ref<ThemeButton>* slots[6] = {&panel->_defaultTheme, &panel->_playRoomTheme,
                                          &panel->_libraryTheme, &panel->_gardenTheme,
                                          &panel->_ParkTheme,    &panel->_moviesTheme};
    for (int g = 0; g < 6; ++g) {
        // A grid of three columns and two rows, 310 apart across and 380 down. Theme 4 is column 1
        // of row 1: x = -310 + 310 = 0, y = 170 - 380 = -210.
        const Vector2 at{-310.0f + (g % 3) * 310.0f, 170.0f - (g / 3) * 380.0f};
        engine::Button* b =
            ButtonOn("Theme" + std::to_string(g), sheet->transform(), "button_white", {280, 340}, at);
        auto* tb = b->gameObject()->AddComponent<ThemeButton>();
        // The cast relies on ETheme counting from 0 in the order of the slots above.
        tb->THEME = static_cast<ThemeButton::ETheme>(g);
        tb->_themeBtn = b;
        tb->_nomalFrameSprite = MetaUiSprite("card_room");
        tb->_targetFrameSprite = MetaUiSprite("card_target");
        // Same size as the button, so the frame covers the white face; it begins with the picture
        // of the normal state.
        tb->_frameImg = MetaPicture("Frame", b->transform(), "card_room", {280, 340});
        engine::Image* thumb =
            Node("Thumb", b->transform(), {220, 210}, {0, 36})->AddComponent<engine::Image>();
        // The thumbnail is the theme's big wall piece, for example "park_wheel" for theme 4. The
        // ppu of 100 matches RoomItem, so both share one cached sprite.
        thumb->sprite = MetaSprite("Room", kGroupItems[g][0].picture, 100);
        thumb->preserveAspect = true;
        thumb->raycastTarget = false;
        tb->_themeTitle = KeyLabel("Title", b->transform(), kThemeNames[g], 34, {250, 56}, {0, -128}, kInk);
        if (g == 2) {  // the library opens for coins: its badge is the price
            engine::Image* badge = Picture("CoinBadge", b->transform(), "shade_pill", {190, 70}, {0, 40});
            Picture("Coin", badge->transform(), "coin", {52, 52}, {-52, 0});
            tb->_themeCost = Label("Cost", badge->transform(), std::to_string(libraryCost), 40, {120, 60},
                                   {30, 2}, kWhite);
            tb->_adsImg = badge;
        } else {
            tb->_adsImg = Picture("AdBadge", b->transform(), "badge_ad", {110, 70}, {90, 138});
        }
        // The library's lock sits in the corner where the others show the ad badge.
        tb->_guideImg = g == 2 ? MetaPicture("Lock", b->transform(), "lock", {76, 76}, {96, 134})
                               : MetaPicture("Lock", b->transform(), "lock", {90, 90}, {0, 40});
        // The clip finds its target by the child's name, so renaming the "AdBadge" picture means
        // changing this path too.
        tb->_anim = Player(b->gameObject(), {ScaleClip(ThemeButton::CLIP_ADS_HIDE, PopIn(0.25f), "AdBadge")});
        *slots[g] = tb;
        // Appended in theme order, so the list index equals the theme number.
        panel->_themeButtons.push_back(tb);
    }
    // Switched off last, once the buttons and their references are complete.
    root->SetActive(false);
    return panel;
}

/* DAILY REWARD */

int AuthoredDailyCells() {
    // The number of days follows the configured reward list, a comma-separated text: "10,20,30"
    // has two commas and gives 3 cells. With no row or an empty value the panel gets 7. Commas are
    // counted without looking at the entries, so a trailing comma adds a cell.
    const auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::RemoteConfig>(
        std::string(Orbisk::Statics::RemoteConfig::ATTEND_COST));
    if (!row || row->value.empty()) return 7;
    int n = 1;
    for (char c : row->value) n += c == ',';
    return n;
}

// Builds the daily panel and its manager on separate objects. The manager and its audio source sit
// on a holder that stays active, while the panel root, kept in _contents, is switched off at the
// end; the manager can so go on working while the panel is hidden.
Script::DailyRewardManager* BuildDailyPanel(engine::Transform* ui) {
    Object* holder = Object::Create("DailyRewardManager", ui);
    auto* m = holder->AddComponent<Script::DailyRewardManager>();
    Object* root = Stretch("PanelDaily", ui);
    m->_contents = root;
    engine::Image* dim = Plain("Dim", root->transform(), kDim, {0, 0});
    Rect(dim->gameObject())->StretchToParent();
    dim->raycastTarget = true;
    auto* panel = root->AddComponent<Script::PanelDaily>();
    m->_panelDaily = panel;

    Object* card = Node("Card", root->transform(), {1000, 1240}, {0, 80});
    Picture("Back", card->transform(), "card", {1000, 1240});
    MetaPicture("Gift", card->transform(), "gift", {170, 170}, {0, 575});
    KeyLabel("Title", card->transform(), Key::DAILY_TITLE, 66, {800, 100}, {0, 445}, kInk);

    const int cells = AuthoredDailyCells();
    const int perRow = 4;
    // Division rounded up: 7 cells give (7 + 3) / 4 = 2 rows.
    const int rows = (cells + perRow - 1) / perRow;
    for (int i = 0; i < cells; ++i) {
        const int row = i / perRow, col = i % perRow;
        // The last row may be shorter and is centred on its own count: 7 cells make rows of 4 and
        // 3.
        const int inRow = std::min(perRow, cells - row * perRow);
        // Cells are centred around x = 0. For 7 days the first row has x = -337.5, -112.5, 112.5,
        // 337.5 at y = 225, the second -225, 0, 225 at y = -75. A single row is lowered by 150 to
        // y = 75. Two rows, that is up to 8 days, fit above the buttons at y = -360.
        const Vector2 at{(col - (inRow - 1) / 2.0f) * 225.0f, 225.0f - row * 300.0f - (rows == 1 ? 150 : 0)};
        // Made before the day button and larger than it, so it shows as a rim around the cell. It
        // is a sibling, not a child, so its pulse does not scale the button.
        engine::Image* glow =
            Picture("Highlight" + std::to_string(i + 1), card->transform(), "glow", {320, 360}, at);
        engine::Button* b =
            ButtonOn("Day" + std::to_string(i + 1), card->transform(), "button_white", {210, 270}, at);
        auto* cell = b->gameObject()->AddComponent<Script::DailyButton>();
        cell->_dayButton = b;
        cell->_unlockSprite = MetaUiSprite("day_open");
        cell->_acheiveSprite = MetaUiSprite("day_claimed");
        cell->_lockSprite = MetaUiSprite("day_locked");
        // The lambda is called on the spot because the clip must be set to loop before Player
        // receives it. First and last key are both 1, so the pulse repeats without a jump.
        Player(glow->gameObject(), {[] {
                   auto c = ScaleClip("Pulse", Curve({{0, 1}, {0.6f, 1.08f}, {1.2f, 1}}));
                   c->wrapMode = engine::AnimWrapMode::Loop;
                   return c;
               }()},
               true);
        cell->_impectImage = glow->gameObject();
        auto* face = b->gameObject()->GetComponent<engine::Image>();
        // Cells begin with the locked look, with the glow and the check mark switched off further
        // down. The type is sliced because "day_" pictures carry a border.
        face->sprite = cell->_lockSprite;
        face->type = engine::Image::Type::Sliced;
        cell->_btnImage = face;
        Label("Day", b->transform(),
              Orbisk::Statics::ExtensionMethod::Locale("DAILY") + " " + std::to_string(i + 1), 34, {190, 50},
              {0, 96}, kInk);
        Picture("Coin", b->transform(), "coin", {86, 86}, {0, 10});
        cell->_costTmp = Label("Cost", b->transform(), "", 42, {190, 60}, {0, -80}, kInk);
        cell->_btnHideImage = MetaPicture("Claimed", b->transform(), "check", {120, 120}, {0, 0});
        cell->_btnHideImage->gameObject()->SetActive(false);
        glow->gameObject()->SetActive(false);
        // Index i holds day i + 1; the labels count from 1, the list from 0.
        m->_dailyBtns.push_back(cell);
    }

    // Claim and next-day buttons share this height and are both centred, so they overlap if shown
    // together. The animator layers below switch them separately, and the triggers have to keep
    // them apart.
    const float bottom = -360;
    panel->ClaimButton = ButtonOn("BtnDailyClaim", card->transform(), "button_mint", {520, 150}, {0, bottom});
    KeyLabel("Label", panel->ClaimButton->transform(), Key::INGAME_CLAIM, 56, {440, 100}, {0, 8}, kWhite);
    panel->nextDailyButton =
        ButtonOn("BtnDailyNextDay", card->transform(), "button_sky", {600, 150}, {0, bottom});
    Picture("Icon", panel->nextDailyButton->transform(), "icon_video", {90, 90}, {-210, 6});
    KeyLabel("Label", panel->nextDailyButton->transform(), Key::DAILY_NEXT_DAY, 50, {420, 100}, {50, 8},
             kWhite);
    panel->noThanksButton =
        ButtonOn("BtnDailyNoThanks", card->transform(), "shade_pill", {400, 96}, {0, -520});
    KeyLabel("Label", panel->noThanksButton->transform(), Key::DAILY_NO_THANKS, 40, {400, 80}, {0, 4},
             kWhite);
    panel->closeButton = MetaButton("BtnDailyClose", card->transform(), "icon_close", {120, 120}, {430, 560});

    // One layer per button the controller's triggers move (each starts hidden).
    auto controller = std::make_shared<engine::AnimatorController>();
    // The paths start at the panel root, where the Animator is added, and must match the object
    // names given above. The trigger names must match those the panel's code fires letter for
    // letter, including "VisialbeNoThanks".
    struct Pair {
        const char* layer;
        const char* path;
        const char* show;
        const char* hide;
    } pairs[] = {{"Ads", "Card/BtnDailyNextDay", "ShowAds", "HideAds"},
                 {"Claim", "Card/BtnDailyClaim", "ShowClaim", "HideClaim"},
                 {"Close", "Card/BtnDailyClose", "ShowClose", "HideClose"},
                 {"NoThanks", "Card/BtnDailyNoThanks", "VisialbeNoThanks", "CloseNoThanks"}};
    for (const Pair& p : pairs) {
        controller->AddParameter(p.show, engine::AnimatorParameterType::Trigger);
        controller->AddParameter(p.hide, engine::AnimatorParameterType::Trigger);
        engine::AnimatorLayer layer;
        layer.name = p.layer;
        // Builds two states per layer, Hidden first, with clips named after layer and state, such
        // as "AdsHidden" and "AdsShown".
        for (bool on : {false, true}) {
            engine::AnimatorState state;
            state.name = on ? "Shown" : "Hidden";
            state.clip = HoldActive(std::string(p.layer) + state.name, p.path, on);
            layer.states.push_back(state);
        }
        // The buttons are built active; it is this default state that hides them when the animator
        // starts to run.
        layer.defaultState = "Hidden";
        engine::AnimatorTransition toShown, toHidden;
        toShown.destination = "Shown";
        toShown.conditions = {{engine::AnimatorConditionMode::If, p.show}};
        toHidden.destination = "Hidden";
        toHidden.conditions = {{engine::AnimatorConditionMode::If, p.hide}};
        // Leaving from any state means a trigger works whichever state the layer is in, so showing
        // a button twice or hiding a hidden one needs no special case.
        layer.anyStateTransitions = {toShown, toHidden};
        // The layer is copied into the controller, so it must be complete by now; later changes to
        // the local variable would have no effect.
        controller->layers.push_back(layer);
    }
    m->_anim = root->AddComponent<engine::Animator>();
    m->_anim->SetController(controller);
    m->audioSource = holder->AddComponent<engine::AudioSource>();
    m->audioSource->playOnAwake = false;
    root->SetActive(false);
    return m;
}

/* OPTIONS */

PopUpOption* BuildOptions(engine::Transform* ui, Object*& button) {
    // Builds the gear button and the options window under one root. The root stays active because
    // it carries the gear; only the window is switched. `button` receives the gear's object so the
    // caller can show or hide it separately.
    Object* root = Stretch("PopUpOption", ui);
    auto* option = root->AddComponent<PopUpOption>();
    // Without the settings asset the three addresses keep the values they had; with it, a missing
    // entry becomes an empty text.
    if (auto links = engine::Resources::Load<engine::JsonAsset>("Settings/OptionLinks")) {
        option->youtubeUrl = links->value.value("video", "");
        option->instagramUrl = links->value.value("photo", "");
        option->tiktokUrl = links->value.value("short", "");
    }
    engine::Button* gear = ButtonOn("BtnOption", root->transform(), "round_white", {120, 120}, {0, 0});
    Anchor(gear->gameObject(), kTopLeft, {100, -120});
    engine::Image* gearIcon = MetaPicture("Icon", gear->transform(), "icon_gear", {80, 80});
    gearIcon->SetColor(kInk);
    button = gear->gameObject();
    // The listener holds an engine::Ref and tests it before the call, so a click does nothing once
    // the popup is gone. The close button, the toggles and the link buttons follow the same
    // pattern.
    engine::Ref<PopUpOption> opener = option;
    gear->onClick.AddListener([opener] {
        if (opener) opener->VisiablePopupPanel(true);
    });

    // Made after the gear, so the dim layer covers it and catches its touches while the window is
    // open.
    engine::Image* window = Plain("Window", root->transform(), kDim, {0, 0});
    Rect(window->gameObject())->StretchToParent();
    window->raycastTarget = true;
    option->_popupPanel = window->gameObject();
    Object* card = Node("Card", window->transform(), {860, 1060});
    Picture("Back", card->transform(), "card", {860, 1060});
    KeyLabel("Title", card->transform(), Key::SETTING_TITLE, 64, {600, 100}, {0, 420}, kInk);
    engine::Button* close =
        MetaButton("BtnOptionClose", card->transform(), "icon_close", {110, 110}, {370, 470});
    engine::Ref<PopUpOption> self = option;
    close->onClick.AddListener([self] {
        if (self) self->VisiablePopupPanel(false);
    });

    // One line per setting: its icon, the addresses of the two button fields to fill, and the
    // member function that stores the choice. This lets a single loop build and connect the three
    // settings.
    struct Row {
        const char* icon;
        engine::Ref<engine::Button>* on;
        engine::Ref<engine::Button>* off;
        void (PopUpOption::*set)(bool);
    } rows[] = {
        {"icon_vibration", &option->_vibrationOnBtn, &option->_vibrationOffBtn, &PopUpOption::OnOffVibration},
        {"icon_sound", &option->_sfxOnBtn, &option->_sfxOffBtn, &PopUpOption::OnOffSfx},
        {"icon_music", &option->_bgmOnBtn, &option->_bgmOffBtn, &PopUpOption::OnOffBgm}};
    for (int i = 0; i < 3; ++i) {
        // Rows run downwards at y = 250, 80 and -90. The On and Off buttons of a row are placed at
        // the same spot, so one of them has to be hidden to show the setting.
        const float y = 250 - i * 170.0f;
        engine::Image* round = Picture("Round", card->transform(), "round_white", {130, 130}, {-220, y});
        round->SetColor(kOrange);
        MetaPicture("Icon", round->transform(), rows[i].icon, {90, 90});
        *rows[i].on = MetaButton(std::string(rows[i].icon) + "_On", card->transform(), "toggle_on",
                                 {200, 110}, {150, y});
        *rows[i].off = MetaButton(std::string(rows[i].icon) + "_Off", card->transform(), "toggle_off",
                                  {200, 110}, {150, y});
        // Copied out of `rows` because the listeners outlive that local array. The buttons picture
        // the present state and a press reverses it: On passes false, Off passes true.
        auto set = rows[i].set;
        (*rows[i].on)->onClick.AddListener([self, set] {
            if (self) (self.get()->*set)(false);
        });
        (*rows[i].off)->onClick.AddListener([self, set] {
            if (self) (self.get()->*set)(true);
        });
    }
    KeyLabel("Connect", card->transform(), Key::SETTING_CONNECT_US, 42, {600, 70}, {0, -240}, kInk);
    const char* sites[] = {"site_video", "site_photo", "site_short"};
    // Same order as `sites`; the position in both arrays decides which link a button opens.
    engine::Ref<engine::Button>* links[] = {&option->_youtubeBtn, &option->_instagramBtn,
                                            &option->_tiktokBtn};
    for (int i = 0; i < 3; ++i) {
        *links[i] =
            MetaButton(sites[i], card->transform(), sites[i], {130, 130}, {-180.0f + i * 180.0f, -370});
        // OpenOrbiskWeb receives 1 for video, 2 for photo and 3 for short. The number is captured
        // by value, as `i` changes with each pass.
        const int type = i + 1;
        (*links[i])->onClick.AddListener([self, type] {
            if (self) self->OpenOrbiskWeb(type);
        });
    }
    window->gameObject()->SetActive(false);
    return option;
}

/* BONUS LEVEL */

BonusLevel* BuildBonusWidget(engine::Transform* ui) {
    // Under the coin display, clear of the gallery's title and its chapter ribbon.
    Object* root = Node("BonusLevel", ui, {210, 170});
    Anchor(root, kTopRight, {-125, -225});
    auto* w = root->AddComponent<BonusLevel>();
    w->btnBonusGame = ButtonOn("BtnBonusGame", root->transform(), "button_sun", {200, 160}, {0, 0});
    engine::Transform* face = w->btnBonusGame->transform();
    w->onGo = MetaPicture("Gift", face, "gift", {84, 84}, {0, 26})->gameObject();
    // Unavailable: a grey face with the lock, under the countdown.
    engine::Image* off = Picture("Unavailable", face, "button_white", {200, 160});
    off->SetColor(engine::Color(0.72f, 0.71f, 0.76f, 1));
    MetaPicture("Lock", off->transform(), "lock", {76, 76}, {0, 26});
    w->offGo = off->gameObject();
    w->title = KeyLabel("Title", face, Key::GALLERY_BONUS, 36, {180, 50}, {0, -40}, kWhite);
    // Shares the title's place, so title and timer are alternatives; the widget starts with the
    // title.
    w->timer = Label("Timer", face, "24:00:00", 30, {184, 46}, {0, -40}, kWhite);
    w->timer->gameObject()->SetActive(false);
    w->adBadge = Picture("AdBadge", face, "badge_ad", {84, 54}, {82, 72})->gameObject();
    // Only the button is switched off. The BonusLevel component sits on the root, which stays
    // active, so the widget can still bring its button back.
    w->btnBonusGame->gameObject()->SetActive(false);
    return w;
}

}  // namespace

// Builds the meta screens in drawing order, since what is created later under the canvas lies
// above what came before: preview, theme panel, bonus parts, options, daily panel. The room goes
// under `room`, in the world. Returns the pieces for the caller to connect; `lobby` may be null.
MetaUi BuildMetaUi(Object* canvas, engine::Transform* room, Script::PanelLobby* lobby) {
    MetaUi out;
    engine::Transform* ui = canvas->transform();

    Object* themesObject = Object::Create("ThemeManager", ui);
    out.themeManager = themesObject->AddComponent<Script::ThemeManager>();
    out.themeManager->audioSource = themesObject->AddComponent<engine::AudioSource>();
    out.themeManager->audioSource->playOnAwake = false;
    // Needs the manager already created, because the room's pieces are stored in its lists as they
    // are built.
    BuildRoom(room, out.themeManager);
    out.themePreview = BuildThemePreview(ui);
    out.themeManager->_panelThemePreview = out.themePreview;
    // Stays 0, and is shown as "0", if the table has no priced row for the library.
    int libraryCost = 0;
    // Takes the first non-zero cost among the rows of theme 2, the library: costs of 0, 300 and
    // 500 in id order give 300. Ids are tried from 1 up to the row count, so they must run without
    // gaps for the last rows to be reached; an id without a row is skipped.
    for (int id = 1; id <= Orbisk::Statics::DataBase::GetCount<Orbisk::Statics::Theme>(); ++id)
        if (const auto* row = Orbisk::Statics::DataBase::Get<Orbisk::Statics::Theme>(id))
            if (row->theme == 2 && libraryCost == 0) libraryCost = row->themeCost;
    out.themeManager->_panelTheme = BuildThemePanel(ui, libraryCost);

    out.bonusLevel = BuildBonusWidget(ui);
    Object* bonusPanel = Stretch("PanelBonusLevel", ui);
    // Below the notebook, so the finished picture stays in sight.
    Object* bonusCard = Node("Card", bonusPanel->transform(), {760, 460}, {0, -545});
    Picture("Back", bonusCard->transform(), "card", {760, 460});
    KeyLabel("Title", bonusCard->transform(), Key::GALLERY_BONUS, 64, {600, 90}, {0, 160}, kInk);
    Picture("Glow", bonusCard->transform(), "glow", {280, 280}, {0, 25});
    Picture("Coin", bonusCard->transform(), "coin", {120, 120}, {-90, 25});
    // The amount is read from AppManager's constant, so the text follows when that constant
    // changes.
    Label("Coins", bonusCard->transform(), "+" + std::to_string(Script::AppManager::BONUS_COIN), 80,
          {260, 120}, {90, 25}, kInk);
    out.bonusResultPanel = bonusPanel;
    bonusPanel->SetActive(false);
    out.bonusFinishButton =
        ButtonOn("BtnBonusFinish", bonusCard->transform(), "button_coral", {440, 130}, {0, -135});
    KeyLabel("Label", out.bonusFinishButton->transform(), Key::INGAME_CLAIM, 56, {400, 100}, {0, 8}, kWhite);
    // Switched off separately from the panel: activating the panel shows the card without this
    // button, which must then be activated by itself.
    out.bonusFinishButton->gameObject()->SetActive(false);

    // The options button stays under the daily panel, which the lobby can open by itself.
    out.option = BuildOptions(ui, out.optionButton);
    out.dailyReward = BuildDailyPanel(ui);
    // Without a lobby these two links are left out, but both managers are still returned in `out`,
    // so the caller can set them later.
    if (lobby) {
        lobby->_dailyRewardManager = out.dailyReward;
        lobby->_themeManager = out.themeManager;
    }
    return out;
}

}  // namespace content::game
