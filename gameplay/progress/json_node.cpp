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

JsonNode JsonNode::Int(int value) { return Text(std::to_string(value)); }
JsonNode JsonNode::Long(int64_t value) { return Text(std::to_string(value)); }
JsonNode JsonNode::Double(double value) { return Text(LeafText::FormatShortest(value)); }
JsonNode JsonNode::Float(float value) { return Text(LeafText::FormatShortest(value)); }
JsonNode JsonNode::Bool(bool value) { return Text(value ? "true" : "false"); }

void JsonNode::Add(std::string_view key, JsonNode node) {
    if (kind_ != Kind::Object) return;
    std::string k(key);
    auto it = index_.find(k);
    if (it != index_.end()) {
        children_[it->second] = std::move(node);
        return;
    }
    index_.emplace(k, children_.size());
    keys_.push_back(std::move(k));
    children_.push_back(std::move(node));
}

const JsonNode& JsonNode::operator[](std::string_view key) const {
    if (kind_ != Kind::Object) return Placeholder();
    auto it = index_.find(std::string(key));
    return it == index_.end() ? Placeholder() : children_[it->second];
}

bool JsonNode::HasKey(std::string_view key) const {
    return kind_ == Kind::Object && index_.count(std::string(key)) > 0;
}

void JsonNode::Add(JsonNode node) {
    if (kind_ != Kind::Array) return;
    children_.push_back(std::move(node));
}

const JsonNode& JsonNode::operator[](size_t index) const {
    return index < children_.size() ? children_[index] : Placeholder();
}

int JsonNode::AsInt() const { return LeafText::ParseInt32(value_).value_or(0); }
int64_t JsonNode::AsLong() const { return LeafText::ParseInt64(value_).value_or(0); }
double JsonNode::AsDouble() const { return LeafText::ParseDouble(value_).value_or(0.0); }

bool JsonNode::AsBool() const {
    if (auto b = LeafText::ParseBool(value_)) return *b;
    return !value_.empty();
}

}  // namespace Script::Cache
