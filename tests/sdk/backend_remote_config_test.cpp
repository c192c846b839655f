// The local backend's fetch file: what it accepts, what it refuses and why.
#include <gtest/gtest.h>

#include <fstream>

#include "sdk/backend_remote_config.h"
#include "sdk/local_ad_network.h"
#include "support/headless_world.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Feeds JSON text to the reader through real files, since ReadFetchFile takes a path; they lie in
// dataDir, which the base fixture deletes in TearDown.
class FetchFileTest : public testing_support::HeadlessWorld {
  protected:
    // The counter gives each call in a test its own file. The temporary stream closes at the end
    // of its statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& text) {
        std::string p = dataDir + "/remote" + std::to_string(n_++) + ".json";
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    int n_ = 0;
};

TEST_F(FetchFileTest, TextsNumbersAndBooleansInTheOrderOfTheFile) {
    Values v;
    std::string why;
    ASSERT_TRUE(sdk::LocalBackendRemoteConfig::ReadFetchFile(
        Write(R"({"Z": "b", "A": 45, "M": true, "Z": "c", "F": 1.5})"), v, why))
        << why;
    // The repeated "Z" keeps its first position but takes its last value, "c"; numbers and
    // booleans arrive as text.
    EXPECT_EQ(v, (Values{{"Z", "c"}, {"A", "45"}, {"M", "true"}, {"F", "1.5"}}));
}

TEST_F(FetchFileTest, FaultsSayWhatIsWrong) {
    // `reason` need only occur somewhere in the message. The last case is one byte over
    // kMaxValueBytes, hence 65537.
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "parse error"},
        {"[]", "not a JSON object but an array"},
        {"\"text\"", "not a JSON object but string"},
        {"{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}", "nested deeper than 64"},
        {R"({"IS_ON": [1]})", "key \"IS_ON\": an array"},
        {R"({"IS_ON": {}})", "key \"IS_ON\": an object"},
        {R"({"IS_ON": null})", "key \"IS_ON\": null"},
        {"{\"BIG\": \"" + std::string(sdk::LocalBackendRemoteConfig::kMaxValueBytes + 1, 'x') + "\"}",
         "key \"BIG\": a value of 65537 bytes"},
    };
    for (const Case& c : cases) {
        // Starts with an entry so that the empty check below proves a refusal clears the output.
        Values v{{"stale", "x"}};
        std::string why;
        EXPECT_FALSE(sdk::LocalBackendRemoteConfig::ReadFetchFile(Write(c.text), v, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_TRUE(v.empty());
    }
    Values v;
    std::string why;
    EXPECT_FALSE(sdk::LocalBackendRemoteConfig::ReadFetchFile(dataDir + "/none.json", v, why));
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    // /dev/zero never reaches an end, so the reader has to stop at its size limit.
    EXPECT_FALSE(sdk::LocalBackendRemoteConfig::ReadFetchFile("/dev/zero", v, why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
}

// Many keys: every one arrives once, in order, and the key list has no repeats.
TEST_F(FetchFileTest, ManyKeysKeepTheirOrder) {
    std::string text = "{";
    const int n = 80000;
    // Keys count down while values count up: k80000 holds "0" and k1, the last in the file, holds
    // "79999". File order therefore differs from numeric order.
    for (int i = 0; i < n; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(n - i) + "\":\"" + std::to_string(i) + "\"";
    text += "}";
    sdk::BackendRemoteConfigSettings settings;
    settings.fetchFile = Write(text);
    settings.fetchLatency = 0;
    sdk::LocalAdNetwork::Install();
    sdk::LocalBackendRemoteConfig rc(settings);
    bool fetched = false, activated = false;
    // "k1" is also in the file and "other" is not, so the merged list has 80000 + 1 keys.
    rc.SetDefaults({{"k1", "default"}, {"other", "o"}}, [] {});
    rc.Fetch(0, [&](sdk::FetchOutcome o) { fetched = o == sdk::FetchOutcome::Completed; });
    Step(2);
    ASSERT_TRUE(fetched);
    rc.Activate([&](bool ok) { activated = ok; });
    Step(2);
    ASSERT_TRUE(activated);
    auto keys = rc.Keys();
    ASSERT_EQ(keys.size(), static_cast<size_t>(n + 1));
    // Defaults come first in the key list, so k1 stays at index 0 although the file names it last;
    // only its value is replaced.
    EXPECT_EQ(keys[0], "k1");
    EXPECT_EQ(keys[1], "other");
    EXPECT_EQ(keys[2], std::string("k") + std::to_string(n));
    EXPECT_EQ(rc.GetValue("k1"), std::to_string(n - 1));
}

}  // namespace
