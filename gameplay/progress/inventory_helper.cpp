/*
 * Answers inventory questions and applies changes across two stores: pens and the frame live in
 * the inventory group, while skin ownership, pen skin and pen accessory come from the user
 * profile. Equip calls check the id, change the store, save if asked and then notify the event
 * bus, so handlers that read the equipped id see the new one. The group may be null until it is
 * loaded, so it is tested before use.
 */
#include "gameplay/progress/inventory_helper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/user_data_util.h"

namespace Script::Helper {
namespace {

using Cache::AppCache;
using Cache::InventoryDataGroup;
using Orbisk::Core::User;

InventoryDataGroup* Group() {
    return AppCache::Instance().InventoryInfo();
}

}  // namespace

bool InventoryHelper::IsUnlockedPen(DrawingPenType penType) {
    if (penType == DrawingPenType::Unknown || !Group()) return false;
    return Group()->IsUnlocked(static_cast<int>(penType));
}

// Asking is also a write: a hit removes the mark and saves the group, so a call made just to look
// uses the mark up.
bool InventoryHelper::IsNewPen(DrawingPenType penType) {
    InventoryDataGroup* g = Group();
    if (penType == DrawingPenType::Unknown || !g) return false;
    auto it = std::find(g->newPenList.begin(), g->newPenList.end(), static_cast<int>(penType));
    if (it == g->newPenList.end()) return false;
    // The position is kept because erase invalidates the iterator; after a failed save the pen
    // goes back to the same place, leaving the list as it was.
    const size_t at = static_cast<size_t>(it - g->newPenList.begin());
    g->newPenList.erase(it);
    if (!g->SaveToFile()) {
        g->newPenList.insert(g->newPenList.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<int>(penType));
        return false;
    }
    return true;
}

bool InventoryHelper::AddUnlockPen(DrawingPenType penType, bool save) {
    InventoryDataGroup* g = Group();
    if (penType == DrawingPenType::Unknown) return false;
    if (!g) {
        engine::Log::Error("[InventoryHelper.AddUnlockPen] InventoryDataGroup is not loaded");
        return false;
    }
    const int pen = static_cast<int>(penType);
    // Marking and reporting happen just for a first unlock. A pen unlocked earlier skips them but
    // is still saved when asked, so a repeat call can retry a failed write.
    if (g->AddUnlocked(pen)) {
        if (std::find(g->newPenList.begin(), g->newPenList.end(), pen) == g->newPenList.end())
            g->newPenList.push_back(pen);
        // The first pen in the list is not reported, and the number sent leaves it out: the second
        // unlock sends 1, the third 2.
        if (g->unlockedPenList.size() > 1)
            Orbisk::Core::Analytics::EVENT_NewUnlock(static_cast<int>(g->unlockedPenList.size()) - 1);
    }
    if (save && !g->SaveToFile()) return false;
    return true;
}

bool InventoryHelper::HasSkin(int id) {
    return User::IsSkinUnlocked(id);
}

int InventoryHelper::GetEquippedFrameId() {
    return Group() ? Group()->equippedFrameId : -1;
}

const Orbisk::Statics::Skin* InventoryHelper::GetEquippedFrame() {
    return UserDataUtil::GetSkin(Orbisk::Statics::EShopType::THEME, Orbisk::Statics::ETapType::FRAME);
}

bool InventoryHelper::EquipFrame(int id, bool save) {
    InventoryDataGroup* g = Group();
    if (id <= 0 || !HasSkin(id)) return false;
    if (!g) {
        engine::Log::Error("[InventoryHelper.EquipFrame] InventoryDataGroup is not loaded");
        return false;
    }
    g->equippedFrameId = id;
    if (save && !g->SaveToFile()) return false;
    GlobalEvent::Notify(GlobalEventType::EQUIP_THEME_FRAME, nullptr);
    return true;
}

int InventoryHelper::GetEquippedPenSkinId() {
    return User::Skin();
}

bool InventoryHelper::EquipPenSkin(int id, bool save) {
    if (id <= 0 || !HasSkin(id)) return false;
    User::SetSkin(id);
    if (save) User::Save();
    GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN, nullptr);
    return true;
}

int InventoryHelper::GetEquippedPenAccId() {
    return User::Item();
}

bool InventoryHelper::EquipPenAcc(int id, bool save) {
    if (id <= 0 || !HasSkin(id)) return false;
    User::SetItem(id);
    if (save) User::Save();
    GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_ACC, nullptr);
    return true;
}

}  // namespace Script::Helper
