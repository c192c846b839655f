// JSON from outside: bounded nesting, object members in the order of the text.
#include "engine/core/json_input.h"

#include <gtest/gtest.h>

using engine::JsonInput;

namespace {

TEST(JsonInput, NestingPastTheBoundIsRefused) {
    // Gives depth opening brackets and as many closing ones, so the argument is the exact nesting
    // level.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string why;
    EXPECT_TRUE(JsonInput::Parse(nested(JsonInput::kMaxDepth), &why)) << why;
    EXPECT_FALSE(JsonInput::Parse(nested(JsonInput::kMaxDepth + 1), &why));
    EXPECT_EQ(why, "nested deeper than 64 levels");
    // Deep enough to overflow the stack of anything recursive that walks it later.
    EXPECT_FALSE(JsonInput::Parse("{\"a\":" + std::string(1'000'000, '['), &why));
    EXPECT_EQ(why, "nested deeper than 64 levels");
    // The surrounding object, array and object count as three levels. 3 + 62 = 65 is one too many,
    // while 3 + 2 = 5 just fits the explicit bound of 5 below.
    EXPECT_FALSE(JsonInput::Parse(R"({"a": [{"b": )" + nested(62) + "}]}", &why));
    EXPECT_TRUE(JsonInput::Parse(R"({"a": [{"b": )" + nested(2) + "}]}", nullptr, 5));
    EXPECT_FALSE(JsonInput::Parse("{", &why));
    EXPECT_NE(why.find("parse error"), std::string::npos) << why;
}

TEST(JsonInput, ObjectMembersKeepTheOrderOfTheText) {
    std::string why;
    auto m = JsonInput::ParseObject(R"({"z": 1, "a": {"z": 2, "y": 3}, "m": [1], "z": 4})", &why);
    ASSERT_TRUE(m) << why;
    ASSERT_EQ(m->size(), 3u);
    EXPECT_EQ((*m)[0], (std::pair<std::string, nlohmann::json>{"z", 4}));  // first place, last value
    EXPECT_EQ((*m)[1].first, "a");
    // Order is kept for the outermost members; the nested object is an ordinary JSON value and
    // compares equal whichever way its members were written.
    EXPECT_EQ((*m)[1].second, (nlohmann::json{{"y", 3}, {"z", 2}}));
    EXPECT_EQ((*m)[2].first, "m");
    struct Case {
        const char* text;
        const char* why;
    } faults[] = {{"[1]", "not a JSON object but an array"},
                  {"3", "not a JSON object but number"},
                  {"null", "not a JSON object but null"}};
    for (const Case& c : faults) {
        EXPECT_FALSE(JsonInput::ParseObject(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.why);
    }
    EXPECT_TRUE(JsonInput::ParseObject("{}")->empty());
}

}  // namespace
