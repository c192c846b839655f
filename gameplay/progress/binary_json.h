#pragma once
// The tagged binary form of a JSON tree (little-endian; tags 1 array, 2 object, 3 text, 4 int32,
// 5 float64, 6 bool, 7 float32) and the Base64 text the save files hold.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gameplay/progress/json_node.h"

namespace Script::Cache {

// Thrown for any damage in binary or Base64 input; the message says what was wrong.
class CorruptDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BinaryJson {
  public:
    // Deepest nesting accepted by Read; the save groups use three levels.
    static constexpr int MaxDepth = 64;
    // Most nodes Read builds from `bytes` of input: a node costs far more memory than the two
    // bytes a bare leaf takes, and the save groups spend at least four bytes on each of theirs.
    static constexpr size_t MaxNodesFor(size_t bytes) { return 256 + bytes / 4; }

    // Serializes the tree; each leaf gets the first tag whose round trip reproduces its text.
    static std::string Write(const JsonNode& node);
    // Reads one node from the start of `bytes` (trailing bytes are ignored). Throws
    // CorruptDataError on a truncated body, an unknown tag, a negative or impossible count,
    // nesting past MaxDepth, more than MaxNodesFor nodes or a string that is not UTF-8. Never
    // allocates more than the input can describe.
    static JsonNode Read(std::string_view bytes);

    // The tag a leaf of this text is written with.
    static uint8_t LeafTag(std::string_view text);

    // Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
    static std::string EncodeBase64(std::string_view bytes);
    // Throws CorruptDataError for text that is not Base64 (white space is skipped).
    static std::string DecodeBase64(std::string_view text);
};

}  // namespace Script::Cache
