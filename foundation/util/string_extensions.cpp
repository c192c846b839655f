/*
 * Converts text between the forms that data is stored and exchanged in: UTF-8, UTF-16, Base64,
 * JSON values, numbers, enum names and digests. UTF-8 is read by NextCodePoint and written by
 * AppendUtf8, so malformed input turns into U+FFFD instead of stopping a conversion. Text to
 * Base64 runs from UTF-8 through UTF-16 units to bytes, low byte first, and decoding takes the
 * same steps backwards. The digests skip the UTF-16 step and hash the bytes as given; their public
 * wrappers then choose hex or Base64 output. Only constants are shared, so calls need no
 * particular order.
 */
#include "foundation/util/string_extensions.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "foundation/util/collection_extensions.h"

namespace Orbisk::Util {
namespace {

// A character's position is its 6-bit value. Encoding indexes the array and decoding searches it
// with strchr, which depends on the terminating zero.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Fits in a single UTF-16 unit, which lets TryDecodeFromBase64 cast it to char16_t.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point from UTF-8 at `i`; invalid sequences give U+FFFD and consume one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The caller must keep i below s.size(). Every path advances i by at least one, which is what
    // ends the callers' loops.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    // The high bits of the lead byte give the sequence length and the rest start the value. For E2
    // 82 AC, len is 3 and cp starts at 2, then grows to 0x82 and 0x20AC. A stray continuation byte
    // such as 0x80 matches none of the patterns and is replaced.
    if ((c & 0xE0) == 0xC0)
        len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        len = 4, cp = c & 0x07;
    else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text must be caught before the loop below reads past
    // the view.
    if (i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // Only the lead byte is consumed here, so a valid character that follows a broken sequence
        // is still decoded.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest value allowed for each length, indexed by len. It rejects overlong forms: C0 80
    // decodes to 0, below 0x80, so each of its two bytes ends up as its own U+FFFD.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Surrogates are refused as well, so ToUtf16 can cast any value below 0x10000 straight to one
    // unit without creating half a pair.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Writes 1 to 4 bytes, the reverse of NextCodePoint: 0x20AC becomes E2 82 AC. The value is not
// checked, so callers must keep out surrogates and anything above 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

// With no precision given, to_chars writes the shortest text that reads back as the same value,
// independent of locale.
std::string ShortestText(double v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

// The separate float overload matters: 0.1f gives 0.1 here, but widened to double it would give
// 0.10000000149011612.
std::string ShortestText(float v) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

// One body serves both json and ordered_json, which are distinct types with the same interface. A
// node that is not an object gives an empty text, just like a missing key.
template <class Json>
std::string ValueTextOf(const Json& node, const std::string& key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    if (it == node.end()) return {};
    const Json& v = *it;
    switch (v.type()) {
        case nlohmann::json::value_t::string:
            return v.template get_ref<const std::string&>();
        case nlohmann::json::value_t::boolean:
            return v.template get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(v.template get<int64_t>());
        // The parser stores non-negative integers as unsigned, so this case is needed for values
        // above the int64_t range.
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(v.template get<uint64_t>());
        case nlohmann::json::value_t::number_float:
            // A whole number stored as a float loses its fraction: 1.0 gives 1.
            return ShortestText(v.template get<double>());
        default:
            return {};
    }
}

/* MD5 (RFC 1321) */
std::array<uint8_t, 16> Md5(const uint8_t* data, size_t size) {
    static constexpr uint32_t K[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    // Left-rotation amount per step. All lie between 4 and 23, so neither x << R[i] nor x >> (32 -
    // R[i]) ever shifts by 0 or 32.
    static constexpr int R[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    // Padding works on a copy: one 0x80 byte, zeros up to 56 modulo 64, then 8 length bytes. A
    // 3-byte input fills one 64-byte block; a 56-byte input has no room left for the length and
    // takes two.
    std::vector<uint8_t> msg(data, data + size);
    uint64_t bits = static_cast<uint64_t>(size) * 8;
    msg.push_back(0x80);
    while (msg.size() % 64 != 56) msg.push_back(0);
    // MD5 stores the bit count low byte first. Sha256 below stores it high byte first, so the two
    // padding loops cannot be merged as they stand.
    for (int i = 0; i < 8; ++i) msg.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t off = 0; off < msg.size(); off += 64) {
        uint32_t w[16];
        // Words are assembled from bytes by shifting, so the result does not depend on the
        // machine's byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = static_cast<uint32_t>(msg[off + 4 * i]) |
                   static_cast<uint32_t>(msg[off + 4 * i + 1]) << 8 |
                   static_cast<uint32_t>(msg[off + 4 * i + 2]) << 16 |
                   static_cast<uint32_t>(msg[off + 4 * i + 3]) << 24;
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            if (i < 16)
                f = (b & c) | (~b & d), g = i;
            else if (i < 32)
                f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
            else if (i < 48)
                f = b ^ c ^ d, g = (3 * i + 5) % 16;
            else
                f = c ^ (b | ~d), g = (7 * i) % 16;
            uint32_t tmp = d;
            d = c;
            c = b;
            // The sums rely on unsigned arithmetic wrapping at 32 bits. The old d is held in tmp
            // because d is overwritten before a receives it.
            uint32_t x = a + f + K[i] + w[g];
            b = b + ((x << R[i]) | (x >> (32 - R[i])));
            a = tmp;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d;
    }
    std::array<uint8_t, 16> out{};
    for (int i = 0; i < 16; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
}

/* SHA-256 (FIPS 180-4) */
std::array<uint8_t, 32> Sha256(const uint8_t* data, size_t size) {
    static constexpr uint32_t K[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    std::vector<uint8_t> msg(data, data + size);
    uint64_t bits = static_cast<uint64_t>(size) * 8;
    msg.push_back(0x80);
    while (msg.size() % 64 != 56) msg.push_back(0);
    // The length goes in high byte first, and the message words and the output bytes below follow
    // the same order.
    for (int i = 7; i >= 0; --i) msg.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    for (size_t off = 0; off < msg.size(); off += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = static_cast<uint32_t>(msg[off + 4 * i]) << 24 |
                   static_cast<uint32_t>(msg[off + 4 * i + 1]) << 16 |
                   static_cast<uint32_t>(msg[off + 4 * i + 2]) << 8 |
                   static_cast<uint32_t>(msg[off + 4 * i + 3]);
        // Extends the 16 message words to 64. Each new word reads only earlier ones, down to i -
        // 16, so the loop must run upwards.
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            uint32_t ch = (e & f) ^ (~e & g);
            uint32_t t1 = hh + S1 + ch + K[i] + w[i];
            uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            uint32_t t2 = S0 + maj;
            // The order of these assignments matters: each variable takes its neighbour's old
            // value before that neighbour changes. e is computed while d is still old, and a comes
            // last.
            hh = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
    }
    std::array<uint8_t, 32> out{};
    for (int i = 0; i < 32; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

}  // namespace

/* FieldText */

int FieldText::AsInt(const std::string& text) {
    return CollectionExtensions::IntValue(text, 0);
}
int64_t FieldText::AsInt64(const std::string& text) {
    return CollectionExtensions::LongValue(text, 0);
}
float FieldText::AsFloat(const std::string& text) {
    return CollectionExtensions::FloatValue(text, 0.0f);
}

// Empty text is settled first because ValueText returns it for a missing key, which has to read as
// false.
bool FieldText::AsBool(const std::string& text) {
    if (text.empty()) return false;
    // "true"/"false" in any case give their value; any other non-empty text counts as true.
    return CollectionExtensions::BoolValue(text, true);
}

// Accepts either one number or a comma-separated list of member names. out is written only on
// success, so a failed parse leaves the caller's value alone.
bool FieldText::TryParseEnumBits(const std::string& text,
                                 const std::vector<std::pair<std::string_view, int64_t>>& members,
                                 int64_t& out) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return s;
    };
    std::string_view s = trim(text);
    if (s.empty()) return false;
    // A leading digit or sign selects the numeric form. The number is not compared with the
    // members, so values without a name are accepted.
    if ((s.front() >= '0' && s.front() <= '9') || s.front() == '-' || s.front() == '+') {
        int64_t v = 0;
        // from_chars accepts a minus sign but not a plus sign, so the plus is removed first.
        std::string_view digits = s.front() == '+' ? s.substr(1) : s;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // The whole text must be consumed: 12abc fails, as does a number outside the int64_t
        // range.
        if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
        out = v;
        return true;
    }
    int64_t bits = 0;
    // Names match exactly, including case, and their values are combined with OR. With A = 1 and B
    // = 4, the text "A, B" gives 5. One unknown name fails the whole parse.
    for (std::string_view part : CollectionExtensions::Split(s, ',')) {
        part = trim(part);
        bool found = false;
        for (const auto& [name, value] : members)
            if (name == part) {
                bits |= value;
                found = true;
                break;
            }
        if (!found) return false;
    }
    out = bits;
    return true;
}

// Capitalised, unlike the lower-case true and false that ValueText gives for JSON booleans.
std::string FieldText::Show(bool v) {
    return v ? "True" : "False";
}
std::string FieldText::Show(int64_t v) {
    return std::to_string(v);
}
std::string FieldText::Show(uint64_t v) {
    return std::to_string(v);
}
std::string FieldText::Show(float v) {
    return ShortestText(v);
}
std::string FieldText::Show(double v) {
    return ShortestText(v);
}

/* StringExtensions */

std::string StringExtensions::ValueText(const nlohmann::json& node, const std::string& key) {
    return ValueTextOf(node, key);
}
std::string StringExtensions::ValueText(const nlohmann::ordered_json& node, const std::string& key) {
    return ValueTextOf(node, key);
}

std::u16string StringExtensions::ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: sequences of 1 to 3 bytes give one unit and 4 bytes give two, so there
    // are never more units than bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair. For U+1F600 the remainder is 0xF600, whose
            // upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string StringExtensions::FromUtf16(std::u16string_view utf16) {
    std::string out;
    // Only a starting size, since one unit can need up to three bytes.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        // A high surrogate counts as a pair only when a low one follows. D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600, and the extra ++i skips the second half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);  // a lone surrogate has no UTF-8 form
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string StringExtensions::EncodeBase64Bytes(const std::vector<unsigned char>& bytes) {
    std::string out;
    // Each started group of three bytes gives four characters, so 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v =
            static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2];
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += kBase64Alphabet[v & 63];
    }
    // One byte is left over: its 8 bits spread over two characters, padded with zero bits. 0x41
    // gives QQ==.
    if (i + 1 == bytes.size()) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8;
        out += kBase64Alphabet[(v >> 18) & 63];
        out += kBase64Alphabet[(v >> 12) & 63];
        out += kBase64Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// On false, out may still hold the bytes decoded before the bad character, so callers should
// ignore or clear it.
bool StringExtensions::DecodeBase64Bytes(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;  // blanks are ignored
    if (clean.size() % 4 != 0) return false;
    // At most two trailing = signs count as padding. A third stays in the data, where the alphabet
    // search rejects it.
    size_t pad = 0;
    while (pad < 2 && pad < clean.size() && clean[clean.size() - 1 - pad] == '=') ++pad;
    uint32_t acc = 0;
    int bitsHeld = 0;
    for (size_t i = 0; i < clean.size() - pad; ++i) {
        const char* at = std::strchr(kBase64Alphabet, clean[i]);
        // strchr also finds the terminating zero of the alphabet, so a zero character in the input
        // has to be refused explicitly.
        if (clean[i] == '\0' || at == nullptr) return false;
        // Older bits fall off the top of acc harmlessly, because no more than 13 unread bits are
        // ever held. With AA== the two characters give 12 bits: one byte is written and the last 4
        // bits are dropped.
        acc = (acc << 6) | static_cast<uint32_t>(at - kBase64Alphabet);
        bitsHeld += 6;
        if (bitsHeld >= 8) {
            bitsHeld -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bitsHeld) & 0xFF));
        }
    }
    return true;
}

std::string StringExtensions::EncodeToBase64(std::string_view txt) {
    std::u16string units = ToUtf16(txt);
    std::vector<unsigned char> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Low byte first, whatever the machine's byte order. The text A becomes 41 00 and so QQA=.
        bytes.push_back(static_cast<unsigned char>(u & 0xFF));
        bytes.push_back(static_cast<unsigned char>(u >> 8));
    }
    return EncodeBase64Bytes(bytes);
}

// Empty input is valid and gives true with an empty text; the return value tells that apart from a
// failure, which DecodeFromBase64 cannot.
bool StringExtensions::TryDecodeFromBase64(std::string_view base64, std::string& out) {
    std::vector<unsigned char> bytes;
    if (!DecodeBase64Bytes(base64, bytes)) {
        out.clear();
        return false;
    }
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (bytes.size() % 2 == 1) units += static_cast<char16_t>(kReplacement);
    out = FromUtf16(units);
    return true;
}

std::string StringExtensions::DecodeFromBase64(std::string_view base64) {
    std::string out;
    // The result can be ignored because out is cleared on failure.
    TryDecodeFromBase64(base64, out);
    return out;
}

std::string StringExtensions::ConvertClassString(std::string_view inValue) {
    std::string out;
    bool upper = true;
    for (char c : inValue) {
        if (c == '_') {
            upper = true;
            continue;
        }
        // Only ASCII letters are raised. The flag is spent on whatever character follows the
        // underscore, so a_1b gives A1b, and letters that are already capitals stay.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        upper = false;
        out += c;
    }
    return out;
}

std::string StringExtensions::Short(std::string_view o, int length) {
    std::u16string units = ToUtf16(o);
    // A negative length means no limit. Text that fits is returned byte for byte, without the trip
    // through UTF-16.
    if (length < 0 || units.size() <= static_cast<size_t>(length)) return std::string(o);
    // The dots come on top of length: abcdef cut to 3 gives abc... with six characters. A cut
    // between the halves of a surrogate pair leaves U+FFFD at the end.
    return FromUtf16(std::u16string_view(units).substr(0, static_cast<size_t>(length))) + "...";
}

std::string StringExtensions::Unicode(std::string_view o) {
    return FromUtf16(ToUtf16(o));
}

std::string StringExtensions::UTF8(std::string_view str) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char16_t u : ToUtf16(str)) {
        if (u >= 32 && u <= 126) {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
        }
    }
    return out;
}

