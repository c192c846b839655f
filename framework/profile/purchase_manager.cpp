/*
 * Holds one record of theme counters and sold-out flags in a process-wide state, and moves it to
 * and from a Base64-encoded JSON file. Getters and setters go through `D()`, which runs `Init`
 * while the state is empty, so no call has to come first. Counter setters raise a change mark, and
 * `Save` writes the file only while that mark is up. `EachField` lists the JSON keys once for both
 * directions, so the written and the read form cannot drift apart.
 */
#include "framework/profile/purchase_manager.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_input.h"
#include "engine/core/reset_registry.h"
#include "framework/profile/file_save_util.h"

namespace Script {

namespace {
using Json = nlohmann::ordered_json;

// An empty `data` means nothing has been loaded yet, which differs from a loaded record full of
// zeros.
struct State {
    std::optional<PurchaseManager::PurchaseData> data;
    bool changed = false;  // _haveChangePurchaseData
};

State& S() {
    static State s;
    return s;
}

// Both flags must match those given to `Load` in `Init`: the first selects the stored file name,
// the second the content encoding.
bool Write(const PurchaseManager::PurchaseData& d) {
    return Orbisk::Core::FileSaveUtil::Save(PurchaseManager::FILENAME, d.ToJson(), true, true);
}

// Both ways out of `Init` that follow a load fill `data`, so the dereference is valid. The
// reference points into the shared state and must not be kept across `Reset`.
PurchaseManager::PurchaseData& D() {
    if (!S().data) PurchaseManager::Init();
    return *S().data;
}

// The member pointer lets the six counter setters share one clamp and one mark: -3 is stored as 0,
// 7 as 7. The mark goes up even when the value is the same as before.
void SetCounter(int PurchaseManager::PurchaseData::*field, int value) {
    D().*field = value < 0 ? 0 : value;
    S().changed = true;
}

// The range is tested on the 64-bit value before narrowing, so 3000000000 leaves the field as it
// was instead of wrapping to a negative count.
void Read(const nlohmann::json& j, const char* key, int& field) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer() && it->get<int64_t>() >= INT32_MIN &&
        it->get<int64_t>() <= INT32_MAX)
        field = static_cast<int>(it->get<int64_t>());
}

void Read(const nlohmann::json& j, const char* key, bool& field) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) field = it->get<bool>();
}

// The record's fields under their keys, in the order they are written.
template <class Record, class Visit>
void EachField(Record& d, Visit&& visit) {
    // A new field needs a line here as well as in the struct, or it is neither written nor read.
    // Changing a key string makes values saved under the old key go unread, so the field falls
    // back to its default.
    visit("leftTheme_purchaseCount", d.leftTheme_purchaseCount);
    visit("rightTheme_purchaseCount", d.rightTheme_purchaseCount);
    visit("centerTheme_purchaseCount", d.centerTheme_purchaseCount);
    visit("leftTheme_watchToAdsCount", d.leftTheme_watchToAdsCount);
    visit("rightTheme_watchToAdsCount", d.rightTheme_watchToAdsCount);
    visit("centerTheme_watchToAdsCount", d.centerTheme_watchToAdsCount);
    visit("isSoldOutCenter", d.isSoldOutCenter);
    visit("isSoldOutLeft", d.isSoldOutLeft);
    visit("isSoldOutRight", d.isSoldOutRight);
}
}  // namespace

std::string PurchaseManager::PurchaseData::ToJson() const {
    Json j = Json::object();
    EachField(*this, [&j](const char* key, const auto& field) { j[key] = field; });
    return j.dump();
}

// Both rejections come before the first field is touched, so `out` is unchanged when the result is
// false.
bool PurchaseManager::PurchaseData::FromJson(const std::string& text, PurchaseData& out) {
    std::optional<nlohmann::json> parsed = engine::JsonInput::Parse(text);
    if (!parsed || !parsed->is_object()) return false;
    const nlohmann::json& j = *parsed;
    EachField(out, [&j](const char* key, auto& field) { Read(j, key, field); });
    return true;
}

