#pragma once
// Reading JSON that comes from outside the game (a player's file, a service's reply, a save that
// may be tampered with): nesting is bounded so nothing later recurses without end, and objects
// are read in O(n log n) whatever their size, keeping the order of their keys.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonInput {
  public:
    static constexpr int kMaxDepth = 64;

    // The parsed value; nothing (and `why` set) for text that is not JSON or nests deeper than
    // `maxDepth` arrays and objects.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* why = nullptr,
                                               int maxDepth = kMaxDepth);

    // A JSON object as its members in the order of the text (a repeated key keeps its first
    // place and its last value); nothing (and `why` set) when the text is not such an object.
    using Members = std::vector<std::pair<std::string, nlohmann::json>>;
    static std::optional<Members> ParseObject(std::string_view text, std::string* why = nullptr,
                                              int maxDepth = kMaxDepth);
};

}  // namespace engine
