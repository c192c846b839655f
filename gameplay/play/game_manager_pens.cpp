// GameManager: the pen step (automatic and manual offer, the pick in the scene), the pen-change
// table with its drawing space, and the pre-drawing of the first edges.
#include <algorithm>
#include <map>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "gameplay/play/game_manager.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/inventory_helper.h"
#include "gameplay/progress/user_data_util.h"

namespace Script {

using Helper::ETCHelper;
using Helper::InventoryHelper;
using Orbisk::Core::Analytics;

namespace {

// The template's own name ("NeonPen" for "Pens/NeonPen").
std::string TemplateName(const ObjectTemplate& t) {
    static const std::string clone = "(Clone)";
    // The name is the key by which the pen-change table finds a pen already made, so a loaded
    // template and one known only by its path have to yield the same text.
    if (engine::Object* peek = t.Peek()) {
        std::string name = peek->name;
        if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
            name.resize(name.size() - clone.size());
        return name;
    }
    const std::string& p = t.Path();
    // For a path without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path
    // is returned.
    return p.substr(p.rfind('/') + 1);
}

DrawingPenType PenTypeOfTemplate(const ObjectTemplate& t) {
    return PenTypeOf(t.Peek());
}

}  // namespace

// The stamp loop advances by this interval, so a value of zero or below would keep it from ever
// reaching the end of an edge. The comparison also turns NaN away.
bool GameManager::CheckInterval(float interval, const char* where) const {
    if (interval > 0) return true;
    engine::Log::Error(std::string("[GameManager - ") + where +
                       "] the stamp interval is not positive: " + std::to_string(interval));
    return false;
}

void GameManager::SkinPen(DefaultPen* pen) const {
    if (!pen) return;
    using Orbisk::Statics::EShopType;
    using Orbisk::Statics::ETapType;
    // Skin and accessory are looked up separately, so a pen can get one, both or neither.
    if (const auto* skin = UserDataUtil::GetSkin(EShopType::PEN, ETapType::SKIN)) pen->Attach(skin);
    if (const auto* acc = UserDataUtil::GetSkin(EShopType::PEN, ETapType::ACC)) pen->Attach(acc);
}

DefaultPen* GameManager::MakePen(const ObjectTemplate& t) const {
    engine::Object* o = t.Instantiate(panelUsedPen.get());
    if (!o) return nullptr;
    auto* pen = o->GetComponent<DefaultPen>();
    if (!pen) {
        engine::Log::Error("[GameManager - MakePen] no pen on '" + t.Path() + "'");
        // The instance is already in the scene under `panelUsedPen`, so it has to be destroyed
        // here or it would stay there without an owner.
        engine::Object::Destroy(o);
        return nullptr;
    }
    // Gives the instance the plain template name, since `CoroutineGenerateUsedPenInfo` uses the
    // object name of the picked pen as its lookup key.
    o->name = TemplateName(t);
    return pen;
}

void GameManager::HideAllPenPreview() {
    for (auto& card : penPreviewList)
        if (card) card->Hide();
}

/* PEN STEP */

engine::Routine GameManager::CoroutineFlowPenSelect(bool autoPenSelect) {
    currentState = State::ReadyPen;
    std::vector<UsedPenSettingGroup> groups =
        levelSettings ? levelSettings->GetUsedPenSettingGroupList() : std::vector<UsedPenSettingGroup>{};
    if (groups.empty()) {
        engine::Log::Error("[GameManager - CoroutineFlowPenSelect] the level has no pen group");
        co_return;
    }
    // Groups are offered in order of pen type, and the stable sort keeps groups of equal type in
    // level order. The indices in `offeredGroupIndex_` refer to this sorted copy, not to the list
    // in the level settings.
    if (groups.size() > 1)
        std::stable_sort(groups.begin(), groups.end(),
                         [](const UsedPenSettingGroup& a, const UsedPenSettingGroup& b) {
                             return static_cast<int>(a.PenType()) < static_cast<int>(b.PenType());
                         });
    // The two generators return different things: the automatic one a group index, the manual one
    // the position of the first tagged pen among those offered, or -1 if none has a tag.
    const int firstTag =
        autoPenSelect ? GenerateFirstPenList_AutoSelect(groups) : GenerateFirstPenList_MenualSelect(groups);
    if (!firstPenList || firstPenList->empty()) {
        engine::Log::Error(
            "[GameManager - CoroutineFlowPenSelect] no pen group offers a pen for the first edge");
        co_return;
    }
    co_yield nullptr;

    currentState = State::SelectPen;
    int offered = -1;
    if (autoPenSelect) {
        selectedFirstPenIndex = firstTag;
        // The automatic offer holds a single pen, so its position is 0 even when
        // `selectedFirstPenIndex` has just received a higher group index.
        offered = 0;
    } else {
        co_yield CoroutinePenSelect(firstTag);
        if (currentState == State::ToGallery) co_return;
        offered = selectedFirstPenIndex;
    }
    // The lists are members and the selection spans several frames, so both are checked again
    // here. An index of -1 means the wait ended without a pick.
    if (!firstPenList || offered < 0 || offered >= static_cast<int>(firstPenList->size()) ||
        offered >= static_cast<int>(offeredGroupIndex_.size()) || !(*firstPenList)[offered]) {
        engine::Log::Error("[GameManager - CoroutineFlowPenSelect] no pen was chosen");
        co_return;
    }
    selectedPen = (*firstPenList)[offered];
    // Groups without a usable pen are skipped in the offer, so positions and group indices can
    // differ. If group 1 of three offers nothing, the table is {0, 2} and pen 1 belongs to group
    // 2.
    const int groupIndex = offeredGroupIndex_[offered];
    const UsedPenSettingGroup chosen = groups[groupIndex];

    if (tagList)
        for (auto& tag : *tagList)
            if (tag) tag->SetActive(false);
    // Cards and tags go before the lists are dropped, because `tagList` is what reaches the tags.
    // The picked pen is already held in `selectedPen`.
    HideAllPenPreview();
    tagList.reset();
    firstPenList.reset();

    if (IsFirstLevel()) Analytics::EVENT_FirstTap();
    // The clock starts after the pick, so time spent choosing a pen is not part of the play time.
    _playStartTime = engine::DateTime::Now();
    Analytics::Event_Start("level", StageNumber(), -1, 0);
    co_yield CoroutineGenerateUsedPenInfo(chosen);
}

// Offers one pen without asking. The search takes the first usable pen that is new, locked or in a
// recommended group, and otherwise the first usable pen it met. It returns the group index, or -1
// with an empty list when nothing can be offered.
int GameManager::GenerateFirstPenList_AutoSelect(const std::vector<UsedPenSettingGroup>& groups) {
    if (envNote) envNote->SetPenHolder(1);
    firstPenList.emplace();
    offeredGroupIndex_.clear();
    const int pre = map ? map->preDrawingCount : 0;
    const UsedPenSettings* taken = nullptr;
    const UsedPenSettings* fallback = nullptr;
    int takenGroup = -1, fallbackGroup = -1;
    for (int g = 0; g < static_cast<int>(groups.size()) && !taken; ++g) {
        const auto& list = groups[g].list;
        // Walks backwards so that, in a list ordered by edge, the entry nearest to the player's
        // first edge is met first.
        for (int k = static_cast<int>(list.size()) - 1; k >= 0; --k) {
            const UsedPenSettings& e = list[k];
            // Edges 0 to `pre` - 1 are pre-drawn, so the player begins at edge `pre`. With `pre`
            // at 2 and entries at edges 0, 2 and 5, the entry at 5 is passed over and the one at 2
            // is considered first.
            if (!e.Pen || e.EdgeIndex > pre) continue;
            // Set once, so it stays on the first usable pen of the first group that has one.
            if (!fallback) {
                fallback = &e;
                fallbackGroup = g;
            }
            const DrawingPenType type = PenTypeOfTemplate(e.Pen);
            if (InventoryHelper::IsNewPen(type) || groups[g].IsRecommended() ||
                !InventoryHelper::IsUnlockedPen(type)) {
                taken = &e;
                takenGroup = g;
                break;
            }
        }
    }
    if (!taken) {
        taken = fallback;
        takenGroup = fallbackGroup;
    }
    if (!taken) return -1;
    DefaultPen* pen = MakePen(taken->Pen);
    if (!pen) return -1;
    SkinPen(pen);
    if (envNote) envNote->SetPen(pen, 0);
    firstPenList->push_back(pen);
    offeredGroupIndex_.push_back(takenGroup);
    return takenGroup;
}

// Offers one pen per group, where the group has a usable one, and fills `firstPenList` and
// `offeredGroupIndex_` in step so that a position in one is valid in the other.
int GameManager::GenerateFirstPenList_MenualSelect(const std::vector<UsedPenSettingGroup>& groups) {
    if (envNote) envNote->SetPenHolder(static_cast<int>(groups.size()));
    firstPenList.emplace();
    tagList.emplace();
    offeredGroupIndex_.clear();
    const engine::Color frameColor = envNote && envNote->IsBlack()
                                         ? engine::Color32(50, 50, 50, 255).ToColor()
                                         : engine::Color32(255, 255, 255, 255).ToColor();
    const int pre = map ? map->preDrawingCount : 0;
    int result = -1;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        const auto& list = groups[g].list;
        const UsedPenSettings* entry = nullptr;
        for (int k = static_cast<int>(list.size()) - 1; k >= 0 && !entry; --k)
            if (list[k].Pen && list[k].EdgeIndex <= pre) entry = &list[k];
        if (!entry) continue;
        DefaultPen* pen = MakePen(entry->Pen);
        if (!pen) continue;
        // This position serves as list index, note slot and preview card alike. It counts the pens
        // really offered, so a skipped group leaves no gap.
        const int idx = static_cast<int>(firstPenList->size());
        const DrawingPenType type = PenTypeOfTemplate(entry->Pen);
        // A new or locked pen carries the New tag, else a pen of a recommended group the Best tag.
        const bool isNew = InventoryHelper::IsNewPen(type) || !InventoryHelper::IsUnlockedPen(type);
        const bool isBest = !isNew && groups[g].IsRecommended();
        if (isNew || isBest) {
            engine::Object* origin = isNew ? tag_Origin_New.get() : tag_Origin_Best.get();
            if (engine::Object* tag =
                    origin ? engine::Object::Instantiate(origin, pen->transform()) : nullptr) {
                tag->SetActive(true);
                tagList->push_back(tag);
            }
            // Remembers the first tagged pen even if its tag object could not be made, as the
            // guide finger and the start index depend on it.
            if (result == -1) result = idx;
        }
        SkinPen(pen);
        if (envNote) envNote->SetPen(pen, idx);
        // Pens beyond the number of cards are still offered and can be picked; they just have no
        // preview.
        if (idx < static_cast<int>(penPreviewList.size()) && penPreviewList[idx]) {
            penPreviewList[idx]->SetFrameColor(frameColor);
            penPreviewList[idx]->SetPreview(pen);
        }
        firstPenList->push_back(pen);
        offeredGroupIndex_.push_back(g);
    }
    return result;
}

