#pragma once
// `CollectionExtensions`: number parsing with a fallback (never locale-dependent: "en-US"
// rules, decimal point "."), splitting separated lists, "null"-aware emptiness tests, range
// tests and the shared-generator shuffles (which leave the shared random stream as it was).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/random.h"

namespace Orbisk::Util {

class CollectionExtensions {
  public:
    /* EMPTINESS */
    // True when missing, empty, or exactly "null" (so "NULL" and " null" are not empty).
    static bool IsNullOrEmpty(const char* str) {
        return str == nullptr || IsNullOrEmpty(std::string_view(str));
    }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty() || str == "null"; }
    static bool IsNullOrEmpty(const std::string& str) { return IsNullOrEmpty(std::string_view(str)); }
    // A missing collection, or one with no items.
    template <class C>
    requires(!std::is_convertible_v<const C&, std::string_view> &&
             !std::is_pointer_v<C>) static bool IsNullOrEmpty(const C& collection) {
        return collection.empty();
    }
    template <class C>
    requires(!std::is_same_v<std::remove_cv_t<C>, char>) static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || IsNullOrEmpty(*collection);
    }

    /* NUMBERS (fallback when the text does not parse, also on overflow) */
    // Base-10 integer; surrounding blanks and a leading sign allowed.
    static int IntValue(std::string_view o, int fallback);
    // Floating point, "en-US": decimal point, blanks around, leading sign, exponent; no
    // thousands separators.
    static float FloatValue(std::string_view o, float fallback);
    static double DoubleValue(std::string_view o, double fallback);
    // "true" or "false" in any letter case, blanks around allowed.
    static bool BoolValue(std::string_view o, bool fallback);
    static int8_t SbyteValue(std::string_view o, int8_t fallback);
    static int16_t ShortValue(std::string_view o, int16_t fallback);
    static int64_t LongValue(std::string_view o, int64_t fallback);
    static uint8_t ByteValue(std::string_view o, uint8_t fallback);
    static uint16_t UshortValue(std::string_view o, uint16_t fallback);
    static uint32_t UintValue(std::string_view o, uint32_t fallback);
    static uint64_t UlongValue(std::string_view o, uint64_t fallback);

    /* LISTS */
    // Splits at `separator` (parts not trimmed), skips parts empty by IsNullOrEmpty and
    // converts the others; an empty or "null" text gives an empty list.
    template <class T>
    static std::vector<T> ToList(std::string_view s, const std::function<T(std::string_view)>& onConvert,
                                 char separator) {
        std::vector<T> out;
        if (IsNullOrEmpty(s)) return out;
        for (std::string_view part : Split(s, separator))
            if (!IsNullOrEmpty(part)) out.push_back(onConvert(part));
        return out;
    }
    static std::vector<bool> ToBoolList(std::string_view s, char separator);
    static std::vector<float> ToFloatList(std::string_view s, char separator);
    static std::vector<double> ToDoubleList(std::string_view s, char separator);
    static std::vector<int8_t> ToSbyteList(std::string_view s, char separator);
    static std::vector<int16_t> ToShortList(std::string_view s, char separator);
    static std::vector<int> ToIntList(std::string_view s, char separator);
    static std::vector<int64_t> ToLongList(std::string_view s, char separator);
    static std::vector<uint8_t> ToByteList(std::string_view s, char separator);
    static std::vector<uint16_t> ToUshortList(std::string_view s, char separator);
    static std::vector<uint32_t> ToUintList(std::string_view s, char separator);
    static std::vector<uint64_t> ToUlongList(std::string_view s, char separator);
    // Every part, empty ones included; an empty or "null" text gives an empty list.
    static std::vector<std::string> ToStringList(std::string_view s, char separator);
    static std::vector<std::string_view> Split(std::string_view s, char separator);

    /* RANGES */
    template <class L>
    static bool IsWithinRange(const L* src, int index) {
        return src != nullptr && index >= 0 && static_cast<size_t>(index) < src->size();
    }
    template <class L>
    static bool IsWithinRange(const L& src, int index) {
        return IsWithinRange(&src, index);
    }
    template <class L>
    static bool IsOutOfRange(const L* src, int index) {
        return src != nullptr && (index < 0 || static_cast<size_t>(index) >= src->size());
    }
    template <class L>
    static bool IsOutOfRange(const L& src, int index) {
        return IsOutOfRange(&src, index);
    }
    template <class L, class V>
    static bool TryGetValue(const L& list, int index, V& value) {
        if (IsWithinRange(list, index)) {
            value = list[static_cast<size_t>(index)];
            return true;
        }
        value = V{};
        return false;
    }
    template <class M, class K>
    static typename M::mapped_type& GetOrNew(M& src, const K& key) {
        auto it = src.find(key);
        if (it == src.end()) it = src.emplace(key, typename M::mapped_type{}).first;
        return it->second;
    }
    template <class M, class K>
    static typename M::mapped_type& GetOrNewArray(M& src, const K& key, int length) {
        auto it = src.find(key);
        if (it == src.end())
            it =
                src.emplace(key, typename M::mapped_type(static_cast<size_t>(length < 0 ? 0 : length))).first;
        return it->second;
    }

    /* SHUFFLES (shared random generator, seeded per call and restored afterwards) */
    // Five passes of swaps between the first half and the positions half..2*half-1; an odd
    // last item never moves. No seed: the low 32 bits of the UTC time in ticks.
    template <class L>
    static void Shuffle(L& list, std::optional<int> seed = std::nullopt) {
        const int n = static_cast<int>(std::size(list));
        if (n < 2) return;
        SeededDraws draws(seed);
        const int half = n / 2;
        for (int pass = 0; pass < 5; ++pass)
            for (int i = 0; i < half; ++i) {
                int r = engine::Random::Range(0, half);
                using std::swap;
                swap(list[i], list[half + r]);
            }
    }
    template <class L>
    static void FisherYatesShuffle(L& list, std::optional<int> seed = std::nullopt) {
        const int count = static_cast<int>(std::size(list));
        if (count < 2) return;
        SeededDraws draws(seed);
        for (int n = count; n >= 2; --n) {
            int j = engine::Random::Range(0, n);
            int last = n - 1;
            if (j == last) {
                if (last % 2 == 1) continue;
                j = n - 2;
            }
            using std::swap;
            swap(list[j], list[last]);
        }
    }
    template <class L>
    static void ShuffleArray(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShuffleList(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShffleTArray(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShuffleTList(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShuffleIntArray(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShuffleIntList(L& list) {
        Shuffle(list);
    }
    template <class L>
    static void ShuffleStringList(L& list) {
        Shuffle(list);
    }

  private:
    // Saves the shared generator, seeds it, and restores it when the shuffle ends.
    class SeededDraws {
      public:
        explicit SeededDraws(std::optional<int> seed) : saved_(engine::Random::GetState()) {
            engine::Random::InitState(seed ? *seed
                                           : static_cast<int>(static_cast<uint32_t>(
                                                 engine::DateTime::UtcNow().ticks & 0xFFFFFFFF)));
        }
        ~SeededDraws() { engine::Random::SetState(saved_); }
        SeededDraws(const SeededDraws&) = delete;
        SeededDraws& operator=(const SeededDraws&) = delete;

      private:
        engine::Random::State saved_;
    };
};

}  // namespace Orbisk::Util
