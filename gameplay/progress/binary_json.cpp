/*
 * Converts JSON trees to compact tagged bytes and back, and bytes to Base64 text and back. Write
 * walks the tree recursively and picks a tag for each leaf from its text; Read turns number leaves
 * back into text, since leaves are handled as text here. Reading checks lengths, counts, depth and
 * the total number of nodes before relying on them, and reports damage by throwing
 * CorruptDataError. The tag values and byte layout are the stored format, so writer and reader
 * must change together.
 */
#include "gameplay/progress/binary_json.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "gameplay/progress/leaf_text.h"

namespace Script::Cache {
namespace {

enum Tag : uint8_t {
    TagArray = 1,
    TagObject = 2,
    TagText = 3,
    TagInt = 4,
    TagDouble = 5,
    TagBool = 6,
    TagFloat = 7
};

// Appends the value's bytes lowest first, reversing them on a big-endian host so that files are
// the same everywhere: int32 1 becomes 01 00 00 00.
template <class T>
void PutRaw(std::string& out, T value) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(b), sizeof(T));
}

// The length goes first, counted in bytes, seven bits at a time from the low end; a set high bit
// means another length byte follows. A length of 300 is written as AC 02.
void PutString(std::string& out, std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
    out.append(s);
}

void WriteNode(std::string& out, const JsonNode& node) {
    switch (node.GetKind()) {
        case JsonNode::Kind::Array:
            out += static_cast<char>(TagArray);
            PutRaw<int32_t>(out, static_cast<int32_t>(node.Count()));
            for (const auto& child : node.Children()) WriteNode(out, child);
            return;
        case JsonNode::Kind::Object:
            out += static_cast<char>(TagObject);
            PutRaw<int32_t>(out, static_cast<int32_t>(node.Count()));
            for (size_t i = 0; i < node.Count(); ++i) {
                PutString(out, node.Keys()[i]);
                WriteNode(out, node.Children()[i]);
            }
            return;
        case JsonNode::Kind::None:
        case JsonNode::Kind::Leaf:
            break;
    }
    // A None node takes the same path as a leaf and is written from its Value text.
    const std::string& text = node.Value();
    uint8_t tag = BinaryJson::LeafTag(text);
    out += static_cast<char>(tag);
    // LeafTag returns a number or bool tag only after the same parser accepted this text, so the
    // optionals dereferenced below hold a value.
    switch (tag) {
        case TagInt:
            PutRaw<int32_t>(out, *LeafText::ParseInt32(text));
            break;
        case TagFloat:
            PutRaw<float>(out, *LeafText::ParseFloat(text));
            break;
        case TagDouble:
            PutRaw<double>(out, *LeafText::ParseDouble(text));
            break;
        case TagBool:
            out += static_cast<char>(*LeafText::ParseBool(text) ? 1 : 0);
            break;
        default:
            PutString(out, text);
            break;
    }
}

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The lead byte gives the sequence length and the first payload bits. A continuation byte
        // (80 to BF) in this place, or anything from F8 up, is rejected.
        if ((c & 0xE0) == 0xC0)
            len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0)
            len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects code points written in more bytes than they need, those past the Unicode limit,
        // and surrogates. For example, C0 80 decodes to 0, below the two-byte minimum of 0x80.
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Room reserved up front for a node's children: counts are only checked against the bytes left,
// so nested nodes could otherwise claim far more memory than the input holds.
size_t ReserveFor(int32_t n) {
    // A claimed count of 1,000,000 reserves 256 places; the rest of the growth has to be earned by
    // children actually read.
    return static_cast<size_t>(std::min<int32_t>(n, 256));
}

// A cursor over the input. Reads call Need before advancing pos_, so pos_ never passes the end.
// The view does not own the bytes, which must outlive the reader.
class Reader {
  public:
    explicit Reader(std::string_view bytes)
        : data_(bytes), nodesLeft_(BinaryJson::MaxNodesFor(bytes.size())) {}

    JsonNode Node(int depth) {
        // The root is depth 0, so depth 64 still passes and 65 throws. This bounds the recursion,
        // and with it the stack.
        if (depth > BinaryJson::MaxDepth)
            throw CorruptDataError("Error deserializing JSON. Nesting too deep");
        // The budget is shared by the whole tree, not set per container: 400 bytes of input allow
        // 256 + 100 = 356 nodes.
        if (nodesLeft_ == 0)
            throw CorruptDataError("Error deserializing JSON. More nodes than the data can hold");
        --nodesLeft_;
        uint8_t tag = Byte();
        switch (tag) {
            case TagArray: {
                // An array element takes at least its tag byte.
                int32_t n = Count(1);
                JsonNode array = JsonNode::MakeArray();
                array.Reserve(ReserveFor(n));
                for (int32_t i = 0; i < n; ++i) array.Add(Node(depth + 1));
                return array;
            }
            case TagObject: {
                // An object entry takes at least two bytes: the key's length byte and the value's
                // tag.
                int32_t n = Count(2);
                JsonNode object = JsonNode::MakeObject();
                object.Reserve(ReserveFor(n));
                for (int32_t i = 0; i < n; ++i) {
                    // The key is read in its own statement because C++ does not fix the order in
                    // which function arguments are evaluated, and the key comes first in the data.
                    std::string key = String();
                    object.Add(key, Node(depth + 1));
                }
                return object;
            }
            case TagText:
                return JsonNode::Text(String());
            case TagInt:
                return JsonNode::Text(std::to_string(Raw<int32_t>()));
            case TagDouble:
                return JsonNode::Text(LeafText::FormatShortest(Raw<double>()));
            case TagBool:
                return JsonNode::Bool(Byte() != 0);
            case TagFloat:
                return JsonNode::Text(LeafText::FormatShortest(Raw<float>()));
            default:
                throw CorruptDataError("Error deserializing JSON. Unknown tag: " + std::to_string(tag));
        }
    }

