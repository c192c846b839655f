// Remote values: the text of a remote switch read by every reader the game uses. A number that
// a reader accepts reads back the same from its own plain decimal text.
#include <cmath>
#include <cstdio>

#include "foundation/util/collection_extensions.h"
#include "fuzz_target.h"

using Orbisk::Util::CollectionExtensions;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string text = fuzz::Bytes(data, size);

    const int i = CollectionExtensions::IntValue(text, 7);
    if (CollectionExtensions::IntValue(std::to_string(i), 8) != i) __builtin_trap();
    const int64_t l = CollectionExtensions::LongValue(text, 7);
    if (CollectionExtensions::LongValue(std::to_string(l), 8) != l) __builtin_trap();
    const double d = CollectionExtensions::DoubleValue(text, 0.5);
    if (std::isfinite(d)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        if (CollectionExtensions::DoubleValue(buf, 0.25) != d) __builtin_trap();
    }
    const float f = CollectionExtensions::FloatValue(text, 0.5f);
    if (std::isfinite(f)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
        if (CollectionExtensions::FloatValue(buf, 0.25f) != f) __builtin_trap();
    }
    (void)CollectionExtensions::BoolValue(text, false);
    (void)CollectionExtensions::UintValue(text, 1);
    (void)CollectionExtensions::UlongValue(text, 1);
    (void)CollectionExtensions::ShortValue(text, 1);
    (void)CollectionExtensions::ByteValue(text, 1);
    // Lists and the "S;N" window of the interstitial pacing.
    (void)CollectionExtensions::ToIntList(text, ';');
    (void)CollectionExtensions::ToFloatList(text, ',');
    (void)CollectionExtensions::ToBoolList(text, '|');
    const size_t semi = text.find(';');
    (void)CollectionExtensions::IntValue(std::string_view(text).substr(0, semi), 0);
    if (semi != std::string::npos)
        (void)CollectionExtensions::IntValue(std::string_view(text).substr(semi + 1), 0);
    return 0;
}
