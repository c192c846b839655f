// The profile record's JSON form.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_input.h"

#include "framework/profile/user.h"

namespace Orbisk::Core {

namespace {
using Json = nlohmann::ordered_json;  // writing keeps the field order
using In = nlohmann::json;            // reading looks keys up in logarithmic time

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
    field = std::move(out);
}

void Read(const In& j, const char* key, std::vector<bool>& field) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    std::vector<bool> out;
    out.reserve(it->size());
    for (const In& e : *it) out.push_back(e.is_boolean() && e.get<bool>());
    field = std::move(out);
}

Json BoolArray(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
}
}  // namespace

User::UserData User::UserData::Fresh() {
    UserData d;
    d.createTime = FormatTime(engine::DateTime::Now());
    return d;
}

std::string User::UserData::ToJson() const {
    Json j = Json::object();
    j["score"] = score;
    j["last_ranking"] = last_ranking;
    j["fb_id"] = fb_id;
    j["color"] = color;
    j["skin"] = skin;
    j["item"] = item;
    j["coin"] = coin;
    j["key"] = key;
    j["stage"] = stage;
    j["cur_stage"] = cur_stage;
    j["adimpressionCount"] = adimpressionCount;
    j["rvimpressionCount"] = rvimpressionCount;
    j["isimpressionCount"] = isimpressionCount;
    j["nick_name"] = nick_name;
    j["country"] = country;
    j["createTime"] = createTime;
    j["updateTime"] = updateTime;
    j["banner_total_cnt"] = banner_total_cnt;
    j["banner_daily_cnt"] = banner_daily_cnt;
    j["banner_daily_time"] = banner_daily_time;
    j["skin_piece_cnt"] = skin_piece_cnt;
    j["skin_unlock"] = BoolArray(skin_unlock);
    j["skin_find"] = BoolArray(skin_find);
    j["is_country_unlocked"] = is_country_unlocked;
    j["is_reward_shown"] = is_reward_shown;
    j["roundCoin"] = roundCoin;
    j["isOnOpenAppAds"] = isOnOpenAppAds;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool User::UserData::FromJson(const std::string& text, UserData& out) {
    std::optional<In> parsed = engine::JsonInput::Parse(text);
    if (!parsed || !parsed->is_object()) return false;
    const In& j = *parsed;
    Read(j, "score", out.score);
    Read(j, "last_ranking", out.last_ranking);
    Read(j, "fb_id", out.fb_id);
    Read(j, "color", out.color);
    Read(j, "skin", out.skin);
    Read(j, "item", out.item);
    Read(j, "coin", out.coin);
    Read(j, "key", out.key);
    Read(j, "stage", out.stage);
    Read(j, "cur_stage", out.cur_stage);
    Read(j, "adimpressionCount", out.adimpressionCount);
    Read(j, "rvimpressionCount", out.rvimpressionCount);
    Read(j, "isimpressionCount", out.isimpressionCount);
    Read(j, "nick_name", out.nick_name);
    Read(j, "country", out.country);
    Read(j, "createTime", out.createTime);
    Read(j, "updateTime", out.updateTime);
    Read(j, "banner_total_cnt", out.banner_total_cnt);
    Read(j, "banner_daily_cnt", out.banner_daily_cnt);
    Read(j, "banner_daily_time", out.banner_daily_time);
    Read(j, "skin_piece_cnt", out.skin_piece_cnt);
    Read(j, "skin_unlock", out.skin_unlock);
    Read(j, "skin_find", out.skin_find);
    Read(j, "is_country_unlocked", out.is_country_unlocked);
    Read(j, "is_reward_shown", out.is_reward_shown);
    Read(j, "roundCoin", out.roundCoin);
    Read(j, "isOnOpenAppAds", out.isOnOpenAppAds);
    return true;
}

std::string User::FormatTime(const engine::DateTime& t) {
    return t.ToString("M/d/yyyy h:mm:ss tt");
}

}  // namespace Orbisk::Core
