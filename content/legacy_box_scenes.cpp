// Scenes of the treasure box and the older rank result.
#include "content/legacy_kit.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "screens/legacy/box_item.h"
#include "screens/legacy/result_view.h"
#include "screens/legacy/treasure_box.h"

namespace content::legacy {

using engine::Color;
using engine::Object;
using engine::UIBuilder;
using Legacy::BoxItem;
using Legacy::ResultView;
using Legacy::TreasureBox;

namespace {

// The chest's opening: a punch and a wiggle of the closed chest.
std::shared_ptr<engine::AnimatorController> ChestController() {
    // The static local runs the lambda on the first call and then keeps the controller for the
    // rest of the program, so each later call hands out the same one.
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>("ChestOpen");
        // Pairs of time and scale: the chest swells to 1.22 at 0.15, dips to 0.9, rebounds to 1.08
        // and is back at 1 by 0.6. Ending on 1 matters, because the chest stays in the Open state
        // afterwards.
        const engine::Curve punch({{0, 1}, {0.15f, 1.22f}, {0.3f, 0.9f}, {0.45f, 1.08f}, {0.6f, 1}});
        // "Box" is the name of the child picture made in Chest() below the animator's object, so
        // the two names have to change together. One curve drives both axes, which keeps the
        // chest's proportions.
        clip->SetCurve("Box", engine::AnimProperty::LocalScaleX, punch);
        clip->SetCurve("Box", engine::AnimProperty::LocalScaleY, punch);
        // The tilt is back at 0 by 0.5, a little before the punch settles at 0.6.
        clip->SetCurve("Box", engine::AnimProperty::LocalEulerZ,
                       engine::Curve({{0, 0}, {0.1f, -9}, {0.2f, 9}, {0.3f, -6}, {0.4f, 4}, {0.5f, 0}}));
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "ChestController";
        c->AddParameter("Open", engine::AnimatorParameterType::Bool);
        c->AddState("Idle");
        c->AddState("Open", clip);
        // The bool "Open" leads from Idle to Open, and no transition leads back.
        c->AddTransition("Idle", "Open", {{engine::AnimatorConditionMode::If, "Open", 0}});
        return c;
    }();
    return controller;
}

// Builds one chest: a root with the button, the animator and the parts as children, whose pointers
// then go into the BoxItem's lists. The owner is stored as given, so the TreasureBox component has
// to exist first.
BoxItem* Chest(engine::Transform* parent, TreasureBox* owner) {
    Object* o = Node("Chest", parent, {292, 292});
    auto* chest = o->AddComponent<BoxItem>();
    chest->owner = owner;
    auto* hit = o->AddComponent<engine::Image>();
    // The clear image shows nothing but gives the button its press area. The pictures inside take
    // no raycasts, so a press anywhere on them lands here.
    hit->SetColor(Color::clear());
    auto* button = o->AddComponent<engine::Button>();
    // The press goes to the chest's own OnButtonEvent with id 0, not to the owner's.
    button->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        chest, std::function<void(Orbisk::UI::UIMono*)>([](Orbisk::UI::UIMono* s) { s->OnButtonEvent(0); }));
    auto* bg = Picture("BG", o->transform(), "glow", {340, 340}, {0, 0}, Color{1, 0.86f, 0.4f, 0.9f});
    auto* box = Picture("Box", o->transform(), "chest", {250, 226}, {0, 0});
    auto* coin = Picture("Coin", o->transform(), "coin", {150, 150}, {0, 30});
    auto* skin = Picture("SKin", o->transform(), "skin", {190, 190}, {0, 10});
    engine::Text* reward = Label("reward", o->transform(), "+0", 54, {280, 70}, {0, -96});
    // A new chest shows only the closed box, so the glow, coin, skin and amount start inactive.
    // The casts are needed because a braced list wants one element type, and these are images and
    // a text.
    for (engine::Component* part :
         {static_cast<engine::Component*>(bg), static_cast<engine::Component*>(coin),
          static_cast<engine::Component*>(skin), static_cast<engine::Component*>(reward)})
        part->gameObject()->SetActive(false);
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(ChestController());
    chest->_box = box->gameObject();
    chest->_boxAni = animator;
    // The lists are read by position, and this order is not the order of creation: the glow is 0,
    // the coin 1, the skin 2 and the box 3.
    chest->m_Img = {bg, coin, skin, box};
    chest->m_Btn = {button};
    chest->m_Txt = {reward};
    chest->m_Transform = UIBuilder::Rect(o);
    return chest;
}

