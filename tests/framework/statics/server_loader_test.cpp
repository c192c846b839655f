// The server loader against a local HTTP server: tables from the server, shipped tables first,
// and the fall-back to the shipped tables when the server does not answer in time.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"
#include "framework/statics/build_setting.h"
#include "framework/statics/parser.h"
#include "framework/statics/pen.h"
#include "framework/statics/skin.h"
#include "statics_fixture.h"
#include "support/local_http_server.h"

using namespace Orbisk::Statics;

namespace {
// Adds nothing to Behaviour; the tests need a component on which to start the loader's routine.
class Host : public engine::Behaviour {};

class ServerLoaderTest : public StaticsTest {
  protected:
    void SetUp() override {
        StaticsTest::SetUp();
        engine::Resources::SetContentRoot(dataDir + "/no-content");
        auto settings = std::make_unique<Orbisk::BuildTools::BuildSetting>();
        // The code becomes the path segment after the server address, so it has to match the
        // /drawgame routes below.
        settings->_code = "drawgame";
        Orbisk::BuildTools::BuildSetting::SetInstance(std::move(settings));
        auto& s = server.server();
        s.Get("/drawgame/versions.json", [this](const httplib::Request&, httplib::Response& res) {
            // Read when the request arrives, so a test has to set the flag before it starts the
            // routine.
            if (holdVersions) server.HoldUntilReleased();
            res.set_content(R"({"Pen":1,"Skin":2})", "application/json");
        });
        // Skin is the only table with a route. Pen has none, so a Pen row in the tables must have
        // come from the shipped text.
        s.Get("/drawgame/Skin/data.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"([{"id":0,"key":""},{"id":4,"key":"PEN_SKIN_SKY","shop":"PEN","tap":"SKIN"}])",
                            "application/json");
        });
        // The server's address is known only once it has started, and the routes are in place
        // before that.
        engine::Secrets::Set("statics_url", server.Start());
        Helper::Init(IParser::Create("Orbisk.Statics.Parser"));
        host = engine::Object::Create("host")->AddComponent<Host>();
    }
    // Stops the server and then cancels and awaits the requests, so that none is still running
    // when the base class takes the world down.
    void TearDown() override {
        server.Stop();
        engine::Http::CancelAll();
        engine::Http::WaitAll();
        StaticsTest::TearDown();
    }
    // Steps frames, letting every request end before each one, until the loader called back.
    void RunToEnd(double dt) {
        // The limit of 100 frames turns a loader that never calls back into a failed check instead
        // of an endless loop.
        for (int i = 0; i < 100 && !result; ++i) {
            engine::Http::WaitAll();
            Step(1, dt);
        }
    }

    testing_support::LocalHttpServer server;
    Host* host = nullptr;
    bool holdVersions = false;
    // Stays empty until the loader calls back, which lets a test tell "still waiting" from
    // "failed".
    std::optional<bool> result;
};
}  // namespace

// Pen version 1 has a shipped text and is read from there, while Skin version 2 has none and is
// fetched from the server.
TEST_F(ServerLoaderTest, ShippedTablesFirstTheRestFromTheServer) {
    engine::Resources::RegisterText("text/statics/Pen_1",
                                    R"([{"id":0,"key":""},{"id":1,"key":"Neon","path":"Pens/Neon"}])");
    EXPECT_EQ(Helper::URL(), server.BaseUrl() + "/drawgame");
    host->StartRoutine(Helper::Co_LoadFromServer([this](bool ok) { result = ok; }));
    // At 1/60 s a frame, 100 frames make under 2 s of game time, far below the time limit, so the
    // result cannot come from the fall-back.
    RunToEnd(1.0 / 60);
    EXPECT_EQ(result, true);
    EXPECT_EQ(DataBase::Get<Pen>("Neon")->path, "Pens/Neon");
    ASSERT_NE(DataBase::Get<Skin>(4), nullptr);
    EXPECT_EQ(DataBase::Get<Skin>(4)->key, "PEN_SKIN_SKY");
    EXPECT_EQ(Helper::staticVersions(), R"({"Pen":1,"Skin":2})");
    // The versions text from the server is also written unchanged to a file in the data folder.
    EXPECT_EQ(engine::Files::ReadAll(dataDir + "/versions.txt").value_or(""), R"({"Pen":1,"Skin":2})");
}

// Steps frames directly and not through RunToEnd, whose WaitAll would wait for the request that
// the server is holding.
TEST_F(ServerLoaderTest, NoAnswerWithinTheBudgetFallsBackToTheShippedTables) {
    holdVersions = true;
    // The fall-back takes its list from this shipped text, which names only Pen; that is why Skin
    // stays empty at the end.
    engine::Resources::RegisterText("text/statics/versions", R"({"Pen":1})");
    engine::Resources::RegisterText("text/statics/Pen_1",
                                    R"([{"id":0,"key":""},{"id":1,"key":"Neon","path":"Pens/Neon"}])");
    host->StartRoutine(Helper::Co_LoadFromServer([this](bool ok) { result = ok; }));
    for (int i = 0; i < 14 && !result; ++i) Step(1, 1.0);  // 14 s of game time: still waiting
    EXPECT_FALSE(result.has_value());
    // Brings the total to 16 s of game time, so the limit must lie between 14 and 16 s. The time
    // comes from the step size and is not really waited for.
    Step(2, 1.0);
    EXPECT_EQ(result, true);
    EXPECT_EQ(DataBase::Get<Pen>("Neon")->path, "Pens/Neon");
    EXPECT_EQ(DataBase::GetCount<Skin>(), 0);
    // Lets the held handler finish before TearDown stops the server.
    server.ReleaseSlow();
}
