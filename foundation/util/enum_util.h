#pragma once
// `EnumUtil`: a random member of an enumeration (from the shared random generator), optionally
// avoiding some members. The enum needs a member table (see enum_members.h).
#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_name.h"
#include "foundation/util/enum_members.h"

namespace Orbisk::Util {

class EnumUtil {
  public:
    // One of T's members, uniformly; T{} with an error line when T has no members.
    template <class T>
    static T GetRandomValue() {
        auto members = MembersOf<T>();
        if (members.empty()) {
            LogNoValue<T>();
            return T{};
        }
        return members[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(members.size())))].value;
    }

    // Up to 20 draws for one that differs from `ignoreValue`; T{} with an error line otherwise.
    template <class T>
    static T GetRandomValueWithIgnoreValue(T ignoreValue) {
        for (int i = 0; i < kMaxDraws; ++i) {
            T v = GetRandomValue<T>();
            if (v != ignoreValue) return v;
        }
        LogNoValue<T>();
        return T{};
    }

    // Up to 20 draws for one not in `ignoreValues` (the first draw when it is empty).
    template <class T>
    static T GetRandomValueWithIgnoreValues(std::span<const T> ignoreValues) {
        for (int i = 0; i < kMaxDraws; ++i) {
            T v = GetRandomValue<T>();
            if (std::find(ignoreValues.begin(), ignoreValues.end(), v) == ignoreValues.end()) return v;
        }
        LogNoValue<T>();
        return T{};
    }
    template <class T>
    static T GetRandomValueWithIgnoreValues(std::initializer_list<T> ignoreValues) {
        return GetRandomValueWithIgnoreValues<T>(
            std::span<const T>(ignoreValues.begin(), ignoreValues.size()));
    }

  private:
    static constexpr int kMaxDraws = 20;

    template <class T>
    static void LogNoValue() {
        engine::Log::Error("[EnumUtil.GetRandomValue] 해당 enum 은 값이 하나도 없습니다. enum: " +
                           engine::ShortTypeName(typeid(T)));
    }
};

}  // namespace Orbisk::Util