// The chests' coin amounts, in the order they are paid; logged and empty when the file is bad.
std::vector<int> CoinRewards() {
    std::vector<int> coins;
    auto asset = engine::Resources::Load<engine::JsonAsset>("Legacy/TreasureBox");
    // Yields null when the asset is absent, its root is no object or it has no "coins". Otherwise
    // it points into the asset, which the local above keeps alive while the list is read.
    const nlohmann::json* list = asset && asset->value.is_object() && asset->value.contains("coins")
                                     ? &asset->value["coins"]
                                     : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Error("[TreasureBox] Legacy/TreasureBox.json needs a list \"coins\" of amounts");
        return coins;
    }
    // Entries that are not whole numbers are dropped without a message: [50, "x", 2.5, 100] gives
    // 50 and 100.
    for (const auto& v : *list)
        if (v.is_number_integer()) coins.push_back(v.get<int>());
    return coins;
}

// Drops the first character of CoinText(), because the callers write their own "+" in front.
// CoinText() must not return an empty string, as substr(1) would throw.
std::string Thousands(int n) {
    return BoxItem::CoinText(n).substr(1);
}

}  // namespace

void BuildTreasureBox(engine::Scene&) {
    Object* canvas = ScreenCanvas("TreasureBoxCanvas", 950);
    Object* screenObj = UIBuilder::Stretch("TreasureBox", canvas->transform());
    auto* box = screenObj->AddComponent<TreasureBox>();
    box->m_Transform = UIBuilder::Rect(screenObj);
    engine::Transform* s = screenObj->transform();
    const std::vector<int> coins = CoinRewards();
    // Stored in reverse so that the back holds the next amount to pay: a file with 10, 20, 30 is
    // kept as 30, 20, 10, and taking from the back gives 10 first.
    box->_coinRewardStack.assign(coins.rbegin(), coins.rend());
    // Starting from 0 lets an empty list through: the panel is still built, with 0 as the best
    // amount.
    int best = 0;
    for (int c : coins) best = std::max(best, c);

    engine::Text* title = Label("Title", s, "TREASURE BOX", 100, {960, 130}, {0, 840}, kYellow);
    auto* panel = Panel("BestRewardPanel", s, {760, 210}, {0, 630}, Color{0.2f, 0.16f, 0.45f, 0.85f});
    auto* bestReward = Picture("BestReward", panel->transform(), "skin", {160, 160}, {-250, 0});
    Label("BestLabel", panel->transform(), "Best reward", 40, {300, 60}, {40, 50}, Color{1, 1, 1, 0.8f},
          false);
    // The picture and the label beside it share one name under one parent, so they are told apart
    // by their pointers in m_Img and m_Txt.
    auto* coinIcon = Picture("RewardCoin", panel->transform(), "coin", {70, 70}, {-60, -30});
    engine::Text* coinText =
        Label("RewardCoin", panel->transform(), "up to +" + Thousands(best), 46, {380, 64}, {140, -30});

    engine::Image* keys[3];
    // The three keys stand at x -150, 0 and 150 and are named key_1 to key_3.
    for (int k = 0; k < 3; ++k)
        keys[k] = Picture("key_" + std::to_string(k + 1), s, "key", {120, 120}, {-150.0f + 150 * k, 440});

    // The side of 936 is exactly three cells and two gaps: 3 * 292 + 2 * 30. A change to the cell
    // size, the spacing or the column count has to be carried over here.
    Object* container = Node("ItemContainer", s, {936, 936}, {0, -80});
    auto* grid = container->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {292, 292};
    grid->spacing = {30, 30};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    // One chest is built here and kept in _item; its button is also listed in the screen's m_Btn
    // below.
    box->_item = Chest(container->transform(), box);

    engine::Text* choose = Label("ChooseAChest", s, "Choose a chest!", 60, {900, 80}, {0, -630});
    auto* ads =
        MakeButton("Ads", s, {640, 160}, {0, -730}, kGreen, box, static_cast<int>(TreasureBox::BTN::Ads));
    Picture("AdIcon", ads->transform(), "ad", {92, 92}, {-220, 6});
    engine::Text* claim = Label("Claim", ads->transform(), "3 MORE KEYS", 54, {420, 80}, {50, 6});
    Object* closeObj = Node("Close", s, {420, 100}, {0, -890});
    auto* closeHit = closeObj->AddComponent<engine::Image>();
    closeHit->SetColor(Color::clear());
    auto* close = closeObj->AddComponent<engine::Button>();
    close->onClick.AddPersistentListener<Orbisk::UI::UIMono>(
        box, std::function<void(Orbisk::UI::UIMono*)>(
                 [](Orbisk::UI::UIMono* u) { u->OnButtonEvent(static_cast<int>(TreasureBox::BTN::Close)); }));
    engine::Text* loseIt =
        Label("LoseIt", closeObj->transform(), "No, thanks", 44, {400, 80}, {0, 0}, Color{1, 1, 1, 0.75f});
    // Both bottom buttons start hidden but are already bound, so activating their objects is
    // enough to offer them.
    ads->gameObject()->SetActive(false);
    closeObj->SetActive(false);

    // Positions count here too: the keys take places 2 to 4 of m_Img, and in m_Btn the chest's
    // button comes first, then close, then ads.
    box->m_Img = {coinIcon, bestReward, keys[0], keys[1], keys[2]};
    box->m_Btn = {box->_item->m_Btn[0], close, ads};
    box->m_Txt = {title, coinText, choose, loseIt, claim};
    box->m_Rt = {UIBuilder::Rect(container)};
}

