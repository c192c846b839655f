// Base64 and UTF-16 decoding of the save-file names and contents. Properties: decoding never
// fails on valid Base64 it encoded itself, UTF-8 out of the UTF-16 decoder is valid and stable.
#include "foundation/util/string_extensions.h"
#include "framework/profile/extension_method.h"
#include "fuzz_target.h"

using Orbisk::Util::StringExtensions;

namespace {

bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string text = fuzz::Bytes(data, size);

    // Base64 text from outside.
    std::vector<unsigned char> bytes;
    if (StringExtensions::DecodeBase64Bytes(text, bytes)) {
        std::vector<unsigned char> again;
        if (!StringExtensions::DecodeBase64Bytes(StringExtensions::EncodeBase64Bytes(bytes), again) ||
            again != bytes)
            __builtin_trap();
    }
    std::string decoded;
    if (Orbisk::Core::ExtensionMethod::TryDecodeFromBase64(text, decoded) && !ValidUtf8(decoded))
        __builtin_trap();
    (void)StringExtensions::DecodeFromBase64(text);

    // The input as UTF-16LE units and as UTF-8.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::string utf8 = StringExtensions::FromUtf16(units);
    if (!ValidUtf8(utf8)) __builtin_trap();
    if (StringExtensions::FromUtf16(StringExtensions::ToUtf16(utf8)) != utf8) __builtin_trap();
    const std::string unicode = StringExtensions::Unicode(text);
    if (!ValidUtf8(unicode)) __builtin_trap();
    (void)StringExtensions::UTF8(text);
    return 0;
}
