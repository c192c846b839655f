#pragma once
// `StringExtensions`: filling records from JSON objects by field name, and text utilities
// (Base64 of UTF-16LE text, escapes, joins, dates, digests). Texts are UTF-8; where lengths and
// escapes count characters they count UTF-16 units, as the stored formats do.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "foundation/util/field_table.h"

namespace Orbisk::Util {

class StringExtensions {
  public:
    static constexpr const char* DefaultFormatForDateTime = "yyyy/MM/dd HH:mm:ss";

    /* RECORDS */
    // Fills the instance fields of `o` listed in `table` from `jsonNode` (missing keys give 0,
    // false or ""; double and other kinds keep their value). False, with the info line
    // "Not JsonClass!!!", only when the node is missing (null pointer or a JSON null).
    template <class T, class Json>
    static bool DecodeTo(const Json* jsonNode, T& o, const FieldTable<T>& table) {
        if (jsonNode == nullptr || jsonNode->is_null()) {
            engine::Log::Info("Not JsonClass!!!");
            return false;
        }
        for (const auto& f : table.fields()) {
            if (f.isStatic || !f.decode) continue;
            f.decode(o, ValueText(*jsonNode, f.name));
        }
        return true;
    }
    template <class T, class Json>
    static bool DecodeTo(const Json& jsonNode, T& o, const FieldTable<T>& table) {
        return DecodeTo(&jsonNode, o, table);
    }
    template <HasFieldTable T, class Json>
    static bool DecodeTo(const Json& jsonNode, T& o) {
        return DecodeTo(&jsonNode, o, T::Fields());
    }
    template <HasFieldTable T, class Json>
    static bool DecodeTo(const Json* jsonNode, T& o) {
        return DecodeTo(jsonNode, o, T::Fields());
    }

    // The text of the value under `key`: strings as they are, numbers and bools as JSON writes
    // them; a missing key, null, object or array gives "".
    static std::string ValueText(const nlohmann::json& node, const std::string& key);
    static std::string ValueText(const nlohmann::ordered_json& node, const std::string& key);

    // Bool, int, float and double fields (static ones included) by name, in table order; text
    // fields only when not empty by `CollectionExtensions::IsNullOrEmpty`; other kinds skipped.
    template <class T>
    static nlohmann::ordered_json EncodeToJsonClass(const T& o, const FieldTable<T>& table) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& f : table.fields())
            if (f.encode) f.encode(o, j);
        return j;
    }
    template <HasFieldTable T>
    static nlohmann::ordered_json EncodeToJsonClass(const T& o) {
        return EncodeToJsonClass(o, T::Fields());
    }

    // The type's name and a line break, then "name:value" and a line break per listed field.
    template <class T>
    static std::string Obj2String(const T& o, const FieldTable<T>& table) {
        std::string out = engine::TypeNameOf<T>() + "\n";
        for (const auto& f : table.fields())
            out += f.name + ":" + (f.show ? f.show(o) : std::string()) + "\n";
        return out;
    }
    template <HasFieldTable T>
    static std::string Obj2String(const T& o) {
        return Obj2String(o, T::Fields());
    }

    /* TEXT */
    // snake_case to PascalCase: "price_type" -> "PriceType".
    static std::string ConvertClassString(std::string_view inValue);
    // The first `length` characters followed by "..." when longer; otherwise unchanged.
    static std::string Short(std::string_view o, int length);
    // Base64 of the text's UTF-16LE bytes (no byte-order mark, no line breaks).
    static std::string EncodeToBase64(std::string_view txt);
    // The inverse; false when `base64` is not valid Base64 (an odd last byte becomes U+FFFD).
    static bool TryDecodeFromBase64(std::string_view base64, std::string& out);
    // The inverse; "" when `base64` is not valid Base64.
    static std::string DecodeFromBase64(std::string_view base64);
    // The text re-decoded through UTF-16 (invalid UTF-8 becomes U+FFFD).
    static std::string Unicode(std::string_view o);
    // Characters 32..126 stay; every other UTF-16 unit becomes "\u" and four lower-case hex digits.
    static std::string UTF8(std::string_view str);
    static std::string Join(const std::vector<std::string>& list, std::string_view delemiter);
    static std::string Join(const std::vector<std::string>* list, std::string_view delemiter);
    // Walks the characters from last to first; the callback removes (nullopt) or replaces each.
    static std::string ReplaceChar(std::string_view value,
                                   const std::function<std::optional<char32_t>(char32_t)>& callback);

    /* DATES */
    // Exact parse in `format` (en-US); DateTime::MinValue() when it does not parse.
    static engine::DateTime ToDateTime(std::string_view s, std::string_view format);
    static std::string DateTimeToString(engine::DateTime t);

    /* DIGESTS */
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // SHA-256 of the UTF-8 bytes as Base64.
    static std::string ToSha256(std::string_view strOrg);

    /* UTF-16 (shared by the text utilities) */
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string FromUtf16(std::u16string_view utf16);
    static std::string EncodeBase64Bytes(const std::vector<unsigned char>& bytes);
    static bool DecodeBase64Bytes(std::string_view text, std::vector<unsigned char>& out);
};

}  // namespace Orbisk::Util
