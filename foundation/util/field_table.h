/*
 * Describes a record's fields as type-erased closures, so that generic code can decode, encode and
 * print a record without knowing its members. Add and AddStatic choose the closures at compile
 * time from the member's C++ type, and Inherit rewraps a base table's closures for the derived
 * type. An empty decode or encode closure is meaningful: it marks a field to be skipped, so users
 * must test it before calling. The table keeps the order of the calls, so Inherit has to come
 * before the type's own Add calls.
 */
#pragma once
// `FieldTable<T>`: the public fields of a record type, by name and kind, in declaration order
// (inherited fields first). It stands in for reflection in `StringExtensions::DecodeTo`,
// `EncodeToJsonClass` and `Obj2String`. A record type offers its table through
//   static const Orbisk::Util::FieldTable<Rec>& Fields();
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/util/enum_members.h"

namespace Orbisk::Util {

enum class FieldKind { Bool, Int, Enum, Int64, Float, Double, Text, Other };

namespace FieldText {
// The conversions of a JSON value's text that decoding relies on.
int AsInt(const std::string& text);
int64_t AsInt64(const std::string& text);
float AsFloat(const std::string& text);
bool AsBool(const std::string& text);
// Enum parse: a number, or member names separated by commas (exact case) combined.
bool TryParseEnumBits(const std::string& text,
                      const std::vector<std::pair<std::string_view, int64_t>>& members, int64_t& out);
// Value texts as the record printer shows them ("True", "12.5", ...).
std::string Show(bool v);
std::string Show(int64_t v);
std::string Show(uint64_t v);
std::string Show(float v);
std::string Show(double v);
}  // namespace FieldText

template <class T>
class FieldTable {
  public:
    // One field's entry. The closures take the record as an argument and hold no instance, so one
    // table serves all objects of the type.
    struct Field {
        std::string name;
        FieldKind kind = FieldKind::Other;
        bool isStatic = false;
        std::function<void(T&, const std::string&)> decode;             // empty: kept as is
        std::function<void(const T&, nlohmann::ordered_json&)> encode;  // empty: not written
        std::function<std::string(const T&)> show;
    };

    // A reference to the table's own vector; adding a field later may reallocate it and invalidate
    // references and iterators to its elements.
    const std::vector<Field>& fields() const { return fields_; }

    // Base fields come first, as the type lists them.
    template <class B>
    requires std::derived_from<T, B> FieldTable& Inherit(const FieldTable<B>& base) {
        for (const auto& bf : base.fields()) {
            Field f;
            f.name = bf.name;
            f.kind = bf.kind;
            f.isStatic = bf.isStatic;
            // Wrapped only when present: a lambda around an empty function would look callable,
            // hide the skip mark and throw when called.
            if (bf.decode)
                f.decode = [d = bf.decode](T& o, const std::string& s) { d(static_cast<B&>(o), s); };
            if (bf.encode)
                f.encode = [e = bf.encode](const T& o, nlohmann::ordered_json& j) {
                    e(static_cast<const B&>(o), j);
                };
            if (bf.show) f.show = [sh = bf.show](const T& o) { return sh(static_cast<const B&>(o)); };
            fields_.push_back(std::move(f));
        }
        return *this;
    }

    // An instance field; its kind follows its C++ type (bool, int, enum, int64, float, double,
    // std::string; anything else is kept on decode and not written).
    template <class M>
    FieldTable& Add(const std::string& name, M T::*member) {
        Field f;
        f.name = name;
        f.kind = KindOf<M>();
        // Double and Other fields get no decoder, so decoding leaves their current value in place,
        // although a double is still encoded and shown.
        if constexpr (!IsOther<M>())
            f.decode = [member](T& o, const std::string& s) { Decode(o.*member, s); };
        // The getter returns a reference, so the value is read when the closure runs and a string
        // is not copied just to be examined.
        f.encode = MakeEncode<M>(name, [member](const T& o) -> const M& { return o.*member; });
        f.show = [member](const T& o) { return ShowValue(o.*member); };
        fields_.push_back(std::move(f));
        return *this;
    }

    // A static field: never decoded, but written and shown.
    template <class M>
    FieldTable& AddStatic(const std::string& name, M* variable) {
        // Decode stays empty here. The closures keep the pointer and ignore the record passed in,
        // so the variable must outlive the table, and its value at call time is the one used.
        Field f;
        f.name = name;
        f.kind = KindOf<M>();
        f.isStatic = true;
        f.encode = MakeEncode<M>(name, [variable](const T&) -> const M& { return *variable; });
        f.show = [variable](const T&) { return ShowValue(*variable); };
        fields_.push_back(std::move(f));
        return *this;
    }