// Shows the cards and waits until a pen is tapped or the state leaves `SelectPen`. The result is
// left in `selectedFirstPenIndex`, which stays -1 without a pick.
engine::Routine GameManager::CoroutinePenSelect(int firstTagPenIndex) {
    selectedFirstPenIndex = -1;
    const int offered = firstPenList ? static_cast<int>(firstPenList->size()) : 0;
    if (FIRST_DRAWING_GUIDE) {
        // Takes the tagged pen without waiting for input. The clamp turns -1 into 0, and the inner
        // `max` keeps the upper bound from falling below the lower one when nothing is offered.
        selectedFirstPenIndex = std::clamp(firstTagPenIndex, 0, std::max(0, offered - 1));
        co_return;
    }
    co_yield std::make_unique<engine::WaitForSeconds>(0.75);
    for (int n = 0; n < offered; ++n) {
        if (n >= static_cast<int>(penPreviewList.size())) break;
        if (!penPreviewList[n]) continue;
        penPreviewList[n]->Show();
        // Staggers the cards and skips the wait after the last one: four pens take three pauses,
        // 0.375 seconds in all.
        if (n != offered - 1) co_yield std::make_unique<engine::WaitForSeconds>(0.125);
    }
    const bool hint = !ETCHelper::IsShownPenSelectGuide();
    if (hint && panelGuide) {
        panelGuide->SetPenSelectFinger(firstTagPenIndex);
        panelGuide->Show();
        co_yield nullptr;
        // The panel is tested again because a frame has passed since `Show`.
        if (panelGuide) panelGuide->SetStatus(3);
    }
    // Limits the ray to the pen layer, so objects on other layers cannot block or take the tap.
    const uint32_t penMask = engine::Layers::GetMask({"Pen"});
    startPenIndex = std::clamp(firstTagPenIndex, 0, std::max(0, offered - 1));
    while (currentState == State::SelectPen && selectedFirstPenIndex < 0) {
        // Without a lobby panel nothing hides the notebook: the pick is open.
        const bool lobbyShows = !panelLobby || panelLobby->IsShowing();
        if (lobbyShows && IsInteractable() && engine::Input::GetMouseButtonDown(0)) {
            engine::Camera* cam = engine::Camera::main();
            engine::RaycastHit hit;
            const engine::Vector2 p = engine::Input::mousePosition();
            if (cam && firstPenList &&
                engine::Physics::Raycast(cam->ScreenPointToRay({p.x, p.y, 0}), hit, 100, penMask)) {
                for (int i = 0; i < static_cast<int>(firstPenList->size()); ++i) {
                    DefaultPen* pen = (*firstPenList)[i].get();
                    // The collider that was hit may sit on a child of the pen, so the test goes by
                    // ancestry instead of comparing objects.
                    if (pen && hit.transform() && hit.transform()->IsChildOf(pen->transform())) {
                        selectedFirstPenIndex = i;
                        isGameStart = true;  // the pick ends the lobby
                        break;
                    }
                }
            }
        }
        if (selectedFirstPenIndex >= 0) break;
        co_yield nullptr;
    }
    startPenIndex = -1;
    if (panelGuide) panelGuide->Hide();
    // The hint is recorded as shown only if the panel still exists and the player did not leave
    // for the gallery; otherwise it appears again next time.
    if (hint && panelGuide && currentState != State::ToGallery) ETCHelper::ActiveShownPenSelectGuide();
}

