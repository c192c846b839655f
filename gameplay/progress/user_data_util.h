#pragma once
// `UserDataUtil`: maps a skin row to its equip slot (photo frame, pen body skin, pen accessory),
// equips rows in their slot and grants the starter skin pack.
#include "framework/statics/skin.h"

namespace Script {

class UserDataUtil {
  public:
    // The row's id is the one held in its slot; false for a row without a slot.
    static bool IsSelectedSkin(const Orbisk::Statics::Skin* skin);
    // Equips the row in its slot (EquipFrame, EquipPenAcc or EquipPenSkin); no slot: ignored.
    static void SelectSkin(const Orbisk::Statics::Skin* skin, bool saveFile);
    // The row equipped in the slot of that pair (THEME with any tap type is the frame); nullptr
    // for a pair without a slot, an empty slot or an id without a row.
    static const Orbisk::Statics::Skin* GetSkin(Orbisk::Statics::EShopType shopType,
                                                Orbisk::Statics::ETapType tapType);
    // The profile's progress counter for skins priced by ads or shadow reward; else 0.
    static int GetWatchedAdsCount(const Orbisk::Statics::Skin* skin);
    // Owns and equips each not-yet-owned skin of the remote list "STARTER_SKIN_PACK".
    static void InitStarterPack();
};

}  // namespace Script
