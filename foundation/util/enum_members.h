#pragma once
// Member tables of enumerations, for code that needs an enum's names and values at run time
// (field decoding, random members). An enum opts in with a function found by argument lookup:
//   inline std::span<const Orbisk::Util::EnumMember<Tier>> EnumMembersOf(Tier) { return kTierMembers; }
#include <span>
#include <string_view>
#include <type_traits>

namespace Orbisk::Util {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

template <class E>
concept HasEnumMembers = std::is_enum_v<E> && requires(E e) {
    { EnumMembersOf(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

// The members of E in declaration order (empty for an enum without a table).
template <class E>
std::span<const EnumMember<E>> MembersOf() {
    if constexpr (HasEnumMembers<E>)
        return EnumMembersOf(E{});
    else
        return {};
}

}  // namespace Orbisk::Util