/* PEN-CHANGE TABLE */

engine::Routine GameManager::CoroutineGenerateUsedPenInfo(UsedPenSettingGroup chosen) {
    currentState = State::ReadyPen;
    // Maps a template name to its pen, so entries that name the same template share one instance
    // instead of creating another.
    std::map<std::string, DefaultPen*> byName;
    if (!selectedPen) co_return;
    selectedPen->Initialize();
    // Enters the picked pen first, so the table reuses the object already on the note.
    byName[selectedPen->gameObject()->name] = selectedPen.get();

    ObjectTemplate spaceTemplate =
        gameSettings ? gameSettings->GetDrawingSpace(selectedPen->PenType()) : ObjectTemplate();
    if (engine::Object* o = spaceTemplate.Instantiate(drawingSpaceRoot.get())) {
        drawingSpace = o->GetComponent<Script::DrawingSpace>();
        if (!drawingSpace) drawingSpace = o->GetComponentInChildren<Script::DrawingSpace>(true);
        // Without the component the instance is of no use, and the check below then ends the
        // routine with an error.
        if (!drawingSpace) engine::Object::Destroy(o);
    }
    if (!drawingSpace) {
        engine::Log::Error("[GameManager - CoroutineGenerateUsedPenInfo] no drawing space for pen type " +
                           std::to_string(static_cast<int>(selectedPen->PenType())));
        co_return;
    }
    drawingSpace->Initialize(map.get(), levelSettings ? levelSettings->BrushScaleFactor() : 1.0f);
    co_yield nullptr;

    // Keeps one slot per entry of the group. An entry without a pen leaves its slot without one,
    // so readers of the table must test `Pen`.
    usedPenList.emplace(chosen.list.size());
    for (size_t k = 0; k < chosen.list.size(); ++k) {
        const UsedPenSettings& e = chosen.list[k];
        if (!e.Pen) continue;
        const std::string name = TemplateName(e.Pen);
        DefaultPen* pen = nullptr;
        if (auto it = byName.find(name); it != byName.end()) {
            pen = it->second;
        } else if ((pen = MakePen(e.Pen))) {
            pen->Initialize();
            byName[name] = pen;
            SkinPen(pen);
            // Parks pens that are not in use yet far off the visible area. The picked pen is found
            // in `byName` and so keeps its place.
            pen->SetAnchoredPosition({0, 100000});
        }
        // The first entry applies from edge 0 whatever its own index says, and a negative index
        // counts as 0: entries at 3, -1 and 6 become 0, 0 and 6.
        if (!usedPenList) co_return;
        (*usedPenList)[k] = {k == 0 || e.EdgeIndex < 0 ? 0 : e.EdgeIndex, pen};
    }
    usedPenIndex = 0;
    if (!usedPenList->empty() && (*usedPenList)[0].Pen)
        drawingSpace->UpdatePenResource((*usedPenList)[0].Pen.get());
}

