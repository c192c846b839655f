/*
 * Builds and reads the tree behind the save groups, storing scalars as text and parsing them when
 * they are read. Objects keep keys and children in two parallel vectors, with a hash index added
 * once there are enough keys. Lookups that miss return a shared empty node, so chained reads need
 * no null checks. References to a node's children stop being valid when a later Add makes the
 * vector grow.
 */
#include "gameplay/progress/json_node.h"

#include "gameplay/progress/leaf_text.h"

namespace Script::Cache {
namespace {
const JsonNode& Placeholder() {
    static const JsonNode none;
    return none;
}
}  // namespace

JsonNode JsonNode::MakeObject() {
    JsonNode n;
    n.kind_ = Kind::Object;
    return n;
}

JsonNode JsonNode::MakeArray() {
    JsonNode n;
    n.kind_ = Kind::Array;
    return n;
}

JsonNode JsonNode::Text(std::string text) {
    JsonNode n;
    n.kind_ = Kind::Leaf;
    n.value_ = std::move(text);
    return n;
}

JsonNode JsonNode::Int(int value) {
    return Text(std::to_string(value));
}
JsonNode JsonNode::Long(int64_t value) {
    return Text(std::to_string(value));
}
JsonNode JsonNode::Double(double value) {
    return Text(LeafText::FormatShortest(value));
}
JsonNode JsonNode::Float(float value) {
    return Text(LeafText::FormatShortest(value));
}
JsonNode JsonNode::Bool(bool value) {
    return Text(value ? "true" : "false");
}

size_t JsonNode::Find(std::string_view key) const {
    // This threshold has to match the one in Add: up to eight keys index_ is empty, and searching
    // it would miss every key.
    if (keys_.size() < kIndexFrom) {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == key) return i;
        return std::string::npos;
    }
    auto it = index_.find(std::string(key));
    return it == index_.end() ? std::string::npos : it->second;
}

void JsonNode::Reserve(size_t n) {
    if (kind_ == Kind::Object) keys_.reserve(keys_.size() + n);
    if (kind_ == Kind::Object || kind_ == Kind::Array) children_.reserve(children_.size() + n);
}

void JsonNode::Add(std::string_view key, JsonNode node) {
    if (kind_ != Kind::Object) return;
    size_t at = Find(key);
    if (at != std::string::npos) {
        children_[at] = std::move(node);
        return;
    }
    keys_.emplace_back(key);
    children_.push_back(std::move(node));
    // The ninth key puts all nine into the index at once; from the tenth on, just the new key is
    // added.
    if (keys_.size() == kIndexFrom)
        for (size_t i = 0; i < keys_.size(); ++i) index_.emplace(keys_[i], i);
    else if (keys_.size() > kIndexFrom)
        index_.emplace(keys_.back(), keys_.size() - 1);
}

const JsonNode& JsonNode::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return Placeholder();
    size_t at = Find(key);
    return at == std::string::npos ? Placeholder() : children_[at];
}

bool JsonNode::HasKey(std::string_view key) const {
    return kind_ == Kind::Object && Find(key) != std::string::npos;
}

void JsonNode::Add(JsonNode node) {
    if (kind_ != Kind::Array) return;
    children_.push_back(std::move(node));
}

const JsonNode& JsonNode::operator[](size_t index) const {
    return index < children_.size() ? children_[index] : Placeholder();
}

int JsonNode::AsInt() const {
    // Integer parsing takes no decimal point, so a leaf holding "2.5" reads 0 here, not 2.
    return LeafText::ParseInt32(value_).value_or(0);
}
int64_t JsonNode::AsLong() const {
    return LeafText::ParseInt64(value_).value_or(0);
}
double JsonNode::AsDouble() const {
    return LeafText::ParseDouble(value_).value_or(0.0);
}

bool JsonNode::AsBool() const {
    // "0" is not a bool word, so as non-empty text it reads true.
    if (auto b = LeafText::ParseBool(value_)) return *b;
    return !value_.empty();
}

}  // namespace Script::Cache
