/*
 * Sorts skin rows into three equip slots by shop and tap type, then reads or writes the slot
 * through InventoryHelper. SlotOf makes that choice for the query, the equip call and the lookup
 * alike, so they agree on which rows have a slot. The starter grant reads an id list from remote
 * config and sends each newly unlocked skin through the same equip path.
 */
#include "gameplay/progress/user_data_util.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/util/collection_extensions.h"
#include "framework/profile/user.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/inventory_helper.h"

namespace Script {
namespace {

using Helper::InventoryHelper;
using Orbisk::Core::User;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::EShopType;
using Orbisk::Statics::ETapType;
using Orbisk::Statics::Skin;

enum class Slot { None, Frame, PenSkin, PenAcc };

Slot SlotOf(EShopType shop, ETapType tap) {
    if (shop == EShopType::THEME) return Slot::Frame;
    if (shop == EShopType::PEN && tap == ETapType::SKIN) return Slot::PenSkin;
    if (shop == EShopType::PEN && tap == ETapType::ACC) return Slot::PenAcc;
    return Slot::None;
}

int SlotId(Slot slot) {
    switch (slot) {
        case Slot::Frame:
            return InventoryHelper::GetEquippedFrameId();
        case Slot::PenSkin:
            return InventoryHelper::GetEquippedPenSkinId();
        case Slot::PenAcc:
            return InventoryHelper::GetEquippedPenAccId();
        case Slot::None:
            break;
    }
    // GetSkin takes -1 as nothing equipped and skips the table lookup.
    return -1;
}

}  // namespace

bool UserDataUtil::IsSelectedSkin(const Skin* skin) {
    if (!skin) return false;
    Slot slot = SlotOf(skin->ShopType(), skin->TapType());
    // The None test comes first because SlotId gives -1 for it, which would otherwise match a row
    // whose id is -1.
    return slot != Slot::None && SlotId(slot) == skin->id;
}

void UserDataUtil::SelectSkin(const Skin* skin, bool saveFile) {
    if (!skin) return;
    switch (SlotOf(skin->ShopType(), skin->TapType())) {
        case Slot::Frame:
            InventoryHelper::EquipFrame(skin->id, saveFile);
            break;
        case Slot::PenSkin:
            InventoryHelper::EquipPenSkin(skin->id, saveFile);
            break;
        case Slot::PenAcc:
            InventoryHelper::EquipPenAcc(skin->id, saveFile);
            break;
        case Slot::None:
            break;
    }
}

const Skin* UserDataUtil::GetSkin(EShopType shopType, ETapType tapType) {
    Slot slot = SlotOf(shopType, tapType);
    if (slot == Slot::None) return nullptr;
    int id = SlotId(slot);
    if (id == -1) return nullptr;
    engine::Log::Info("[UserDataUtil.GetSkin] skinId:" + std::to_string(id));
    return DataBase::Get<Skin>(id);
}

int UserDataUtil::GetWatchedAdsCount(const Skin* skin) {
    if (!skin) return 0;
    auto price = skin->SkinPriceType();
    if (price == Orbisk::Statics::ESkinPriceType::WatchingAd ||
        price == Orbisk::Statics::ESkinPriceType::ShadowReward)
        return User::GetSkinCnt(skin->id);
    return 0;
}

void UserDataUtil::InitStarterPack() {
    using Orbisk::Statics::RemoteConfig;
    const RemoteConfig* row = DataBase::Get<RemoteConfig>(std::string(RemoteConfig::STARTER_SKIN_PACK));
    if (!row || row->value.empty()) return;
    for (int id : Orbisk::Util::CollectionExtensions::ToIntList(row->value, ',')) {
        // Owned skins are skipped before the equip step, so a later run does not replace the
        // player's current choice with a starter skin.
        if (User::IsSkinUnlocked(id)) continue;
        const Skin* skin = DataBase::Get<Skin>(id);
        // An id without a row is neither unlocked nor equipped, and the rest of the list is still
        // granted.
        if (!skin) {
            engine::Log::Error("[UserDataUtil.InitStarterPack] 해당 스킨 정보를 찾을 수 없습니다. skinId: " +
                               std::to_string(id));
            continue;
        }
        User::SetSkinUnlocked(id);
        // Equipping follows list order, so when two new ids share a slot the later call decides
        // it: for "3,7", both frames, 7 is equipped last.
        SelectSkin(skin, true);
        engine::Log::Info("b :  " + std::to_string(id));
    }
}

}  // namespace Script
