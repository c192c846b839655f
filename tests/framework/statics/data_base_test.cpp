// Static tables: which indexes a header gives, replacement in place, row decoding and bad tables.
#include <gtest/gtest.h>

#include "framework/statics/locale.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"
#include "statics_fixture.h"

using namespace Orbisk::Statics;

namespace {
using TB = DataBase::TYPE_BY;

// Copies the ids out in list order, so that one vector comparison checks both which rows are
// present and where they stand.
std::vector<int> IdsOf(const std::vector<Pen*>& rows) {
    std::vector<int> out;
    for (const Pen* r : rows) out.push_back(r->id);
    return out;
}
std::vector<std::string> PathsOf(const std::vector<Pen*>& rows) {
    std::vector<std::string> out;
    for (const Pen* r : rows) out.push_back(r->path);
    return out;
}
}  // namespace

// The first array element is the header: it is not counted as a row, and an index is built only
// for the members id and key that it names. With {"id":0} the two rows are found by id but not by
// "b", although both carry a key. A header with neither member, or one that is no object, gives no
// index at all.
TEST_F(StaticsTest, HeaderMembersChooseTheIndexes) {
    struct Case {
        const char* header;
        // The count follows the id index: a header with only a key gives 0, even though two rows
        // can be reached by key.
        int count;        // GetCount
        size_t byId;      // GetValues(ID)
        size_t byKey;     // GetValues(KEY)
        bool foundById;   // Get(2)
        bool foundByKey;  // Get("b")
    };
    const Case cases[] = {
        {R"({"id":0,"key":""})", 2, 2, 2, true, true},
        {R"({"id":0})", 2, 2, 0, true, false},
        {R"({"key":""})", 0, 0, 2, false, true},
        {R"({"path":""})", 0, 0, 0, false, false},
        {R"([])", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // Parsing adds to the tables already there, so rows from the previous header would still
        // be found without this reset.
        DataBase::Reset();
        DataBase::Parse<Pen>(std::string("[") + c.header +
                             R"(,{"id":1,"key":"a","path":"P/a"},{"id":2,"key":"b","path":"P/b"}])");
        SCOPED_TRACE(c.header);
        EXPECT_EQ(DataBase::GetCount<Pen>(), c.count);
        EXPECT_EQ(DataBase::GetValues<Pen>(TB::ID).size(), c.byId);
        EXPECT_EQ(DataBase::GetValuesToList<Pen>(TB::KEY).size(), c.byKey);
        EXPECT_EQ(DataBase::Get<Pen>(2) != nullptr, c.foundById);
        EXPECT_EQ(DataBase::Get<Pen>("b") != nullptr, c.foundByKey);
        EXPECT_EQ(DataBase::ContainsKey<Pen>("b"), c.foundByKey);
        EXPECT_EQ(DataBase::GetIds<Pen>().size(), c.byId);
        EXPECT_EQ(DataBase::GetKeys<Pen>().size(), c.byKey);
        // A value that is neither ID nor KEY must give an empty list, also when the header built
        // both indexes.
        EXPECT_TRUE(DataBase::GetValues<Pen>(static_cast<TB>(7)).empty());
    }
}

// Id 3 comes first and again last. The later row takes over the slot of the earlier one, so the
// order is 3, 5 and not 5, 3, and the list has two entries for three rows.
TEST_F(StaticsTest, LaterRowWithSameIdTakesTheEarlierPlace) {
    DataBase::Parse<Pen>(R"([{"id":0,"key":""},
        {"id":3,"key":"first","path":"one"},
        {"id":5,"key":"other","path":"two"},
        {"id":3,"key":"second","path":"three"}])");
    // A fatal check, because the next line dereferences the result.
    ASSERT_NE(DataBase::Get<Pen>(3), nullptr);
    EXPECT_EQ(DataBase::Get<Pen>(3)->path, "three");
    EXPECT_EQ(IdsOf(DataBase::GetValues<Pen>(TB::ID)), (std::vector<int>{3, 5}));
    EXPECT_EQ(PathsOf(DataBase::GetValues<Pen>(TB::ID)), (std::vector<std::string>{"three", "two"}));
    // The replaced row keeps its own key.
    ASSERT_NE(DataBase::Get<Pen>("first"), nullptr);
    // Replacement happens in each index on its own. The id index now leads from 3 to path "three",
    // while the key "first" still leads to the row with path "one", so the key index holds three
    // rows and the id index two.
    EXPECT_EQ(DataBase::Get<Pen>("first")->path, "one");
    EXPECT_EQ(DataBase::GetKeys<Pen>(), (std::vector<std::string>{"first", "other", "second"}));
}