  private:
    // The matches are exact, so short, unsigned int or an enum wider than int end up as Other.
    // Both int64_t and long long are tested because they are distinct types on platforms where
    // int64_t is long.
    template <class M>
    static constexpr FieldKind KindOf() {
        if constexpr (std::is_same_v<M, bool>)
            return FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int>)
            return FieldKind::Int;
        else if constexpr (std::is_enum_v<M> && sizeof(M) <= sizeof(int))
            return FieldKind::Enum;
        else if constexpr (std::is_same_v<M, int64_t> || std::is_same_v<M, long long>)
            return FieldKind::Int64;
        else if constexpr (std::is_same_v<M, float>)
            return FieldKind::Float;
        else if constexpr (std::is_same_v<M, double>)
            return FieldKind::Double;
        else if constexpr (std::is_same_v<M, std::string>)
            return FieldKind::Text;
        else
            return FieldKind::Other;
    }
    template <class M>
    static constexpr bool IsOther() {
        // Double counts as Other only for decoding; KindOf still reports Double, which is what
        // lets MakeEncode write it.
        return KindOf<M>() == FieldKind::Other || KindOf<M>() == FieldKind::Double;
    }

    template <class M>
    static void Decode(M& field, const std::string& s) {
        // The branches are discarded at compile time, so each M compiles only its own assignment.
        // Other types never get here, because Add creates no decoder for them.
        constexpr FieldKind k = KindOf<M>();
        if constexpr (k == FieldKind::Bool)
            field = FieldText::AsBool(s);
        else if constexpr (k == FieldKind::Int)
            field = FieldText::AsInt(s);
        else if constexpr (k == FieldKind::Int64)
            field = static_cast<M>(FieldText::AsInt64(s));
        else if constexpr (k == FieldKind::Float)
            field = FieldText::AsFloat(s);
        else if constexpr (k == FieldKind::Text)
            field = s;
        else if constexpr (k == FieldKind::Enum) {
            // Non-empty text is first tried as a number or as names from the member table. Empty
            // or unparsable text falls through to AsInt, so the field is always assigned. The
            // result is not checked against the table, so a value without a name can be stored.
            int64_t bits = 0;
            if (!s.empty()) {
                std::vector<std::pair<std::string_view, int64_t>> names;
                // An enum without a member table gives an empty list here, which leaves no names
                // to match.
                for (const auto& m : MembersOf<M>())
                    names.emplace_back(m.name, static_cast<int64_t>(m.value));
                if (FieldText::TryParseEnumBits(s, names, bits)) {
                    field = static_cast<M>(bits);
                    return;
                }
            }
            field = static_cast<M>(FieldText::AsInt(s));
        }
    }

    template <class M, class Get>
    static std::function<void(const T&, nlohmann::ordered_json&)> MakeEncode(const std::string& name,
                                                                             Get get) {
        constexpr FieldKind k = KindOf<M>();
        // These kinds are written whatever their value, including 0 and false. Enum, Int64 and
        // Other reach the last branch and return an empty function, so their keys never appear in
        // the JSON.
        if constexpr (k == FieldKind::Bool || k == FieldKind::Int || k == FieldKind::Float ||
                      k == FieldKind::Double)
            return [name, get](const T& o, nlohmann::ordered_json& j) { j[name] = get(o); };
        else if constexpr (k == FieldKind::Text)
            return [name, get](const T& o, nlohmann::ordered_json& j) {
                const std::string& s = get(o);
                // An empty string and the literal text "null" both leave the key out.
                if (!s.empty() && s != "null") j[name] = s;
            };
        else
            return {};
    }

    template <class M>
    static std::string ShowValue(const M& v) {
        // Chosen by C++ type and not by FieldKind, so a short or unsigned field prints although
        // its kind is Other. The bool test must come first: bool is also an unsigned integral type
        // and would otherwise print as a number.
        if constexpr (std::is_same_v<M, bool>)
            return FieldText::Show(v);
        else if constexpr (std::is_same_v<M, std::string>)
            return v;
        else if constexpr (std::is_enum_v<M>) {
            // When several members share a value, the first in the table gives the name; a value
            // with no member prints as its number.
            for (const auto& m : MembersOf<M>())
                if (m.value == v) return std::string(m.name);
            return FieldText::Show(static_cast<int64_t>(v));
        } else if constexpr (std::is_floating_point_v<M>)
            return FieldText::Show(v);
        else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>)
            return FieldText::Show(static_cast<int64_t>(v));
        else if constexpr (std::is_integral_v<M>)
            return FieldText::Show(static_cast<uint64_t>(v));
        else
            return std::string();
    }

    std::vector<Field> fields_;
};

template <class T>
concept HasFieldTable = requires {
    { T::Fields() } -> std::convertible_to<const FieldTable<T>&>;
};

}  // namespace Orbisk::Util
