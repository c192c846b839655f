/*
 * Opens older screens from a fixed list of entries. Some screens read static fields instead of
 * load arguments, so OpenScreen fills those in before it asks for the scene. Open runs an entry by
 * index and then folds the panel.
 */
#include "screens/legacy/legacy_screens_menu.h"

#include <algorithm>

#include "framework/profile/user.h"
#include "screens/legacy/legacy_scenes.h"
#include "screens/legacy/new_skin.h"
#include "screens/legacy/skin_shop.h"
#include "screens/legacy/skin_unlock.h"

namespace Legacy {

using Orbisk::Core::User;

namespace {

void Show(const char* scene) {
    LegacyScenes::LoadScene(scene, engine::LoadSceneMode::Single);
}

}  // namespace

bool LegacyScreensMenu::OpenScreen(const std::string& olderName) {
    const auto& names = LegacyScenes::OlderNames();
    // Unknown names stop here, before any static is changed or any loaded scene is unloaded.
    if (std::find(names.begin(), names.end(), olderName) == names.end()) return false;
    if (olderName == LegacyScenes::SKIN_SHOP) SkinShop::shop = SkinShop::ESHOP::SKIN;
    if (olderName == LegacyScenes::NEW_SKIN) NewSkin::from = NewSkin::From::Result;
    // The unlock screen needs a skin to present, so the player's current one is used.
    if (olderName == LegacyScenes::SKIN_UNLOCK) SkinUnlock::SKIN_ID = User::Skin();
    Show(olderName.c_str());
    return true;
}

const std::vector<LegacyScreensMenu::Entry>& LegacyScreensMenu::Entries() {
    static const std::vector<Entry> entries = {
        {"Title", [] { OpenScreen(LegacyScenes::GAME_SCENE); }},
        {"Skin shop", [] { OpenScreen(LegacyScenes::SKIN_SHOP); }},
        {"Sword shop",
         [] {
             OpenScreen(LegacyScenes::SKIN_SHOP);
             // Has to follow OpenScreen, which resets the shop kind to SKIN. It still arrives in
             // time because the scene loads at the end of the frame.
             SkinShop::shop = SkinShop::ESHOP::SWORD;
         }},
        {"New skin", [] { OpenScreen(LegacyScenes::NEW_SKIN); }},
        {"Skin unlock", [] { OpenScreen(LegacyScenes::SKIN_UNLOCK); }},
        {"Treasure box", [] { OpenScreen(LegacyScenes::TREASURE_BOX); }},
        {"Result", [] { OpenScreen(LegacyScenes::RESULT); }},
        {"3 more keys", [] { User::SetKey(User::Key() + 3); }},
        {"Close older screens", [] { LegacyScenes::UnloadAll(); }},
    };
    return entries;
}

void LegacyScreensMenu::Toggle() {
    if (_list) _list->SetActive(!_list->activeSelf());
}

void LegacyScreensMenu::Open(int index) {
    const auto& entries = Entries();
    // With the nine entries above, 0 to 8 are accepted; a negative index is refused before the
    // cast to size_t could turn it into a huge one.
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    entries[static_cast<size_t>(index)].open();
    if (_list) _list->SetActive(false);
}

}  // namespace Legacy
