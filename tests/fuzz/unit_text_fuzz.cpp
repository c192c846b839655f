// Big-integer unit text: any text reads as a value or as 0 with a warning; a value written as unit
// text reads back as itself with the dropped digits as zeros, which writes the same text again.
#include "foundation/util/big_integer_util.h"
#include "fuzz_target.h"

using Orbisk::Util::BigIntegerUtil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string text = fuzz::Bytes(data, size);
    const mpz_class value = BigIntegerUtil::ParseFromUnitString(text);
    if (sgn(value) < 0) __builtin_trap();
    if (mpz_sizeinbase(value.get_mpz_t(), 10) > 4000) return 0;  // huge units: reading is the test
    const std::string written = BigIntegerUtil::ToUnitString(value);
    if (BigIntegerUtil::ToUnitString(BigIntegerUtil::ParseFromUnitString(written)) != written)
        __builtin_trap();
    return 0;
}
