#pragma once
// `InventoryHelper`: the static facade over unlocked and new pens, owned skins and the equipped
// frame, pen skin and pen accessory. Every equip change is raised on the event bus.
#include "framework/statics/skin.h"
#include "gameplay/progress/drawing_pen_type.h"

namespace Script::Helper {

class InventoryHelper {
  public:
    /* PENS (Unknown is refused; false before the store is loaded) */
    static bool IsUnlockedPen(DrawingPenType penType);
    // True once per pen: the new mark is consumed and the file written. A failed write keeps
    // the mark and answers false.
    static bool IsNewPen(DrawingPenType penType);
    // Unlocks the pen (marking it new) and, with `save`, writes the file; false for Unknown
    // or a failed write.
    static bool AddUnlockPen(DrawingPenType penType, bool save);

    /* SKINS */
    static bool HasSkin(int id);
    static int GetEquippedFrameId();  // -1 none
    static const Orbisk::Statics::Skin* GetEquippedFrame();
    // False for an id <= 0, a skin not owned, or (with `save`) a failed write; raises
    // EQUIP_THEME_FRAME on success.
    static bool EquipFrame(int id, bool save);
    static int GetEquippedPenSkinId();
    // `User.Skin`; with `save` the profile is saved. Raises EQUIP_PEN_SKIN.
    static bool EquipPenSkin(int id, bool save);
    static int GetEquippedPenAccId();
    // `User.Item`; with `save` the profile is saved. Raises EQUIP_PEN_ACC.
    static bool EquipPenAcc(int id, bool save);
};

}  // namespace Script::Helper
