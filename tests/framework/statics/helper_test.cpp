// Table loading from text resources, and the parser lookup by type name.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "framework/statics/parser.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "statics_fixture.h"

using namespace Orbisk::Statics;

namespace {
// Records the tables it is handed.
class RecordingParser : public IParser {
  public:
    // Keeps name and text as they come, without decoding, so the tests can use plain words such as
    // "skins" as table contents.
    void ParseStatic(const std::string& key, const std::string& jsonString) override {
        calls.emplace_back(key, jsonString);
    }
    std::vector<std::pair<std::string, std::string>> calls;
};

// Only registered resources: the content folder is an empty one.
class HelperTest : public StaticsTest {
  protected:
    void SetUp() override {
        StaticsTest::SetUp();
        engine::Resources::SetContentRoot(dataDir + "/no-content");
    }
    // The callback writes to a local by reference, so this works only while Load calls back before
    // it returns. An empty result means that no callback came, which differs from a load that
    // reported false.
    std::optional<bool> LoadResult() {
        std::optional<bool> result;
        Helper::Load([&](bool ok) { result = ok; });
        return result;
    }
};
}  // namespace

// Each name and version form the resource name, so "Skin":3 reads Skin_3 and leaves Skin_2 alone.
// A version may be a number or text: "Pen":"2" reads Pen_2. "Gone" has no text, which neither
// fails the load nor logs anything.
TEST_F(HelperTest, LoadsListedTablesInOrderAndSkipsMissingOnes) {
    auto parser = std::make_shared<RecordingParser>();
    Helper::Init(parser);
    engine::Resources::RegisterText("text/statics/versions", R"({"Skin":3,"Gone":1,"Pen":"2","Theme":1})");
    engine::Resources::RegisterText("text/statics/Skin_3", "skins");
    engine::Resources::RegisterText("text/statics/Skin_2", "old skins");
    engine::Resources::RegisterText("text/statics/Pen_2", "pens");
    engine::Resources::RegisterText("text/statics/Theme_1", "themes");
    EXPECT_EQ(LoadResult(), true);
    using Call = std::pair<std::string, std::string>;
    // The order is that of the versions text; sorted names would put Pen before Skin.
    EXPECT_EQ(parser->calls, (std::vector<Call>{{"Skin", "skins"}, {"Pen", "pens"}, {"Theme", "themes"}}));
    EXPECT_EQ(Helper::staticVersions(), R"({"Skin":3,"Gone":1,"Pen":"2","Theme":1})");
    EXPECT_TRUE(log->Messages().empty());
}

// An absent versions text fails silently, while one that is present but is not a JSON object fails
// with one error line. In both cases no table reaches the parser.
TEST_F(HelperTest, MissingOrBadVersionsFail) {
    auto parser = std::make_shared<RecordingParser>();
    Helper::Init(parser);
    EXPECT_EQ(LoadResult(), false);
    EXPECT_TRUE(log->Messages().empty());
    EXPECT_EQ(Helper::staticVersions(), "");

    for (const char* bad : {"[1,2]", "not json", "7"}) {
        // Each round starts with fresh registrations and an empty log, so the single error counted
        // below belongs to this text.
        engine::Resources::Reset();
        log->Clear();
        engine::Resources::RegisterText("text/statics/versions", bad);
        EXPECT_EQ(LoadResult(), false) << bad;
        EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 1u) << bad;
    }
    EXPECT_TRUE(parser->calls.empty());
}

// Runs the whole way from the versions text through the registered parser into the tables. "Other"
// is listed and has a text, but the parser knows no such table, so its "garbage" is dropped
// without an error.
TEST_F(HelperTest, TheGameParserFillsTheKnownTables) {
    auto parser = IParser::Create("Orbisk.Statics.Parser");
    ASSERT_NE(parser, nullptr);
    Helper::Init(parser);
    engine::Resources::RegisterText("text/statics/versions", R"({"Pen":1,"RemoteConfig":4,"Other":1})");
    engine::Resources::RegisterText("text/statics/Pen_1",
                                    R"([{"id":0,"key":""},{"id":1,"key":"Neon","path":"Pens/Neon"}])");
    engine::Resources::RegisterText("text/statics/RemoteConfig_4",
                                    R"([{"id":0,"key":""},{"id":1,"key":"IS_ON","value":"1"}])");
    engine::Resources::RegisterText("text/statics/Other_1", "garbage");
    EXPECT_EQ(LoadResult(), true);
    EXPECT_EQ(DataBase::Get<Pen>("Neon")->path, "Pens/Neon");
    EXPECT_EQ(DataBase::Get<RemoteConfig>(RemoteConfig::IS_ON)->value, "1");
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());

    parser->ParseStatic("", R"([{"id":0},{"id":1}])");  // no name: nothing
    EXPECT_EQ(DataBase::GetCount<Skin>(), 0);
}

// The cast shows that the name yields a Parser itself and not just some IParser. A name without a
// registration gives null.
TEST_F(HelperTest, ParserLookupByTypeName) {
    EXPECT_NE(dynamic_cast<Parser*>(IParser::Create("Orbisk.Statics.Parser").get()), nullptr);
    EXPECT_EQ(IParser::Create("Orbisk.Statics.Missing"), nullptr);
    IParser::Unregister("Orbisk.Statics.Parser");
    EXPECT_EQ(IParser::Create("Orbisk.Statics.Parser"), nullptr);
    // Puts the registration back, since the lookup is static and other tests create their parser
    // by this same name.
    IParser::Register("Orbisk.Statics.Parser", [] { return std::make_shared<Parser>(); });
    EXPECT_NE(IParser::Create("Orbisk.Statics.Parser"), nullptr);
}
