#pragma once
// `BufferedValue<T>`: a value with a changed flag; setting an equal value leaves the flag alone,
// `Confirm` clears it.
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

namespace Orbisk::Util {

template <class T>
struct BufferedValue {
    BufferedValue() = default;
    explicit BufferedValue(T value) : value_(std::move(value)), IsChanged(true) {}

    const T& Value() const { return value_; }
    void SetValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        IsChanged = true;
    }
    BufferedValue& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    // Clears the changed flag and returns the value.
    T Confirm() {
        IsChanged = false;
        return value_;
    }

    // "value, True" or "value, False".
    std::string ToString() const {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        if constexpr (std::is_same_v<T, bool>)
            out << (value_ ? "True" : "False");
        else
            out << value_;
        out << ", " << (IsChanged ? "True" : "False");
        return out.str();
    }

  private:
    T value_{};

  public:
    bool IsChanged = false;
};

}  // namespace Orbisk::Util
