// The profile record's JSON form.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_input.h"

#include "framework/profile/user.h"

namespace Orbisk::Core {

namespace {
using Json = nlohmann::ordered_json;  // writing keeps the field order
using In = nlohmann::json;            // reading looks keys up in logarithmic time

// The overload is picked by the type of the field. A missing key, a fraction, a string or a value
// such as 3000000000 leaves the field as it was.
void Read(const In& j, const char* key, int& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
        field = static_cast<int>(it->get<int64_t>());
    else if (it->is_number_unsigned() && it->get<uint64_t>() <= INT32_MAX)
        field = static_cast<int>(it->get<uint64_t>());
}

void Read(const In& j, const char* key, bool& field) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) field = it->get<bool>();
}

void Read(const In& j, const char* key, std::string& field) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) field = it->get<std::string>();
}

// Positions are ids, so an unusable element becomes 0 rather than being dropped: [3,"x",5] is read
// as 3, 0, 5.
void Read(const In& j, const char* key, std::vector<int>& field) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<int> out;
    out.reserve(it->size());
    for (const In& e : *it) {
        int v = 0;
        if (e.is_number_integer() && e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX)
            v = static_cast<int>(e.get<int64_t>());
        out.push_back(v);
    }
    // Replaces the whole list, so its length now comes from the file and may differ from the
    // default; users of these lists check bounds or grow them.
    field = std::move(out);
}

void Read(const In& j, const char* key, std::vector<bool>& field) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<bool> out;
    out.reserve(it->size());
    // Only a JSON `true` counts; a number such as 1 is read as false, and the element keeps its
    // place.
    for (const In& e : *it) out.push_back(e.is_boolean() && e.get<bool>());
    field = std::move(out);
}

// Chosen over the template below for `std::vector<bool>`, whose packed elements are copied out as
// plain `bool` one by one.
Json Value(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
}
template <class V>
Json Value(const V& v) {
    return Json(v);
}

// The record's fields under their keys, in the order they are written.
template <class Record, class Visit>
void EachField(Record& d, Visit&& visit) {
    // Serves both directions: `ToJson` passes a const record, `FromJson` a mutable one. A field
    // without a line here is neither saved nor loaded, and a changed key leaves values under the
    // old key unread.
    visit("score", d.score);
    visit("last_ranking", d.last_ranking);
    visit("fb_id", d.fb_id);
    visit("color", d.color);
    visit("skin", d.skin);
    visit("item", d.item);
    visit("coin", d.coin);
    visit("key", d.key);
    visit("stage", d.stage);
    visit("cur_stage", d.cur_stage);
    visit("adimpressionCount", d.adimpressionCount);
    visit("rvimpressionCount", d.rvimpressionCount);
    visit("isimpressionCount", d.isimpressionCount);
    visit("nick_name", d.nick_name);
    visit("country", d.country);
    visit("createTime", d.createTime);
    visit("updateTime", d.updateTime);
    visit("banner_total_cnt", d.banner_total_cnt);
    visit("banner_daily_cnt", d.banner_daily_cnt);
    visit("banner_daily_time", d.banner_daily_time);
    visit("skin_piece_cnt", d.skin_piece_cnt);
    visit("skin_unlock", d.skin_unlock);
    visit("skin_find", d.skin_find);
    visit("is_country_unlocked", d.is_country_unlocked);
    visit("is_reward_shown", d.is_reward_shown);
    visit("roundCoin", d.roundCoin);
    visit("isOnOpenAppAds", d.isOnOpenAppAds);
}
}  // namespace

// `updateTime` stays empty here; it is filled when the record is saved.
User::UserData User::UserData::Fresh() {
    UserData d;
    d.createTime = FormatTime(engine::DateTime::Now());
    return d;
}

std::string User::UserData::ToJson() const {
    Json j = Json::object();
    EachField(*this, [&j](const char* key, const auto& field) { j[key] = Value(field); });
    // The -1 gives compact output. The `replace` handler turns invalid UTF-8, for instance in a
    // nickname, into the replacement character, where the default handler would throw and the save
    // would not happen.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Text that does not parse to an object is refused before any field is read, so `out` keeps its
// contents.
bool User::UserData::FromJson(const std::string& text, UserData& out) {
    std::optional<In> parsed = engine::JsonInput::Parse(text);
    if (!parsed || !parsed->is_object()) return false;
    const In& j = *parsed;
    EachField(out, [&j](const char* key, auto& field) { Read(j, key, field); });
    return true;
}

std::string User::FormatTime(const engine::DateTime& t) {
    return t.ToString("M/d/yyyy h:mm:ss tt");
}

}  // namespace Orbisk::Core
