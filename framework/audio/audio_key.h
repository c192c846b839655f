#pragma once
// `AudioKey`: the key a play is filed under: text and numbers compare by value, pointers by
// identity; a default-made key is "none" (plays without a key go under `Default()`).
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace Orbisk::Core::Audio {

class AudioKey {
  public:
    AudioKey() = default;
    AudioKey(std::nullptr_t) {}                                           // NOLINT
    AudioKey(const char* text) : value_(std::string(text ? text : "")) {  // NOLINT
        if (!text) value_ = std::monostate{};
    }
    AudioKey(std::string text) : value_(std::move(text)) {}         // NOLINT
    AudioKey(int number) : value_(static_cast<int64_t>(number)) {}  // NOLINT
    AudioKey(int64_t number) : value_(number) {}                    // NOLINT
    AudioKey(double number) : value_(number) {}                     // NOLINT
    AudioKey(const void* identity) : value_(identity) {             // NOLINT
        if (!identity) value_ = std::monostate{};
    }

    // The one key of plays started without a key (music and effects alike).
    static const AudioKey& Default();

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const AudioKey& o) const { return value_ == o.value_; }
    size_t Hash() const { return std::hash<Value>{}(value_); }

  private:
    using Value = std::variant<std::monostate, std::string, int64_t, double, const void*>;
    Value value_;
};

}  // namespace Orbisk::Core::Audio
