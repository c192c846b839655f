#include "screens/legacy/legacy_screens_menu.h"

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

const std::vector<LegacyScreensMenu::Entry>& LegacyScreensMenu::Entries() {
    static const std::vector<Entry> entries = {
        {"Title", [] { Show(LegacyScenes::GAME_SCENE); }},
        {"Skin shop",
         [] {
             SkinShop::shop = SkinShop::ESHOP::SKIN;
             Show(LegacyScenes::SKIN_SHOP);
         }},
        {"Sword shop",
         [] {
             SkinShop::shop = SkinShop::ESHOP::SWORD;
             Show(LegacyScenes::SKIN_SHOP);
         }},
        {"New skin",
         [] {
             NewSkin::from = NewSkin::From::Result;
             Show(LegacyScenes::NEW_SKIN);
         }},
        {"Skin unlock",
         [] {
             SkinUnlock::SKIN_ID = User::Skin();
             Show(LegacyScenes::SKIN_UNLOCK);
         }},
        {"Treasure box", [] { Show(LegacyScenes::TREASURE_BOX); }},
        {"Result", [] { Show(LegacyScenes::RESULT); }},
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
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    entries[static_cast<size_t>(index)].open();
    if (_list) _list->SetActive(false);
}

}  // namespace Legacy