  private:
    void Need(size_t n) const {
        // Comparing with the bytes left, rather than adding n to pos_, cannot overflow.
        if (data_.size() - pos_ < n)
            throw CorruptDataError("Error deserializing JSON. Unexpected end of data");
    }
    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(data_[pos_++]);
    }
    template <class T>
    T Raw() {
        Need(sizeof(T));
        unsigned char b[sizeof(T)];
        std::memcpy(b, data_.data() + pos_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
        pos_ += sizeof(T);
        T v;
        std::memcpy(&v, b, sizeof(T));
        return v;
    }
    // An element count: never negative and never more than the remaining bytes could hold
    // (each element takes at least `minBytes`).
    int32_t Count(size_t minBytes) {
        int32_t n = Raw<int32_t>();
        if (n < 0) throw CorruptDataError("Error deserializing JSON. Negative count: " + std::to_string(n));
        // The product is taken in 64 bits so that a large count cannot wrap round and pass the
        // test.
        if (static_cast<uint64_t>(n) * minBytes > data_.size() - pos_)
            throw CorruptDataError("Error deserializing JSON. Count past the end of data: " +
                                   std::to_string(n));
        return n;
    }
    std::string String() {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // A length has at most five bytes, at shifts 0, 7, 14, 21 and 28; a sixth is refused.
            if (shift > 28) throw CorruptDataError("Error deserializing JSON. Bad string length");
            uint8_t b = Byte();
            len |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > 0x7FFFFFFFu) throw CorruptDataError("Error deserializing JSON. Bad string length");
        // Checked before the copy, so a false length cannot cause a large allocation.
        Need(len);
        std::string_view s = data_.substr(pos_, len);
        pos_ += len;
        if (!ValidUtf8(s)) throw CorruptDataError("Error deserializing JSON. Text is not UTF-8");
        return std::string(s);
    }

    std::string_view data_;
    size_t pos_ = 0;
    size_t nodesLeft_;
};

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// Tries the narrowest form first and accepts it only if formatting the parsed value gives back the
// exact text. "7" is an int; "007" would come back as "7", so it stays text. A decimal with too
// many digits for the 7-digit float form can still match as a double with 15. Changing the order
// or the digits changes the bytes written.
uint8_t BinaryJson::LeafTag(std::string_view text) {
    if (auto i = LeafText::ParseInt32(text); i && std::to_string(*i) == text) return TagInt;
    if (auto f = LeafText::ParseFloat(text); f && LeafText::FormatGeneral(*f, 7) == text) return TagFloat;
    if (auto d = LeafText::ParseDouble(text); d && LeafText::FormatGeneral(*d, 15) == text) return TagDouble;
    if (auto b = LeafText::ParseBool(text); b && (*b ? "true" : "false") == text) return TagBool;
    return TagText;
}

std::string BinaryJson::Write(const JsonNode& node) {
    std::string out;
    WriteNode(out, node);
    return out;
}

JsonNode BinaryJson::Read(std::string_view bytes) {
    return Reader(bytes).Node(0);
}

std::string BinaryJson::EncodeBase64(std::string_view bytes) {
    std::string out;
    // Four characters for every three bytes, rounded up: 4 bytes give 6 / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One leftover byte gives two characters and "=="; two give three characters and a single "=".
    if (rest > 0) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string BinaryJson::DecodeBase64(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars += c;
    if (chars.size() % 4 != 0) throw CorruptDataError("The input is not a valid Base-64 string");
    // Counts padding in the last two places only, so pad is 0 to 2. In "QQ=A" the third character
    // counts as padding, which makes the last place padding too, and the "A" there is then
    // refused.
    size_t pad = 0;
    if (!chars.empty() && chars.back() == '=') ++pad;
    if (chars.size() >= 2 && chars[chars.size() - 2] == '=') ++pad;
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (size_t i = 0; i < chars.size(); i += 4) {
        int s[4];
        for (int k = 0; k < 4; ++k) {
            size_t at = i + k;
            if (at >= chars.size() - pad) {
                if (chars[at] != '=') throw CorruptDataError("The input is not a valid Base-64 string");
                s[k] = 0;
                continue;
            }
            // An "=" before the padding has no sextet value, so it fails here like any other
            // foreign character.
            s[k] = Sextet(chars[at]);
            if (s[k] < 0) throw CorruptDataError("The input is not a valid Base-64 string");
        }
        uint32_t v = (s[0] << 18) | (s[1] << 12) | (s[2] << 6) | s[3];
        out += static_cast<char>((v >> 16) & 0xFF);
        // Only the final group can drop bytes: "QQ==" has pad 2 and yields one byte, while pad 1
        // yields two.
        if (i + 4 < chars.size() || pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (i + 4 < chars.size() || pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace Script::Cache