// The second text lists 9 before 1, yet the result is 1, 2, 9: a known id stays in the place the
// first parse gave it and a new one goes to the end.
TEST_F(StaticsTest, SecondParseAddsToAndReplacesInTheIndexes) {
    DataBase::Parse<Pen>(
        R"([{"id":0,"key":""},{"id":1,"key":"a","path":"old"},{"id":2,"key":"b","path":"b"}])");
    DataBase::Parse<Pen>(
        R"([{"id":0,"key":""},{"id":9,"key":"z","path":"z"},{"id":1,"key":"a","path":"new"}])");
    EXPECT_EQ(IdsOf(DataBase::GetValues<Pen>(TB::ID)), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(DataBase::Get<Pen>("a")->path, "new");
    // Compares pointers, not contents: as both id and key repeat, the two indexes must end up
    // sharing one new row object.
    EXPECT_EQ(DataBase::Get<Pen>(1), DataBase::Get<Pen>("a"));
}

// An id enters its index only when it is above zero, a key only when it is not empty. The row with
// id -4 is therefore reachable as "neg" alone, a missing id counts as 0, and elements that are not
// objects are passed over without stopping the rest. The id "12" is text but is read as the number
// 12.
TEST_F(StaticsTest, RowsOutsideBothIndexesAreUnreachable) {
    DataBase::Parse<Pen>(R"([{"id":0,"key":""},
        {"id":0,"key":"","path":"zero"},
        {"id":-4,"key":"neg","path":"negative"},
        {"key":"noid","path":"no id"},
        "not an object", 17, null,
        {"id":"12","path":"text id"}])");
    EXPECT_EQ(IdsOf(DataBase::GetValues<Pen>(TB::ID)), (std::vector<int>{12}));
    EXPECT_EQ(DataBase::Get<Pen>(12)->path, "text id");
    EXPECT_EQ(DataBase::GetKeys<Pen>(), (std::vector<std::string>{"neg", "noid"}));
    EXPECT_EQ(DataBase::Get<Pen>(0), nullptr);
    EXPECT_EQ(DataBase::Get<Pen>(-4), nullptr);
}

// Whole numbers written as text are accepted, so "300" gives 300, but 2.5 gives 0 and is not cut
// down to 2. A member that matches no field, such as "unknown", does not disturb the others.
TEST_F(StaticsTest, FieldsDecodeByNameWithZeroAndEmptyForMissingOrBadValues) {
    DataBase::Parse<Skin>(R"([{"id":0,"key":""},
        {"id":7,"key":"k","cost":"300","order":2.5,"price_type":1,"shop":"PEN","tap":"SKIN",
         "thumbnail":"t","resource":{"nested":1},"shadow_order":"x","unknown":5}])");
    const Skin* s = DataBase::Get<Skin>(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, 7);
    EXPECT_EQ(s->key, "k");
    EXPECT_EQ(s->cost, 300);
    EXPECT_EQ(s->order, 0);         // not an integer
    EXPECT_EQ(s->shadow_order, 0);  // not a number
    EXPECT_EQ(s->resource, "");     // an object reads as empty text
    EXPECT_EQ(s->thumbnail, "t");
    EXPECT_EQ(s->price_type, 1);
}

// The bad texts cover a header without rows, valid JSON of the wrong shape and text that is not
// JSON. Each must end in the same single error line.
TEST_F(StaticsTest, EmptyOrMalformedTableLogsAndKeepsTheTable) {
    DataBase::Parse<Theme>(R"([{"id":0},{"id":1,"theme":2}])");
    const char* bad[] = {R"([{"id":0,"key":""}])", "[]", "{}", "not json", "", "null"};
    for (const char* text : bad) {
        // The check below compares the whole list of errors, so a line left from the previous text
        // would make it fail.
        log->Clear();
        DataBase::Parse<Theme>(text);
        EXPECT_EQ(log->Messages(engine::LogLevel::Error),
                  (std::vector<std::string>{"Static - Theme이 비어있습니다."}))
            << text;
    }
    // Looked at only after all the bad texts, so the row must have outlived every one of them.
    ASSERT_NE(DataBase::Get<Theme>(1), nullptr);
    EXPECT_EQ(DataBase::Get<Theme>(1)->theme, 2);
    EXPECT_EQ(DataBase::GetCount<Theme>(), 1);
}

// The key "same" exists for two row types and must lead to a different row in each. Types that
// were never parsed answer with null and a count of 0.
TEST_F(StaticsTest, EachRowTypeHasItsOwnTables) {
    DataBase::Parse<Pen>(R"([{"id":0,"key":""},{"id":1,"key":"same","path":"pen"}])");
    DataBase::Parse<RemoteConfig>(R"([{"id":0,"key":""},{"id":1,"key":"same","value":"v"}])");
    EXPECT_EQ(DataBase::Get<Pen>("same")->path, "pen");
    EXPECT_EQ(DataBase::Get<RemoteConfig>("same")->value, "v");
    EXPECT_EQ(DataBase::Get<Locale>("same"), nullptr);
    EXPECT_EQ(DataBase::GetCount<Skin>(), 0);
    // Parsing tables does not raise this flag; it changes only through the explicit call below.
    EXPECT_FALSE(DataBase::Initialized());
    DataBase::SetInitialized();
    EXPECT_TRUE(DataBase::Initialized());
}
