/*
 * Supplies whole-number arithmetic for the shared display, turning each float factor into
 * ten-thousandths before it meets the big integer.
 */
#pragma once
// `CurrencyHUDBase_BigInt`: the currency display base that counts in arbitrary-precision integers
// (exact sums; shares of a gain in steps of 1/10000).
#include <gmpxx.h>

#include <string>

#include "foundation/ui/currency_hud_core.h"

namespace Orbisk::UI {

struct BigIntegerCurrency {
    using Value = mpz_class;
    using Current = mpz_class;
    static constexpr int BIG_INTEGER_CALC_FACTOR = 10000;
    static Value Settle(const Value& value, const Current& currentSum) { return value + currentSum; }
    // Multiplies before dividing to keep the digits, then cuts off the rest: 12345 at 0.125 of
    // 0.25 seconds gives g = 5000 and a share of 6172.
    static Current CurrentAt(const Value& target, float elapsed, float duration) {
        long g = static_cast<long>(elapsed / duration * BIG_INTEGER_CALC_FACTOR);
        mpz_class r = target * g;
        mpz_tdiv_q_ui(r.get_mpz_t(), r.get_mpz_t(), BIG_INTEGER_CALC_FACTOR);
        return r;
    }
    // Cuts rather than rounds: 7 at 0.8 gives 5. The conversion to int happens only once the
    // number lies between the limits.
    static int Pieces(const Value& target, float perValue, int min, int max) {
        long f = static_cast<long>(perValue * BIG_INTEGER_CALC_FACTOR);
        mpz_class n = target * f;
        mpz_tdiv_q_ui(n.get_mpz_t(), n.get_mpz_t(), BIG_INTEGER_CALC_FACTOR);
        if (n < min) return min;
        if (n < max) return static_cast<int>(n.get_si());
        return max;
    }
    static std::string ToString(const Value& v) { return v.get_str(10); }
};

class CurrencyHUDBase_BigInt : public CurrencyHUDCore<BigIntegerCurrency> {};

}  // namespace Orbisk::UI
