/*
 * Switches the parts of the bonus widget on and off and turns elapsed time into a countdown text.
 * Show and Hide go through CheckRefs, which logs a missing button or timer; the other methods skip
 * a missing part silently.
 */
#include "screens/panels/bonus_level.h"

#include "engine/core/log.h"
#include "gameplay/progress/etc_helper.h"

bool BonusLevel::CheckRefs(const char* op) const {
    if (!btnBonusGame) {
        engine::Log::Warning(std::string("[BonusLevel - ") + op + "] btnBonusGame is null!");
        return false;
    }
    if (!timer) {
        engine::Log::Warning(std::string("[BonusLevel - ") + op + "] timer is null!");
        return false;
    }
    return true;
}

void BonusLevel::Show() {
    if (CheckRefs("Show")) btnBonusGame->gameObject()->SetActive(true);
}

void BonusLevel::Hide() {
    if (CheckRefs("Hide")) btnBonusGame->gameObject()->SetActive(false);
}

void BonusLevel::ShowTimer() {
    if (timer) timer->gameObject()->SetActive(true);
    if (title) title->gameObject()->SetActive(false);
    enbledTimer = true;
}

void BonusLevel::HideTimer() {
    if (timer) timer->gameObject()->SetActive(false);
    if (title) title->gameObject()->SetActive(true);
    enbledTimer = false;
}

void BonusLevel::EnabledBonusLevel(bool isUsed) {
    if (onGo) onGo->SetActive(isUsed);
    if (offGo) offGo->SetActive(!isUsed);
}

std::string BonusLevel::CountdownText(int hour, int min, int sec) {
    // Works in seconds left of the day. With 16:54:51 passed, 86400 - 60891 = 25509 s are left: 7
    // hours, 425 - 420 = 5 minutes, 9 seconds, so "07:05:09". The passed time must not exceed 24
    // hours, as nothing clamps the result.
    const int left = 86400 - hour * 3600 - min * 60 - sec;
    const int hours = left / 3600;
    const int minutes = left / 60 - hours * 60;
    const int seconds = left % 60;
    auto two = [](int v, bool pad) { return (pad ? "0" : "") + std::to_string(v); };
    // 35999 s is 9:59:59, the longest time whose hour has one digit.
    return two(hours, left <= 35999) + ":" + two(minutes, minutes <= 9) + ":" + two(seconds, seconds <= 9);
}

void BonusLevel::RefreshTimer(int hour, int min, int sec) {
    if (timer) timer->SetText(CountdownText(hour, min, sec));
}

void BonusLevel::OnOffButton(bool isUsed) {
    if (btnBonusGame) btnBonusGame->SetInteractable(isUsed);
}

void BonusLevel::UnLockButton() {
    if (btnBonusGame) btnBonusGame->SetInteractable(true);
}

void BonusLevel::RefreshAdBadge(bool isWatch) {
    // The badge is off only when FreeBonusLevelDay is 0 and isWatch is true.
    if (adBadge) adBadge->SetActive(Script::Helper::ETCHelper::FreeBonusLevelDay != 0 || !isWatch);
}
