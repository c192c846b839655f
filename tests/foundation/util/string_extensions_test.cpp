/*
 * Checks the conversion of JSON to and from structs described by field tables, and a set of text,
 * hash, Base64 and date helpers. A struct lists its members once in a static Fields() table;
 * decoding looks up JSON keys by the names in that table, while encoding and printing walk it in
 * order. The two directions do not cover the same kinds of field, so a struct does not have to
 * survive a round trip. Bad input mostly yields a default value instead of an error.
 */
#include "foundation/util/string_extensions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "support/headless_world.h"

namespace {

using Orbisk::Util::EnumMember;
using Orbisk::Util::FieldTable;
using Orbisk::Util::StringExtensions;

// The values are separate bits, so a list of names can be combined: "Silver, Big" becomes 1 + 4 =
// 5, which has no name of its own.
enum class Tier { None = 0, Silver = 1, Gold = 2, Big = 4 };
constexpr EnumMember<Tier> kTierMembers[] = {
    {"None", Tier::None}, {"Silver", Tier::Silver}, {"Gold", Tier::Gold}, {"Big", Tier::Big}};
std::span<const EnumMember<Tier>> EnumMembersOf(Tier) {
    return kTierMembers;
}

// The initial values differ from the 0 and empty text that decoding falls back to, so a test can
// tell a reset field from an untouched one.
struct Data {
    int id = -1;
    std::string key = "old";
    static const FieldTable<Data>& Fields() {
        // Built once on the first call and shared afterwards. The order of the Add calls is the
        // order of the encoded and printed output.
        static const FieldTable<Data> t = FieldTable<Data>().Add("id", &Data::id).Add("key", &Data::key);
        return t;
    }
};

// Has one member for each kind of field that the tests treat differently. Its Fields() hides the
// one in Data, so the base members are present because Inherit adds them, ahead of the row's own.
struct Row : Data {
    static inline int version = 3;
    bool on = false;
    Tier tier = Tier::None;
    int64_t big = 0;
    float ratio = 0;
    double kept = 9.5;
    std::vector<int> list{1};
    static const FieldTable<Row>& Fields() {
        static const FieldTable<Row> t = FieldTable<Row>()
                                             .Inherit(Data::Fields())
                                             .AddStatic("version", &Row::version)
                                             .Add("on", &Row::on)
                                             .Add("tier", &Row::tier)
                                             .Add("big", &Row::big)
                                             .Add("ratio", &Row::ratio)
                                             .Add("kept", &Row::kept)
                                             .Add("list", &Row::list);
        return t;
    }
};

class StringExtensionsTest : public testing_support::HeadlessWorld {};

TEST_F(StringExtensionsTest, DecodeToFillsInheritedFieldsByExactNameAndKind) {
    auto j = nlohmann::json::parse(R"({"id":"12","on":"0","tier":"Gold","big":" -9000000000 ",
        "ratio":"12.5","kept":"1","list":[5],"version":"7","Key":"wrong case","extra":1})");
    Row r;
    r.list = {1};
    ASSERT_TRUE(StringExtensions::DecodeTo(j, r));
    EXPECT_EQ(r.id, 12);
    EXPECT_EQ(r.key, "");  // a missing key gives the empty text
    EXPECT_TRUE(r.on);     // any non-empty text other than "false" counts as true
    EXPECT_EQ(r.tier, Tier::Gold);
    // The value does not fit in 32 bits, and the spaces around it are ignored.
    EXPECT_EQ(r.big, -9000000000LL);
    EXPECT_FLOAT_EQ(r.ratio, 12.5f);
    EXPECT_DOUBLE_EQ(r.kept, 9.5);  // doubles and other kinds keep their value
    EXPECT_EQ(r.list, std::vector<int>{1});
    EXPECT_EQ(Row::version, 3);  // statics are never decoded
}

TEST_F(StringExtensionsTest, DecodeToConvertsValueTexts) {
    // Row by row: native JSON values; malformed text; a decimal for an int, which gives 0 and not
    // 12; objects, arrays and null, which fall back to defaults; and signs or spaces around
    // numbers. The words true and false match in either case, but enum names need exact case, and
    // one unknown name in a list voids the whole list.
    struct Case {
        const char* json;
        int id;
        bool on;
        Tier tier;
        float ratio;
    } cases[] = {
        {R"({"id":12,"on":true,"tier":2,"ratio":0.25})", 12, true, Tier::Gold, 0.25f},
        {R"({"id":"x","on":"FALSE","tier":"gold","ratio":"12,5"})", 0, false, Tier::None, 0},
        {R"({"id":"12.5","on":"","tier":"Silver, Big","ratio":"-1e2"})", 0, false, static_cast<Tier>(5),
         -100},
        {R"({"id":{"a":1},"on":[1],"tier":"","ratio":null})", 0, false, Tier::None, 0},
        {R"({"id":" +7 ","on":"True","tier":"Gold,Nope","ratio":" 3 "})", 7, true, Tier::None, 3},
    };
    for (const auto& c : cases) {
        Row r;
        // Starts from a value that no case expects, so a None result must have been written by the
        // decoder.
        r.tier = Tier::Big;
        ASSERT_TRUE(StringExtensions::DecodeTo(nlohmann::json::parse(c.json), r)) << c.json;
        EXPECT_EQ(r.id, c.id) << c.json;
        EXPECT_EQ(r.on, c.on) << c.json;
        EXPECT_EQ(r.tier, c.tier) << c.json;
        EXPECT_FLOAT_EQ(r.ratio, c.ratio) << c.json;
    }
}

