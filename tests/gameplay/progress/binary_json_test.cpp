/*
 * Pins down the binary form of a JSON tree by comparing it with literal bytes. A node is a tag
 * byte and its payload: 1 array, 2 object, 3 text, 4 int32, 5 double, 6 bool, 7 float, with
 * numbers stored low byte first. Write picks a leaf's tag from its text, and Read turns the
 * payload back into text, which the As methods convert on request. That is why many tests check a
 * tree by writing it again instead of comparing nodes. Bad input must end in CorruptDataError,
 * which the corrupt, size and fuzz tests check from different sides. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gameplay/progress/binary_json.h"

namespace {
using Script::Cache::BinaryJson;
using Script::Cache::CorruptDataError;
using Script::Cache::JsonNode;

// Takes ints so that values such as 0xFF can be listed without a cast, and appends byte by byte so
// that zero bytes stay in the string.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// The loop variable is unsigned because a plain char can be negative from 0x80 up, which would
// make the digit index negative. 0xC8 gives "C8".
std::string Hex(const std::string& s) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(BinaryJson, GoldenObjectBytesAndBase64) {
    JsonNode obj = JsonNode::MakeObject();
    obj.Add("c", JsonNode::Int(1));
    std::string bytes = BinaryJson::Write(obj);
    // Read as: 02 object, 01 00 00 00 one member, 01 63 a key of length 1 holding 'c', 04 int, 01
    // 00 00 00 the value 1. The key has a length but no tag, since a key is text in each case.
    EXPECT_EQ(Hex(bytes), "02 01 00 00 00 01 63 04 01 00 00 00");
    EXPECT_EQ(BinaryJson::EncodeBase64(bytes), "AgEAAAABYwQBAAAA");

    JsonNode back = BinaryJson::Read(BinaryJson::DecodeBase64("AgEAAAABYwQBAAAA"));
    ASSERT_TRUE(back.IsObject());
    EXPECT_EQ(back.Keys(), std::vector<std::string>{"c"});
    EXPECT_EQ(back["c"].AsInt(), 1);
}

TEST(BinaryJson, StringLengthIsSevenBitGroups) {
    // The low seven bits come first, and the high bit says that another group follows. 200 is 1 *
    // 128 + 72, so it is written as 0x48 with the high bit set, 0xC8, then 0x01. The other lengths
    // sit on both sides of the steps from one group to two and from two to three.
    struct Case {
        size_t length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},         {127, Bytes({0x7F})},         {128, Bytes({0x80, 0x01})},
        {200, Bytes({0xC8, 0x01})}, {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        std::string bytes = BinaryJson::Write(JsonNode::Text(text));
        // One tag byte, the length groups, then the text. This is an ASSERT because the lines
        // below index into the bytes and cut the prefix out.
        ASSERT_EQ(bytes.size(), 1 + c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(bytes[0], 3) << c.length;
        EXPECT_EQ(Hex(bytes.substr(1, c.prefix.size())), Hex(c.prefix)) << c.length;
        EXPECT_EQ(BinaryJson::Read(bytes).Value(), text) << c.length;
    }
}

TEST(BinaryJson, LeafTagIsTheFirstExactRoundTrip) {
    // A tag is taken when the parsed value prints back as the same text, so "3.0", "007" and "+5"
    // stay text. Int goes before float, as "3" gets 4, and float before double, as "0.1" gets 7.
    // 2147483648 is one past the int32 range and becomes a double. Bools must be lower case.
    struct Case {
        const char* text;
        int tag;
    } cases[] = {
        {"3", 4},          {"-7", 4},          {"0", 4},
        {"2147483647", 4}, {"-2147483648", 4}, {"2.5", 7},
        {"0.1", 7},        {"1.5E+10", 7},     {"0.123456789", 5},
        {"2147483648", 5}, {"true", 6},        {"false", 6},
        {"True", 3},       {"+5", 3},          {"007", 3},
        {" 3", 3},         {"3.0", 3},         {"1e5", 3},
        {"", 3},           {"abc", 3},         {"638400000000000000", 3},
        {"NaN", 3},        {"2,5", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(BinaryJson::LeafTag(c.text), c.tag) << c.text;
}

TEST(BinaryJson, StarCountsAndTickCounts) {
    JsonNode half = JsonNode::Double(2.5);
    EXPECT_EQ(half.Value(), "2.5");
    EXPECT_EQ(Hex(BinaryJson::Write(half)), "07 00 00 20 40");
    // A whole number has the text "3", so it is stored as an int although it was made from a
    // double. The tag therefore doesn't tell how a value was made, and the caller picks the type
    // with AsDouble.
    JsonNode three = JsonNode::Double(3);
    EXPECT_EQ(Hex(BinaryJson::Write(three)), "04 03 00 00 00");
    EXPECT_DOUBLE_EQ(BinaryJson::Read(BinaryJson::Write(half)).AsDouble(), 2.5);
    EXPECT_DOUBLE_EQ(BinaryJson::Read(BinaryJson::Write(three)).AsDouble(), 3.0);

    // This count is far above 2^53, where a double can no longer hold each integer, so it travels
    // as text and keeps its last digits. A long that fits an int32, such as 0, is stored as an
    // int.
    const int64_t ticks = 638712345678901234;
    std::string bytes = BinaryJson::Write(JsonNode::Long(ticks));
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(BinaryJson::Read(bytes).AsLong(), ticks);
    EXPECT_EQ(Hex(BinaryJson::Write(JsonNode::Long(0))), "04 00 00 00 00");
}

TEST(BinaryJson, LeavesReadBackAsText) {
    // The double 00 .. 04 40 is 0x4004000000000000, or 2.5, and the float 00 00 C0 3F is
    // 0x3FC00000, or 1.5. A bool byte of 7 reads as true just as 1 does.
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {Bytes({4, 0xFE, 0xFF, 0xFF, 0xFF}), "-2"},
        {Bytes({5, 0, 0, 0, 0, 0, 0, 0x04, 0x40}), "2.5"},
        {Bytes({7, 0, 0, 0xC0, 0x3F}), "1.5"},
        {Bytes({6, 0}), "false"},
        {Bytes({6, 1}), "true"},
        {Bytes({6, 7}), "true"},
        {Bytes({3, 2, 'h', 'i'}), "hi"},
    };
    for (const auto& c : cases) EXPECT_EQ(BinaryJson::Read(c.bytes).Value(), c.text) << Hex(c.bytes);
}

TEST(BinaryJson, ReadingRulesConvertAcrossTypes) {
    // A conversion takes the whole text or gives 0: "2.5" as an int is 0, not 2. Spaces around a
    // number are accepted. 4294967296 is 2^32, too large for AsInt but fine for AsLong. For
    // AsBool, empty text and "false" in capitals are false, while "abc" counts as true.
    struct Case {
        const char* text;
        int asInt;
        int64_t asLong;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"3", 3, 3, 3.0, true},
        {" -12 ", -12, -12, -12.0, true},
        {"2.5", 0, 0, 2.5, true},
        {"true", 0, 0, 0.0, true},
        {"FALSE", 0, 0, 0.0, false},
        {"", 0, 0, 0.0, false},
        {"4294967296", 0, 4294967296LL, 4294967296.0, true},
        {"abc", 0, 0, 0.0, true},
    };
    for (const auto& c : cases) {
        JsonNode n = JsonNode::Text(c.text);
        EXPECT_EQ(n.AsInt(), c.asInt) << c.text;
        EXPECT_EQ(n.AsLong(), c.asLong) << c.text;
        EXPECT_DOUBLE_EQ(n.AsDouble(), c.asDouble) << c.text;
        EXPECT_EQ(n.AsBool(), c.asBool) << c.text;
    }
}

TEST(BinaryJson, MissingKeysAndElementsReadAsZero) {
    JsonNode obj = JsonNode::MakeObject();
    obj.Add("a", JsonNode::Int(5));
    const JsonNode& missing = obj["nope"];
    EXPECT_TRUE(missing.IsNone());
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_EQ(missing.AsLong(), 0);
    EXPECT_EQ(missing.AsDouble(), 0.0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.Count(), 0u);
    // A lookup in a none node gives a none node again, so a whole path can be read without checks
    // on the way. The same holds for a key looked up in a leaf, as the next line shows. Since such
    // a node reads as 0, IsNone is what tells an absent value from a stored zero.
    EXPECT_TRUE(missing["deeper"][3].IsNone());
    EXPECT_TRUE(obj["a"]["x"].IsNone());
}

TEST(BinaryJson, DuplicateKeyKeepsLaterValueAtEarlierPosition) {
    JsonNode obj = JsonNode::MakeObject();
    obj.Add("a", JsonNode::Int(1));
    obj.Add("b", JsonNode::Int(2));
    // Adding a key again replaces the value in place, so "a" stays first and Keys() doesn't grow.
    obj.Add("a", JsonNode::Int(3));
    EXPECT_EQ(obj.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(obj["a"].AsInt(), 3);

    // Objects large enough to keep a key index behave the same.
    JsonNode big = JsonNode::MakeObject();
    // Keys k0 to k19 stand at the position of their number. Replacing k3 and k15 afterwards must
    // leave both the count and the positions alone, and must be seen by the lookup.
    for (int i = 0; i < 20; ++i) big.Add("k" + std::to_string(i), JsonNode::Int(i));
    big.Add("k3", JsonNode::Int(33));
    big.Add("k15", JsonNode::Int(1515));
    EXPECT_EQ(big.Count(), 20u);
    EXPECT_EQ(big.Keys()[3], "k3");
    EXPECT_EQ(big["k3"].AsInt(), 33);
    EXPECT_EQ(big["k15"].AsInt(), 1515);
    EXPECT_EQ(big["k19"].AsInt(), 19);
    EXPECT_TRUE(big["k20"].IsNone());
    JsonNode bigBack = BinaryJson::Read(BinaryJson::Write(big));
    EXPECT_EQ(bigBack.Keys(), big.Keys());
    EXPECT_EQ(bigBack["k15"].AsInt(), 1515);

    // The same in a file: 3 members a=1, b=2, a=3.
    std::string file =
        Bytes({2, 3, 0, 0, 0, 1, 'a', 4, 1, 0, 0, 0, 1, 'b', 4, 2, 0, 0, 0, 1, 'a', 4, 3, 0, 0, 0});
    JsonNode read = BinaryJson::Read(file);
    EXPECT_EQ(read.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read["a"].AsInt(), 3);
    // The file announces 3 members but the tree holds 2, so writing it gives a count of 2. The
    // result equals the bytes of obj, which was built with the same three Add calls, and not the
    // file that was read.
    EXPECT_EQ(Hex(BinaryJson::Write(read)), Hex(BinaryJson::Write(obj)));
}

TEST(BinaryJson, NestedTreeRoundTripsAndIgnoresTrailingBytes) {
    JsonNode rec = JsonNode::MakeObject();
    rec.Add("c", JsonNode::Int(1));
    rec.Add("l", JsonNode::Int(2));
    rec.Add("lk", JsonNode::Int(1002));
    rec.Add("s", JsonNode::Double(2.5));
    rec.Add("name", JsonNode::Text("연필 ✏"));
    JsonNode arr = JsonNode::MakeArray();
    arr.Add(rec);
    arr.Add(JsonNode::MakeArray());
    arr.Add(JsonNode::Bool(true));
    std::string bytes = BinaryJson::Write(arr);
    // Read stops when the root node is complete, so the four extra bytes change nothing, and
    // writing the tree gives the bytes without them.
    JsonNode back = BinaryJson::Read(bytes + "junk");
    EXPECT_EQ(BinaryJson::Write(back), bytes);
    EXPECT_EQ(back[0]["name"].Value(), "연필 ✏");
    EXPECT_DOUBLE_EQ(back[0]["s"].AsDouble(), 2.5);
}

TEST(BinaryJson, CorruptInputFailsCleanly) {
    // One-element arrays nested one level past the limit, ending in an empty one.
    std::string deep;
    for (int i = 0; i <= BinaryJson::MaxDepth; ++i) deep += Bytes({1, 1, 0, 0, 0});
    deep += Bytes({1, 0, 0, 0, 0});
    // FF FF FF 7F is a count of 2147483647 with one byte left to read; storage sized from it first
    // would run to gigabytes. The unending length has six groups where 32 bits need five at most.
    // C0 80 is a two-byte form of U+0000, ED A0 80 is the surrogate U+D800, and E4 B8 lacks its
    // third byte. Keys go through the same UTF-8 check as values.
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;  // empty: any CorruptDataError
    } cases[] = {
        {"empty", "", ""},
        {"tag 0", Bytes({0}), "Error deserializing JSON. Unknown tag: 0"},
        {"tag 9", Bytes({9, 1, 2}), "Error deserializing JSON. Unknown tag: 9"},
        {"truncated int", Bytes({4, 1, 0}), ""},
        {"truncated double", Bytes({5, 1, 0, 0, 0}), ""},
        {"missing bool byte", Bytes({6}), ""},
        {"negative count", Bytes({1, 0xFF, 0xFF, 0xFF, 0xFF}), ""},
        {"huge array count", Bytes({1, 0xFF, 0xFF, 0xFF, 0x7F, 4}), ""},
        {"huge object count", Bytes({2, 0x00, 0x00, 0x00, 0x40}), ""},
        {"array shorter than count", Bytes({1, 2, 0, 0, 0, 4, 1, 0, 0, 0}), ""},
        {"string past end", Bytes({3, 5, 'a', 'b'}), ""},
        {"unending length", Bytes({3, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), ""},
        {"length of 4 GiB", Bytes({3, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), ""},
        {"overlong utf-8", Bytes({3, 2, 0xC0, 0x80}), "Error deserializing JSON. Text is not UTF-8"},
        {"surrogate utf-8", Bytes({3, 3, 0xED, 0xA0, 0x80}), ""},
        {"stray byte", Bytes({3, 1, 0xFF}), ""},
        {"cut sequence", Bytes({3, 2, 0xE4, 0xB8}), ""},
        {"bad key", Bytes({2, 1, 0, 0, 0, 1, 0x80, 4, 1, 0, 0, 0}), ""},
        {"too deep", deep, "Error deserializing JSON. Nesting too deep"},
    };
    for (const auto& c : cases) {
        try {
            // The tree is dropped, as the call itself is the test. An exception of another type
            // isn't caught here and fails the test.
            BinaryJson::Read(c.bytes);
            ADD_FAILURE() << c.name << ": read succeeded";
        } catch (const CorruptDataError& e) {
            if (!c.message.empty()) {
                // message is a std::string, so this compares the characters and not two pointers.
                EXPECT_EQ(e.what(), c.message) << c.name;
            }
        }
    }
    // The deepest accepted nesting still reads.
    std::string ok;
    // Starting at 1 gives MaxDepth - 1 wrappers, and the empty array inside makes MaxDepth arrays
    // in all.
    for (int i = 1; i < BinaryJson::MaxDepth; ++i) ok += Bytes({1, 1, 0, 0, 0});
    ok += Bytes({1, 0, 0, 0, 0});
    EXPECT_NO_THROW(BinaryJson::Read(ok));
}

// Bare two-byte leaves would cost far more memory than the input; the save groups' own shapes
// (int lists, keyed records) still read at any size.
TEST(BinaryJson, NodeCountIsBoundedByTheInputSize) {
    const int n = 100000;
    // Spells the count low byte first: 100000 is 0x0186A0, so the bytes are A0 86 01 00. The last
    // one can be a fixed 0 because n is below 2^24.
    std::string empties = Bytes({1, n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, 0});
    for (int i = 0; i < n; ++i) empties += Bytes({3, 0});
    try {
        BinaryJson::Read(empties);
        ADD_FAILURE() << "read succeeded";
    } catch (const CorruptDataError& e) {
        EXPECT_STREQ(e.what(), "Error deserializing JSON. More nodes than the data can hold");
    }
    // These shapes spend more bytes on a node than the two of an empty text. An int leaf takes 5,
    // and a record takes 16 for its three nodes: 5 for the object, 4 for "c" and 7 for "l".
    JsonNode ints = JsonNode::MakeArray();
    for (int i = 0; i < n; ++i) ints.Add(JsonNode::Int(i));
    JsonNode records = JsonNode::MakeArray();
    for (int i = 0; i < n / 10; ++i) {
        JsonNode r = JsonNode::MakeObject();
        r.Add("c", JsonNode::Bool(i % 2 == 0));
        r.Add("l", JsonNode::Int(i));
        records.Add(std::move(r));
    }
    for (const JsonNode* tree : {&ints, &records}) {
        std::string bytes = BinaryJson::Write(*tree);
        EXPECT_EQ(BinaryJson::Write(BinaryJson::Read(bytes)), bytes);
    }
}

TEST(BinaryJson, Base64) {
    struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {Bytes({0xFB, 0xFF}), "+/8="}};
    for (const auto& c : cases) {
        EXPECT_EQ(BinaryJson::EncodeBase64(c.bytes), c.text);
        EXPECT_EQ(BinaryJson::DecodeBase64(c.text), c.bytes);
    }
    // Line breaks between groups are skipped: "Zm9v" gives "foo" and "Zg==" gives the last "f".
    EXPECT_EQ(BinaryJson::DecodeBase64("Zm9v\r\nZg=="), "foof");
    // Refused here are an incomplete group, misplaced or surplus padding, data after padding, a
    // character outside the alphabet, and '-', which belongs to the URL variant of Base64.
    for (const char* bad : {"Zm9", "Z===", "Zg=A", "Zm9v!A==", "Zg==Zg==", "====", "Zm-v"})
        EXPECT_THROW(BinaryJson::DecodeBase64(bad), CorruptDataError) << bad;
}

// Random mutations of a small corpus: every input either reads or fails with CorruptDataError,
// and whatever reads writes back to bytes that read and write the same again.
TEST(BinaryJson, FuzzedInputNeverCrashes) {
    std::vector<std::string> corpus;
    {
        JsonNode obj = JsonNode::MakeObject();
        obj.Add("c", JsonNode::Int(1));
        corpus.push_back(BinaryJson::Write(obj));
        JsonNode rec = JsonNode::MakeObject();
        rec.Add("lk", JsonNode::Int(1002));
        rec.Add("s", JsonNode::Double(2.5));
        rec.Add("d", JsonNode::Double(0.123456789));
        rec.Add("b", JsonNode::Bool(false));
        rec.Add("t", JsonNode::Long(638712345678901234));
        JsonNode arr = JsonNode::MakeArray();
        arr.Add(rec);
        arr.Add(JsonNode::MakeArray());
        arr.Add(JsonNode::Text("가나다"));
        corpus.push_back(BinaryJson::Write(arr));
        // An array holding an array that holds an empty object, so that edits can also hit nested
        // counts.
        corpus.push_back(Bytes({1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0}));
    }
    // The fixed seed repeats the same generator output on each run. How the distribution maps it
    // to a range is up to the standard library, so another library may produce other inputs.
    std::mt19937 rng(12345);
    // Returns 0 to n - 1. n must not be 0, as n - 1 would wrap around; hence the empty() checks
    // below and the size() + 1 where the end is a valid position.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int reads = 0;
    for (int iter = 0; iter < 20000; ++iter) {
        std::string data = corpus[pick(corpus.size())];
        int edits = 1 + static_cast<int>(pick(4));
        for (int e = 0; e < edits; ++e) {
            switch (pick(6)) {
                case 0:
                    if (!data.empty()) data[pick(data.size())] = static_cast<char>(pick(256));
                    break;
                case 1:
                    if (!data.empty()) data[pick(data.size())] ^= static_cast<char>(1 << pick(8));
                    break;
                case 2:
                    data.insert(data.begin() + pick(data.size() + 1), static_cast<char>(pick(256)));
                    break;
                case 3:
                    if (!data.empty()) data.erase(data.begin() + pick(data.size()));
                    break;
                case 4:
                    data.resize(pick(data.size() + 1));
                    break;
                case 5: {
                    // A large or negative int32 where a count might be.
                    static const uint32_t values[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x01000000, 40};
                    uint32_t v = values[pick(5)];
                    size_t at = pick(data.size() + 1);
                    std::string raw(reinterpret_cast<const char*>(&v), 4);
                    // Overwrites up to four bytes, fewer near the end, and so may lengthen the
                    // data: at position 8 of 10 bytes, two are replaced by four and 12 remain.
                    data.replace(at, std::min<size_t>(4, data.size() - at), raw);
                    break;
                }
            }
        }
        try {
            JsonNode node = BinaryJson::Read(data);
            ++reads;
            // The comparison starts from the first writing, not from data, because reading drops
            // trailing bytes, merges repeated keys and turns a bool byte of 7 into 1. From then on
            // the bytes must stay the same.
            std::string once = BinaryJson::Write(node);
            std::string twice = BinaryJson::Write(BinaryJson::Read(once));
            ASSERT_EQ(Hex(once), Hex(twice)) << "input " << Hex(data);
        } catch (const CorruptDataError&) {
        }
    }
    // Guards against a loop in which each input was refused, since the comparison above would then
    // not have run once.
    EXPECT_GT(reads, 0);
}

}  // namespace