void PurchaseManager::Init() {
    State& s = S();
    if (s.data) return;
    const std::string text = Orbisk::Core::FileSaveUtil::Load(FILENAME, true, true);
    PurchaseData record;
    if (!text.empty() && PurchaseData::FromJson(text, record)) {
        s.data = record;
        return;
    }
    // Content that failed to decode was already moved by `Load`. This call covers text that
    // decoded but is not a JSON object, and it must precede `Write`, which would replace that
    // file.
    Orbisk::Core::FileSaveUtil::KeepAside(FILENAME, true);
    s.data = PurchaseData();
    // A failed first write raises the mark, so a later `Save` tries again even if no counter is
    // set in between.
    if (!Write(*s.data)) s.changed = true;
}

void PurchaseManager::Save() {
    State& s = S();
    if (!s.changed || !s.data) {
        s.changed = false;
        return;
    }
    // The mark drops only when the write succeeded.
    s.changed = !Write(*s.data);
}

int PurchaseManager::LeftTheme_PurchaseCount() {
    return D().leftTheme_purchaseCount;
}
void PurchaseManager::SetLeftTheme_PurchaseCount(int v) {
    SetCounter(&PurchaseData::leftTheme_purchaseCount, v);
}
int PurchaseManager::RightTheme_PurchaseCount() {
    return D().rightTheme_purchaseCount;
}
void PurchaseManager::SetRightTheme_PurchaseCount(int v) {
    SetCounter(&PurchaseData::rightTheme_purchaseCount, v);
}
int PurchaseManager::CenterTheme_PurchaseCount() {
    return D().centerTheme_purchaseCount;
}
void PurchaseManager::SetCenterTheme_PurchaseCount(int v) {
    SetCounter(&PurchaseData::centerTheme_purchaseCount, v);
}
int PurchaseManager::LeftTheme_watchToAdsCount() {
    return D().leftTheme_watchToAdsCount;
}
void PurchaseManager::SetLeftTheme_watchToAdsCount(int v) {
    SetCounter(&PurchaseData::leftTheme_watchToAdsCount, v);
}
int PurchaseManager::RightTheme_watchToAdsCount() {
    return D().rightTheme_watchToAdsCount;
}
void PurchaseManager::SetRightTheme_watchToAdsCount(int v) {
    SetCounter(&PurchaseData::rightTheme_watchToAdsCount, v);
}
int PurchaseManager::CenterTheme_watchToAdsCount() {
    return D().centerTheme_watchToAdsCount;
}
void PurchaseManager::SetCenterTheme_watchToAdsCount(int v) {
    SetCounter(&PurchaseData::centerTheme_watchToAdsCount, v);
}

bool PurchaseManager::IsSoldOutCenter() {
    return D().isSoldOutCenter;
}
void PurchaseManager::SetIsSoldOutCenter(bool v) {
    D().isSoldOutCenter = v;
}
bool PurchaseManager::IsSoldOutLeft() {
    return D().isSoldOutLeft;
}
void PurchaseManager::SetIsSoldOutLeft(bool v) {
    D().isSoldOutLeft = v;
}
bool PurchaseManager::IsSoldOutRight() {
    return D().isSoldOutRight;
}
void PurchaseManager::SetIsSoldOutRight(bool v) {
    D().isSoldOutRight = v;
}

// Does not go through `D()`, so looking at the state never triggers a load.
const PurchaseManager::PurchaseData* PurchaseManager::Data() {
    return S().data ? &*S().data : nullptr;
}

// Forgets the memory state only; the file stays, and the next access loads it again.
void PurchaseManager::Reset() {
    S() = State();
}

namespace {
const engine::RegisteredReset kReset{"Script::PurchaseManager", &PurchaseManager::Reset};
}  // namespace

}  // namespace Script
