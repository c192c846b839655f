/*
 * Carries the nickname and country between the stored user and the widgets. Start and Refresh read
 * the user into the name field and the lock widgets, while the end of editing and a flag choice
 * write back through the User setters. CloseCountryView is the one handler here that also calls
 * User::Save.
 */
#include "screens/legacy/user_name_input.h"

#include "foundation/util/collection_extensions.h"
#include "framework/profile/user.h"

namespace Legacy {

using Orbisk::Core::User;

void UserNameInput::Start() {
    RefreshText();
    Refresh();
}

void UserNameInput::OnButtonEvent(int buttonId) {
    UIMono::OnButtonEvent(buttonId);
    switch (static_cast<BTN>(buttonId)) {
        case BTN::Country:
            ShowCountry();
            break;
        case BTN::UnlockAll:
            TryUnlockCountry();
            break;
        default:
            break;
    }
}

void UserNameInput::RefreshText() {
    const std::string name = User::NickName();
    if (Orbisk::Util::CollectionExtensions::IsNullOrEmpty(name)) return;
    // Set without notifying, since this text comes from the user and is no edit to report.
    if (auto* field = (*this)[IF::Name]) field->SetTextWithoutNotify(name);
}

void UserNameInput::Refresh() {
    RefreshText();
    const bool locked = !User::IsCountryUnlocked();
    LegacyScreen::SetShown((*this)[IMG::Locked], locked);
    LegacyScreen::SetShown((*this)[BTN::UnlockAll], locked);
    if (auto* flags = (*this)[RT::FlagContainer]) (void)flags->transform()->childCount();
}

void UserNameInput::ShowCountry() {
    LegacyScreen::SetShown((*this)[IMG::MarkArrow], true);
    // A y scale of -1 flips the mark upside down while the list is open; CloseCountryView puts it
    // back to 1.
    if (auto* mark = (*this)[RT::MarkDown]) mark->SetLocalScale({1, -1, 1});
    LegacyScreen::SetShown((*this)[GO::SelectCountry], true);
    LegacyScreen::SetShown(_closeBtn.get(), true);
}

void UserNameInput::TryUnlockCountry() {
    LegacyScreen::AnnounceRewardedAd("flag");
}

void UserNameInput::OnInputFieldEnd(engine::InputField* inputField) {
    if (inputField) User::SetNickName(inputField->text());
}

void UserNameInput::CloseCountryView() {
    LegacyScreen::SetShown((*this)[GO::SelectCountry], false);
    if (auto* mark = (*this)[RT::MarkDown]) mark->SetLocalScale({1, 1, 1});
    LegacyScreen::SetShown((*this)[IMG::MarkArrow], false);
    User::Save();
}

void UserNameInput::OnSelecetedCountry(engine::Button* btn) {
    if (!btn) return;
    engine::Transform* first = btn->transform()->GetChild(0);
    engine::Image* flag = first ? first->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!flag) return;
    // The object name of the flag is what gets stored as the country, so renaming flag objects
    // changes the stored value.
    User::SetCountry(flag->gameObject()->name);
    if (auto* country = (*this)[IMG::Country]) country->sprite = flag->sprite;
}

}  // namespace Legacy
