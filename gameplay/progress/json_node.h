#pragma once
// JSON tree of the save groups: objects (keys in insertion order), arrays and leaves that keep
// their value as text. Missing keys and elements read as an empty placeholder (0, false, empty).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Script::Cache {

class JsonNode {
  public:
    enum class Kind { None, Object, Array, Leaf };

    JsonNode() = default;  // the empty placeholder
    static JsonNode MakeObject();
    static JsonNode MakeArray();
    static JsonNode Text(std::string text);
    static JsonNode Int(int value);
    static JsonNode Long(int64_t value);
    static JsonNode Double(double value);  // shortest text that reads back the same value
    static JsonNode Float(float value);
    static JsonNode Bool(bool value);

    Kind GetKind() const { return kind_; }
    bool IsNone() const { return kind_ == Kind::None; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsLeaf() const { return kind_ == Kind::Leaf; }

    /* OBJECT */
    // Adds a member; an existing key keeps its position and takes the new node.
    void Add(std::string_view key, JsonNode node);
    // The member's node, or the empty placeholder when this is not an object or lacks the key.
    const JsonNode& operator[](std::string_view key) const;
    bool HasKey(std::string_view key) const;
    const std::vector<std::string>& Keys() const { return keys_; }

    /* ARRAY (members of an object are also reachable by position) */
    void Add(JsonNode node);
    // The element at `index`, or the empty placeholder when out of range.
    const JsonNode& operator[](size_t index) const;
    size_t Count() const { return children_.size(); }
    // Room for `n` more children (objects and arrays).
    void Reserve(size_t n);
    const std::vector<JsonNode>& Children() const { return children_; }

    /* LEAF */
    // The leaf's text; empty for objects, arrays and the placeholder.
    const std::string& Value() const { return value_; }
    // Reading rules: unparsable text reads 0; bool is "true"/"false" in any case, any other
    // non-empty text true, empty false.
    int AsInt() const;
    int64_t AsLong() const;
    double AsDouble() const;
    bool AsBool() const;

  private:
    // Position of an object's key, or npos. Small objects are searched in order; larger ones
    // keep a hash index.
    size_t Find(std::string_view key) const;
    static constexpr size_t kIndexFrom = 9;

    Kind kind_ = Kind::None;
    std::string value_;
    std::vector<std::string> keys_;  // objects: one per child
    std::vector<JsonNode> children_;
    std::unordered_map<std::string, size_t> index_;  // objects of kIndexFrom keys or more
};

}  // namespace Script::Cache
