/*
 * Parses JSON with a depth limit and turns exceptions from the parser into an empty result plus a
 * reason. Both public methods go through ParseWith; ParseObject also has it collect the top-level
 * keys, because the parsed map is sorted and forgets the order of the text.
 */
#include "engine/core/json_input.h"

#include <unordered_set>

namespace engine {

namespace {
struct TooDeep {};

// Parses into the map-backed json (logarithmic key look-up), with a callback that refuses deep
// nesting and, when asked, notes the top-level keys in order.
std::optional<nlohmann::json> ParseWith(std::string_view text, std::string* why, int maxDepth,
                                        std::vector<std::string>* topKeys) {
    auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        // The outermost container starts at depth 0, so with a limit of 64 the 65th nested one is
        // refused. It throws because returning false would only drop that value and parse on.
        if ((event == E::object_start || event == E::array_start) && depth >= maxDepth) throw TooDeep{};
        if (topKeys && event == E::key && depth == 1) topKeys->push_back(parsed.get<std::string>());
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), callback);
    } catch (const TooDeep&) {
        if (why) *why = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        if (why) *why = e.what();
    }
    return std::nullopt;
}
}  // namespace

std::optional<nlohmann::json> JsonInput::Parse(std::string_view text, std::string* why, int maxDepth) {
    return ParseWith(text, why, maxDepth, nullptr);
}

std::optional<JsonInput::Members> JsonInput::ParseObject(std::string_view text, std::string* why,
                                                         int maxDepth) {
    std::vector<std::string> keys;
    auto j = ParseWith(text, why, maxDepth, &keys);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        if (why) *why = std::string("not a JSON object but ") + (j->is_array() ? "an array" : j->type_name());
        return std::nullopt;
    }
    Members out;
    out.reserve(j->size());
    std::unordered_set<std::string_view> seen;
    for (const std::string& k : keys) {
        // For {"b":1,"a":2,"b":3} the keys are b, a, b and the result is b:3, a:2. Skipping
        // repeats also matters because the value was moved out at the first visit.
        if (!seen.insert(k).second) continue;
        auto it = j->find(k);
        if (it != j->end()) out.emplace_back(k, std::move(*it));
    }
    return out;
}

}  // namespace engine
