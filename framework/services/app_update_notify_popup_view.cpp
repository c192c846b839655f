/*
 * Fills and drives the update popup for one request at a time. Show stores the callback, picks the
 * texts by language number and activates the object; a button press or Hide ends in Close, which
 * locks the buttons, deactivates the object and hands over the result. The lock lasts until the
 * next Show, so a single view can be shown repeatedly.
 */
#include "framework/services/app_update_notify_popup_view.h"

#include "engine/core/object.h"
#include "framework/statics/extension_method.h"

namespace Orbisk::Core::AppUpdateNotify {

namespace {
constexpr int kEnglish = 10;
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    // A text the template leaves unbound is skipped.
    if (engine::Text* x = t.get()) x->SetText(s);
}
}  // namespace

std::map<int, AppUpdateNotifyPopupView::LocalizeText>& AppUpdateNotifyPopupView::_textSet() {
    // Built on the first call and shared by every view; it is returned by reference, so changes
    // made by a caller last.
    static std::map<int, LocalizeText> set = {
        {10, {"Notice", "This feature requires an update.", "UPDATE", "Not now"}},
        {22, {"知らせ", "この機能にはアップデートが必要です。", "アップデート", "今じゃない"}},
        {23, {"Notice", "이 기능을 사용하려면 업데이트가 필요합니다.", "업데이트", "나중에 하기"}},
        {40, {"注意", "此功能需要更新。", "更新", "现在不要"}},
        {41, {"注意", "此功能需要更新。", "更新", "現在不要"}},
        {15, {"Beachten", "Für diese Funktion ist ein Update erforderlich.", "AKTUALISIEREN", "Nicht jetzt"}},
        {14, {"Avis", "Cette fonctionnalité nécessite une mise à jour.", "MISE À JOUR", "Pas maintenant"}},
        {34, {"Aviso", "Esta característica requiere una actualización.", "ACTUALIZAR", "Ahora no"}},
        {36, {"สังเกต", "คุณลักษณะนี้ต้องมีการอัปเดต", "อัปเดต", "ไม่ใช่ตอนนี้"}},
        {20, {"Melihat", "Fitur ini memerlukan pembaruan.", "MEMPERBARUI", "Tidak sekarang"}},
        {28, {"Perceber", "Este recurso requer uma atualização.", "ATUALIZAR", "Agora não"}},
        {1, {"يلاحظ", "هذه الميزة تتطلب التحديث.", "تحديث", "ليس الآن"}},
        {37, {"Fark etme", "Bu özellik bir güncelleme gerektirir.", "GÜNCELLEME", "Şimdi değil"}},
        {21, {"Avviso", "Questa funzionalità richiede un aggiornamento.", "AGGIORNAMENTO", "Non adesso"}},
        {30, {"Уведомление", "Эта функция требует обновления.", "ОБНОВЛЯТЬ", "Не сейчас"}},
    };
    return set;
}

void AppUpdateNotifyPopupView::Show(std::function<void(EResult)> onHideCallback) {
    _lockedButtons = false;
    _onHideCallback = std::move(onHideCallback);
    auto& set = _textSet();
    auto it = set.find(Orbisk::Statics::ExtensionMethod::CurrentLanguage());
    // Number 99, for example, has no entry, so the lookup is repeated with 10 and gives the
    // English texts.
    if (it == set.end()) it = set.find(kEnglish);
    if (it == set.end()) {
        // Reached when the table lacks English too; the object is not activated, and the member is
        // emptied before the callback runs.
        auto cb = std::move(_onHideCallback);
        _onHideCallback = nullptr;
        if (cb) cb(EResult::FailedToShow);
        return;
    }
    SetText(TXT_Title, it->second.Title);
    SetText(TXT_Message, it->second.Message);
    SetText(TXT_UpdateCaption, it->second.Update);
    SetText(TXT_NotNowCaption, it->second.NotNow);
    gameObject()->SetActive(true);
}

void AppUpdateNotifyPopupView::Hide() {
    Close(EResult::NotNow);
}

void AppUpdateNotifyPopupView::OnButtonEvent(engine::Button* button) {
    if (_lockedButtons || !button) return;
    if (button == BTN_Update.get())
        Close(EResult::Update);
    else if (button == BTN_NotNow.get())
        Close(EResult::NotNow);
}

void AppUpdateNotifyPopupView::Close(EResult result) {
    _lockedButtons = true;
    gameObject()->SetActive(false);
    auto cb = std::move(_onHideCallback);
    // A moved-from std::function has an unspecified state, so the member is cleared explicitly
    // before the callback, which may call Show and store a new one.
    _onHideCallback = nullptr;
    if (cb) cb(result);
}

}  // namespace Orbisk::Core::AppUpdateNotify