// Finds the last entry whose starting edge has been reached, or -1 without a table. With entries
// at 0, 4 and 9, edge 3 gives 0, edge 4 gives 1 and edge 12 gives 2. The scan stops at the first
// entry not yet reached, so the table must be in ascending order.
int GameManager::CalculateCurrentUseablePenIndex(int edgeIndex) const {
    if (!usedPenList || usedPenList->empty()) return -1;
    const auto& list = *usedPenList;
    if (list.size() == 1 || edgeIndex < list[0].EdgeIndex) return 0;
    int result = 0;
    for (int k = 1; k < static_cast<int>(list.size()) && edgeIndex >= list[k].EdgeIndex; ++k) result = k;
    return result;
}

/* PRE-DRAWING */

engine::Routine GameManager::CoroutinePreDrawing() {
    currentState = State::PreDrawing;
    // Without level settings the factor is 0, which makes the interval 0, and `CheckInterval` then
    // refuses the stamps along the edges.
    const float factor = levelSettings ? levelSettings->BrushDrawIntervalFactor() : 0.0f;
    auto penAt = [this](int index) -> DefaultPen* {
        if (!usedPenList || index < 0 || index >= static_cast<int>(usedPenList->size())) return nullptr;
        return (*usedPenList)[index].Pen.get();
    };
    DefaultPen* pen = penAt(usedPenIndex);
    float interval = pen ? pen->brushDrawInterval * factor : 0.0f;
    if (!map || map->EdgeList().empty() || map->preDrawingCount < 1 || !drawingSpace) co_return;

    const float total = map->TotalLength();
    // Progress is a share of the length of the whole map, not of the current edge; a map of zero
    // length reports 0 instead of dividing by it.
    auto rate = [total](float d) { return total > 0 ? d / total : 0.0f; };
    float proceeded = 0;
    int counter = 0;
    bool refused = false;
    const int count = std::min(map->preDrawingCount, static_cast<int>(map->EdgeList().size()));
    for (int c = 0; c < count; ++c) {
        if (!map) co_return;
        // A copy, so the edge stays usable across the yields below even if the map goes away.
        const Edge edge = map->EdgeList()[c];
        if (!edge.IsValid()) continue;
        const int p = CalculateCurrentUseablePenIndex(c);
        // If the entry due has no pen, the previous pen and its interval stay in use.
        if (p != usedPenIndex && penAt(p)) {
            usedPenIndex = p;
            interval = penAt(p)->brushDrawInterval * factor;
            drawingSpace->UpdatePenResource(penAt(p));
        }
        const engine::Vector3 p0 = edge.Evaluate(0);
        // Puts a stamp at the very start of the edge, outside the interval loop. The direction
        // comes from a point slightly further along.
        AddStamp(p0, -1, rate(proceeded), edge.Evaluate(0.01f) - p0, -10);
        const float length = edge.Length();
        // Once refused, the flag stays set for the remaining edges: the error is logged a single
        // time, and those edges get just their starting stamp.
        if (!refused && !CheckInterval(interval, "CoroutinePreDrawing")) refused = true;
        float drawn = 0;
        // Stamps while a full interval still fits. An edge of length 0.9 with interval 0.25 is
        // stamped at 0.25, 0.5 and 0.75, and the last 0.15 gets none.
        while (!refused && interval <= length - drawn) {
            drawn = std::min(drawn + interval, length);
            const engine::Vector3 at = edge.Travel(drawn);
            AddStamp(at, -1, rate(proceeded + drawn), edge.Travel(drawn + 0.01f) - at, -10);
            // Spreads long edges over several frames, and the count carries over from one edge to
            // the next. The drawing space may be gone after a yield, hence the test that follows.
            if (++counter == 256) {
                counter = 0;
                co_yield nullptr;
                if (!drawingSpace) co_return;
            }
        }
        // Adds the full edge length, including the unstamped rest, so the next edge starts at its
        // true share of the map.
        proceeded += length;
        co_yield nullptr;
        if (!drawingSpace) co_return;
    }
    co_yield nullptr;
    if (!drawingSpace) co_return;
    // The stamps are cached before the two base textures are applied, with a frame between the
    // steps. Each step tests the drawing space anew.
    drawingSpace->CacheTexture();
    co_yield nullptr;
    if (!drawingSpace) co_return;
    drawingSpace->ApplyBaseTexture();
    co_yield nullptr;
    if (!drawingSpace) co_return;
    drawingSpace->ApplyOriginBaseTexture();
    Orbisk::Core::User::Save();
}

void GameManager::AddStamp(engine::Vector3 position, int edgeIndex, float rate, engine::Vector3 direction,
                           float offsetTime) {
    // Stamps are dropped silently while there is no drawing space.
    if (drawingSpace) drawingSpace->AddBrushDrawn(position, edgeIndex, rate, direction, offsetTime);
}

}  // namespace Script