void BuildResult(engine::Scene&) {
    Object* canvas = ScreenCanvas("ResultCanvas", 950);
    Object* screenObj = UIBuilder::Stretch("ResultView", canvas->transform());
    auto* view = screenObj->AddComponent<ResultView>();
    view->m_Transform = UIBuilder::Rect(screenObj);
    view->_rewardCoins = {500, 300, 200, 100, 50};
    // The scene starts as a win: rank 1 takes the first amount, 500, and the extra reward is 500 *
    // 3 = 1500. The factor 3 is written again in the "x3" label below, so change both. The labels
    // read these fields while being built, so they must be set first.
    view->_userRank = 1;
    view->_rewardCoin = view->_rewardCoins[0];
    view->_extraRewardCoin = view->_rewardCoin * 3;
    engine::Transform* s = screenObj->transform();

    Picture("Rays", s, "rays", {1200, 1200}, {0, 440}, Color{1, 0.88f, 0.45f, 0.4f});
    Object* confetti = Picture("Confetti_1st", s, "confetti", {1080, 1080}, {0, 480})->gameObject();
    // The face and the crown hang under one node, so a single SetActive shows or hides both. The
    // second face is one picture and starts hidden, in keeping with rank 1.
    Object* first = Node("Imoji_1st", s, {300, 300}, {0, 470});
    Picture("Face", first->transform(), "face_star", {280, 280}, {0, 0});
    Picture("Crown", first->transform(), "crown", {200, 138}, {0, 176});
    Object* second = Picture("Imoji_2st", s, "face_happy", {280, 280}, {0, 470})->gameObject();
    second->SetActive(false);

    Label("RankLabel", s, "YOUR RANK", 48, {600, 70}, {0, 250}, Color{1, 1, 1, 0.8f});
    engine::Text* rank =
        Label("PlayerRank", s, ResultView::RankText(view->_userRank), 180, {700, 220}, {0, 110}, kYellow);

    auto* panel = Panel("RewardPanel", s, {720, 230}, {0, -170}, kPaper);
    engine::Text* rewardLabel =
        Label("RewardLabel", panel->transform(), "REWARD", 44, {400, 60}, {0, 62}, kViolet);
    Picture("Coin", panel->transform(), "coin", {96, 96}, {-130, -32});
    engine::Text* reward = Label("Reward", panel->transform(), "+" + Thousands(view->_rewardCoin), 80,
                                 {360, 100}, {60, -32}, kInk);

    auto* extra = MakeButton("ExtraReward", s, {660, 170}, {0, -460}, kPink, view,
                             static_cast<int>(ResultView::BTN::ExtraReward));
    Picture("AdIcon", extra->transform(), "ad", {92, 92}, {-230, 6});
    engine::Text* extraText = Label("ExtraReward", extra->transform(), "CLAIM", 58, {300, 80}, {0, 6});
    engine::Text* multi = Label("RewardMulti", extra->transform(), "x3", 64, {140, 80}, {220, 6}, kYellow);
    auto* claim =
        MakeButton("Claim", s, {480, 140}, {0, -660}, kGreen, view, static_cast<int>(ResultView::BTN::Claim));
    engine::Text* claimText = Label("Claim", claim->transform(), "NO, THANKS", 46, {420, 80}, {0, 6});

    view->m_Btn = {extra, claim};
    // The order differs from the order of creation, so a new label must not simply be slotted in
    // where it is built.
    view->m_Txt = {multi, claimText, extraText, rewardLabel, reward, rank};
    view->m_Go = {confetti, first, second};
}

}  // namespace content::legacy
