#pragma once
// `BigIntegerUtil`: writes a big integer as at most three significant digits and a letter unit
// (A = 1000, B = 1000^2, ... Z, AA, AB, ... like spreadsheet columns) and reads such text back.
#include <gmpxx.h>

#include <string>

namespace Orbisk::Util {

class BigIntegerUtil {
  public:
    static constexpr char ALPHABET_START_CHAR = 'A';
    static constexpr int ALPHABET_COUNT = 26;
    // Longest unit part that is read back, and the largest unit number (that of ZZZZ, about 1.4
    // million digits); longer parts and larger units are not unit texts.
    static constexpr int MAX_UNIT_LETTERS = 4;
    static constexpr int MAX_UNIT_NUMBER = 26 * (1 + 26 + 26 * 26 + 26 * 26 * 26);

    // 1234 -> "1.23A"; digits after the third are dropped. Negative values get a leading "-".
    static std::string ToUnitString(const mpz_class& self);
    // "1.23A" -> 1230. Anything that is not a unit text logs a warning and gives 0.
    static mpz_class ParseFromUnitString(const std::string& str);
    static mpz_class ParseFromUnitString(const char* str);

    // Letters of unit number u (bijective base 26); empty for u <= 0.
    static std::string UnitLetters(long u);
};

}  // namespace Orbisk::Util