TEST_F(StringExtensionsTest, DecodeToRefusesMissingNode) {
    Data d;
    // A typed null pointer selects the pointer overload. The next call passes a JSON null by
    // reference; both are refused, leave the struct alone and log at Info level, not Error.
    const nlohmann::json* none = nullptr;
    EXPECT_FALSE(StringExtensions::DecodeTo(none, d));
    EXPECT_FALSE(StringExtensions::DecodeTo(nlohmann::json(), d));
    EXPECT_EQ(d.id, -1);
    EXPECT_EQ(log->Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"Not JsonClass!!!", "Not JsonClass!!!"}));
}

TEST_F(StringExtensionsTest, EncodeAndPrintFollowTableOrder) {
    Row r;
    r.id = 4;
    // The literal text "null" makes the encoder drop the key, as the first expected string shows;
    // "k" below brings it back.
    r.key = "null";
    r.on = true;
    r.ratio = 0.5f;
    // The enum, 64-bit and list members are missing from the output although the first two can be
    // decoded. The static and the double are the reverse: written here but not read back.
    EXPECT_EQ(StringExtensions::EncodeToJsonClass(r).dump(),
              R"({"id":4,"version":3,"on":true,"ratio":0.5,"kept":9.5})");
    r.key = "k";
    EXPECT_EQ(StringExtensions::EncodeToJsonClass(r).dump(),
              R"({"id":4,"key":"k","version":3,"on":true,"ratio":0.5,"kept":9.5})");
    Data d;
    d.id = 2;
    d.key = "a";
    // The first line of the printout is cut off before comparing, so its content is not checked
    // here.
    EXPECT_EQ(StringExtensions::Obj2String(d).substr(StringExtensions::Obj2String(d).find('\n') + 1),
              "id:2\nkey:a\n");
}

TEST_F(StringExtensionsTest, Base64OfUtf16LittleEndian) {
    struct Case {
        // Text is turned into two-byte units, low byte first, before encoding: "A" is 41 00 in hex
        // and gives QQA=, while plain UTF-8 would give QQ==.
        std::string text, base64;
    } cases[] = {
        {"", ""},
        {"A", "QQA="},
        {"UserData", "VQBzAGUAcgBEAGEAdABhAA=="},
        {"한", "XNU="},
        {"\xF0\x9F\x98\x80", "PdgA3g=="},  // a character outside the basic plane: a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::EncodeToBase64(c.text), c.base64) << c.text;
        std::string back;
        EXPECT_TRUE(StringExtensions::TryDecodeFromBase64(c.base64, back));
        EXPECT_EQ(back, c.text);
    }
    std::string out = "x";
    // In order: length not a multiple of four, padding before a letter, too much padding, a
    // character outside the alphabet, and padding at the front.
    for (const char* bad : {"QQA", "QQ=A", "Q===", "QQ*=", "=QQA"}) {
        EXPECT_FALSE(StringExtensions::TryDecodeFromBase64(bad, out)) << bad;
        // The short form returns empty text on failure, the same as for valid empty input. Callers
        // that must tell these apart need the Try form.
        EXPECT_EQ(StringExtensions::DecodeFromBase64(bad), "");
    }
    // An odd last byte becomes the replacement character.
    EXPECT_EQ(StringExtensions::DecodeFromBase64("QQBC"), "A\xEF\xBF\xBD");
}

TEST_F(StringExtensionsTest, TextUtilities) {
    EXPECT_EQ(StringExtensions::ConvertClassString("price_type"), "PriceType");
    // Empty pieces between or after underscores add nothing.
    EXPECT_EQ(StringExtensions::ConvertClassString("shadow__order_"), "ShadowOrder");
    EXPECT_EQ(StringExtensions::ConvertClassString(""), "");
    EXPECT_EQ(StringExtensions::Short("abcdef", 3), "abc...");
    EXPECT_EQ(StringExtensions::Short("abc", 3), "abc");
    // The limit counts characters, not bytes; each of these takes three bytes in UTF-8.
    EXPECT_EQ(StringExtensions::Short("가나다라", 2), "가나...");
    // Printable ASCII up to the tilde is kept, while other characters, line breaks included,
    // become a four-digit lowercase escape.
    EXPECT_EQ(StringExtensions::UTF8("a\xC3\xA9~\n"), "a\\u00e9~\\u000a");
    EXPECT_EQ(StringExtensions::Join(std::vector<std::string>{"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(StringExtensions::Join(static_cast<const std::vector<std::string>*>(nullptr), ","), "");
    // The callback sees whole code points, so é arrives as one character. Returning nullopt
    // removes the character.
    EXPECT_EQ(StringExtensions::ReplaceChar("a-b-é",
                                            [](char32_t c) -> std::optional<char32_t> {
                                                if (c == '-') return std::nullopt;
                                                return c == U'é' ? U'e' : c;
                                            }),
              "abe");
    EXPECT_EQ(StringExtensions::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(StringExtensions::Md5Sum("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // This hash is returned as Base64, whereas Md5Sum gives lowercase hex.
    EXPECT_EQ(StringExtensions::ToSha256("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
}

TEST_F(StringExtensionsTest, DatesUseFixedFormat) {
    engine::DateTime t = engine::DateTime::FromCivil(2024, 3, 9, 7, 5, 1);
    EXPECT_EQ(StringExtensions::DateTimeToString(t), "2024/03/09 07:05:01");
    EXPECT_EQ(StringExtensions::ToDateTime("2024/03/09 07:05:01", StringExtensions::DefaultFormatForDateTime),
              t);
    // Text that does not fit the format gives the minimum date and does not throw, so callers have
    // to compare against it.
    EXPECT_EQ(StringExtensions::ToDateTime("yesterday", "yyyy/MM/dd"), engine::DateTime::MinValue());
}

}  // namespace