std::string StringExtensions::Join(const std::vector<std::string>& list, std::string_view delemiter) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += delemiter;
        out += list[i];
    }
    return out;
}

std::string StringExtensions::Join(const std::vector<std::string>* list, std::string_view delemiter) {
    // A null list gives the same empty text as an empty one.
    return list == nullptr ? std::string() : Join(*list, delemiter);
}

std::string StringExtensions::ReplaceChar(std::string_view value,
                                          const std::function<std::optional<char32_t>(char32_t)>& callback) {
    // Without a callback the bytes are returned untouched; otherwise malformed UTF-8 comes back as
    // U+FFFD.
    if (!callback || value.empty()) return std::string(value);
    std::vector<char32_t> cps = CodePoints(value);
    // Going backwards keeps the positions still to be visited valid when an element is erased. The
    // callback sees whole code points, not UTF-16 units, and its replacement must be a valid one
    // because AppendUtf8 does not check it.
    for (size_t i = cps.size(); i-- > 0;) {
        std::optional<char32_t> mapped = callback(cps[i]);
        if (!mapped)
            cps.erase(cps.begin() + static_cast<std::ptrdiff_t>(i));
        else if (*mapped != cps[i])
            cps[i] = *mapped;
    }
    std::string out;
    for (char32_t cp : cps) AppendUtf8(out, cp);
    return out;
}

engine::DateTime StringExtensions::ToDateTime(std::string_view s, std::string_view format) {
    engine::DateTime out;
    if (!engine::DateTime::TryParseExact(std::string(s), std::string(format), out))
        return engine::DateTime::MinValue();
    return out;
}

std::string StringExtensions::DateTimeToString(engine::DateTime t) {
    return t.ToString(DefaultFormatForDateTime);
}

std::string StringExtensions::Md5Sum(std::string_view strToEncrypt) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto digest = Md5(reinterpret_cast<const uint8_t*>(strToEncrypt.data()), strToEncrypt.size());
    std::string out;
    for (uint8_t b : digest) {
        // The high half of each byte is written first, so the hex text reads in digest order.
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

std::string StringExtensions::ToSha256(std::string_view strOrg) {
    auto digest = Sha256(reinterpret_cast<const uint8_t*>(strOrg.data()), strOrg.size());
    // 32 digest bytes always give 44 characters, the last of them a single = sign.
    return EncodeBase64Bytes(std::vector<unsigned char>(digest.begin(), digest.end()));
}

}  // namespace Orbisk::Util
