// The development error reporter against a local chat service and a local database: the three
// chat steps, the database marker, deduplication by stack trace, and the off switches.
#include "framework/services/slack_logger.h"

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"
#include "framework/ads/ad_manager.h"
#include "framework/statics/build_setting.h"
#include "support/headless_world.h"
#include "support/local_http_server.h"

namespace {

using Orbisk::BuildTools::BuildSetting;
using Orbisk::Core::SlackLogger;

constexpr const char* kToken = "xoxb-0000000000000-0000000000000-testtokentesttokentestto";

struct Received {
    std::string path;
    std::map<std::string, std::string> fields;
    std::string fileName, fileType;
    size_t fileBytes = 0;
};

class SlackLoggerTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Screen::SetResolution(16, 8);
        engine::Application::SetInfo("com.example.drawgame", "1.2.0", "Draw Game", "Maker");
        SetSettings(true, {"U2", "U3"});
        auto& s = chat.server();
        s.Post("/api/chat.postMessage", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(mutex);
            Received r{req.path, {}, "", "", 0};
            for (const auto& [k, v] : req.params) r.fields[k] = v;
            bool isReply = r.fields.count("thread_ts") != 0;
            received.push_back(r);
            if (!isReply) {
                res.status = mainStatus;
                res.set_content(mainBody, "application/json");
            } else {
                res.set_content(R"({"ok":true,"ts":"222.2"})", "application/json");
            }
        });
        s.Post("/api/files.upload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(mutex);
            Received r{req.path, {}, "", "", 0};
            for (const auto& [k, f] : req.files) {
                if (f.filename.empty()) {
                    r.fields[k] = f.content;
                } else {
                    r.fileName = f.filename;
                    r.fileType = f.content_type;
                    r.fileBytes = f.content.size();
                }
            }
            received.push_back(r);
            res.set_content(R"({"ok":true})", "application/json");
        });
        database.server().Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(mutex);
            markers.push_back(req.path + " " + req.body);
            res.set_content("1", "application/json");
        });
        engine::Secrets::Set("chat_api_url", chat.Start());
        engine::Secrets::Set("dev_database_url", database.Start());
        engine::Secrets::Set("chat_bot_token", kToken);
    }
    void TearDown() override {
        chat.Stop();
        database.Stop();
        engine::Http::CancelAll();
        engine::Http::WaitAll();
        HeadlessWorld::TearDown();
    }
    void SetSettings(bool dev, std::vector<std::string> exIds, bool deployAll = false) {
        auto b = std::make_unique<BuildSetting>();
        b->_dev = dev;
        b->_code = "brush";
        b->_chat_channel = "C123";
        b->_developerId = "U1";
        b->_exDeveloperIds = std::move(exIds);
        b->_isDeployAll = deployAll;
        BuildSetting::SetInstance(std::move(b));
    }
    // Runs frames (0.1 s each), letting the requests answer, until every report has ended.
    void RunReports() {
        for (int i = 0; i < 120; ++i) {
            engine::Http::WaitAll();
            Step(1, 0.1);
        }
        engine::Http::WaitAll();
    }
    std::vector<Received> Requests(const std::string& path) {
        std::lock_guard<std::mutex> l(mutex);
        std::vector<Received> out;
        for (const auto& r : received)
            if (r.path == path) out.push_back(r);
        return out;
    }
    std::vector<std::string> SlackLines() {
        std::vector<std::string> out;
        for (const auto& m : log->Messages())
            if (m.rfind("SEND_TO_SLACK]", 0) == 0) out.push_back(m);
        return out;
    }

    testing_support::LocalHttpServer chat, database;
    std::mutex mutex;
    std::vector<Received> received;
    std::vector<std::string> markers;
    int mainStatus = 200;
    std::string mainBody = R"({"ok":true,"ts":"111.1"})";
};

TEST_F(SlackLoggerTest, FullReportPostsMessageThreadAndScreenshot) {
    SlackLogger::Send("NullReferenceException: boom", "at Game.Update()");
    RunReports();

    EXPECT_EQ(SlackLines(),
              (std::vector<std::string>{"SEND_TO_SLACK] Begin.", "SEND_TO_SLACK] Send main message.",
                                        "SEND_TO_SLACK] Send thread message.",
                                        "SEND_TO_SLACK] Send screenshop message.", "SEND_TO_SLACK] End"}));
    auto posts = Requests("/api/chat.postMessage");
    ASSERT_EQ(posts.size(), 2u);
    const auto& main = posts[0].fields;
    EXPECT_EQ(main.at("token"), kToken);
    EXPECT_EQ(main.at("channel"), "C123");
    EXPECT_EQ(main.at("text"), "`Alert!`  `DEV`  Android  v1.2.0  Draw Game\n<@U1> <@U2> <@U3>");
    EXPECT_EQ(main.at("attachments"),
              R"([{"color":"ff5040","title":"Exception type","text":"NullReferenceException: boom"}])");
    EXPECT_EQ(main.at("icon_emoji"), ":brush:");
    EXPECT_EQ(main.at("username"), "Draw Game");

    const auto& reply = posts[1].fields;
    EXPECT_EQ(reply.at("thread_ts"), "111.1");
    auto items = nlohmann::ordered_json::parse(reply.at("attachments"));
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> titles;
    for (const auto& i : items) titles.push_back(i["title"]);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Device Name", "Device Model", "Operating System", "Callstack"}));
    EXPECT_EQ(items[0]["color"], "5040ff");
    EXPECT_EQ(items[0]["text"].get<std::string>().rfind("- ", 0), 0u);
    EXPECT_EQ(items[3].dump(), R"j({"color":"50ff40","title":"Callstack","text":"at Game.Update()"})j");

    auto uploads = Requests("/api/files.upload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fields.at("thread_ts"), "222.2");  // the reply's own id
    EXPECT_EQ(uploads[0].fields.at("channels"), "C123");
    EXPECT_EQ(uploads[0].fileName, "screenshot.png");
    EXPECT_EQ(uploads[0].fileType, "image/png");
    auto png = engine::Files::ReadAll(dataDir + "/screen_shot.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(uploads[0].fileBytes, png->size());
    EXPECT_EQ(png->substr(1, 3), "PNG");

    std::lock_guard<std::mutex> l(mutex);
    EXPECT_EQ(markers, std::vector<std::string>{"/error_log/com_example_drawgame/ios/1_2_0.json 1"});
    for (const auto& m : log->Messages()) EXPECT_EQ(m.find(kToken), std::string::npos) << m;
}

TEST_F(SlackLoggerTest, EachStackTraceIsReportedOnce) {
    struct Send {
        std::string condition, stack;
    };
    struct Case {
        std::vector<Send> sends;
        size_t reports, markers;
    };
    const std::vector<Case> cases = {
        {{{"first", "stack A"}, {"second", "stack A"}}, 1, 1},
        {{{"same", "stack A"}, {"same", "stack B"}}, 2, 2},
        {{{"Broken PeLKo asset", "stack C"}}, 1, 0},
        // Without a stack a line is known by its message.
        {{{"no stack", ""}, {"no stack", ""}}, 1, 1},
        {{{"no stack", ""}, {"again", ""}}, 2, 2},
    };
    for (const Case& c : cases) {
        SlackLogger::ResetForTests();
        {
            std::lock_guard<std::mutex> l(mutex);
            received.clear();
            markers.clear();
        }
        for (const auto& s : c.sends) SlackLogger::Send(s.condition, s.stack);
        RunReports();
        size_t mains = 0;
        for (const auto& r : Requests("/api/chat.postMessage")) mains += r.fields.count("thread_ts") == 0;
        EXPECT_EQ(mains, c.reports) << c.sends[0].condition;
        std::lock_guard<std::mutex> l(mutex);
        EXPECT_EQ(markers.size(), c.markers) << c.sends[0].condition;
        EXPECT_EQ(SlackLogger::reportedHashes().size(), c.reports);
    }
}

TEST_F(SlackLoggerTest, EngineErrorLinesAreReportedOncePerOrigin) {
    // The application forwards error and exception lines with their stack.
    std::vector<engine::LogLine> lines;
    engine::ListenerToken token = engine::Log::AddListener([&](const engine::LogLine& l) {
        if (l.level < engine::LogLevel::Error) return;
        lines.push_back(l);
        SlackLogger::Send(l.message, l.stack);
    });
    for (int i = 0; i < 3; ++i) engine::Log::Error("texture missing");  // one origin, three times
    engine::Log::Error("texture missing");                              // another origin
    engine::Log::Exception("save failed");
    RunReports();
    engine::Log::RemoveListener(token);
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.stack.rfind("at ", 0), 0u) << l.stack;
        EXPECT_NE(l.stack.find("slack_logger_test.cpp:"), std::string::npos) << l.stack;
    }
    EXPECT_EQ(lines[0].stack, lines[2].stack);
    EXPECT_NE(lines[0].stack, lines[3].stack);
    EXPECT_EQ(SlackLogger::reportedHashes().size(), 3u);
    size_t mains = 0;
    for (const auto& r : Requests("/api/chat.postMessage")) mains += r.fields.count("thread_ts") == 0;
    EXPECT_EQ(mains, 3u);
    // A line written without a stack gets the call stack of the write.
    lines.clear();
    token = engine::Log::AddListener([&](const engine::LogLine& l) { lines.push_back(l); });
    engine::Log::Write(engine::LogLevel::Error, "plain write");
    engine::Log::Write(engine::LogLevel::Info, "info line");
    engine::Log::RemoveListener(token);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].stack.empty());
    EXPECT_TRUE(lines[1].stack.empty());
}

TEST_F(SlackLoggerTest, OffInReleaseBuildsAndWithoutToken) {
    SetSettings(false, {});
    SlackLogger::Send("error", "stack");
    engine::Secrets::Set("chat_bot_token", "");
    SetSettings(true, {});
    SlackLogger::Send("error", "stack 2");
    RunReports();
    EXPECT_TRUE(Requests("/api/chat.postMessage").empty());
    EXPECT_TRUE(SlackLogger::reportedHashes().empty());
    EXPECT_FALSE(SlackLogger::IsInited());
    std::lock_guard<std::mutex> l(mutex);
    EXPECT_TRUE(markers.empty());
}

TEST_F(SlackLoggerTest, MarkerIsSkippedWithoutDatabaseAddress) {
    engine::Secrets::Set("dev_database_url", "");
    SlackLogger::Send("error", "stack");
    RunReports();
    EXPECT_EQ(Requests("/api/chat.postMessage").size(), 2u);
    std::lock_guard<std::mutex> l(mutex);
    EXPECT_TRUE(markers.empty());
}

TEST_F(SlackLoggerTest, FailedMainMessageEndsTheReport) {
    struct Case {
        int status;
        std::string body;
        const char* line;
    };
    for (const Case& c : {Case{500, R"({"ok":false})", "SEND_TO_SLACK] Failed to send main message."},
                          Case{200, "", "SEND_TO_SLACK] Failed to send main message."},
                          Case{200, "not json", "SEND_TO_SLACK] Failed to parse thread ts"}}) {
        SlackLogger::ResetForTests();
        {
            std::lock_guard<std::mutex> l(mutex);
            received.clear();
        }
        log->Clear();
        mainStatus = c.status;
        mainBody = c.body;
        SlackLogger::Send("error", "stack");
        RunReports();
        EXPECT_EQ(SlackLines().back(), c.line) << c.status << " " << c.body;
        EXPECT_EQ(Requests("/api/chat.postMessage").size(), 1u);
        EXPECT_TRUE(Requests("/api/files.upload").empty());

        SlackLogger::Send("error again", "stack");  // recorded although it failed
        RunReports();
        EXPECT_EQ(Requests("/api/chat.postMessage").size(), 1u);
    }
}

TEST_F(SlackLoggerTest, MainTextNamesBuildKindAndDevelopers) {
    SetSettings(true, {});
    EXPECT_EQ(SlackLogger::MainText(), "`Alert!`  `DEV`  Android  v1.2.0  Draw Game\n<@U1>");
    SetSettings(true, {"U9"}, true);
    EXPECT_EQ(SlackLogger::MainText(), "`Alert!`  `QA`  Android  v1.2.0  Draw Game\n<@U1> <@U9>");
}

TEST_F(SlackLoggerTest, InitRunsOnce) {
    SlackLogger::Init();
    SlackLogger::Init();
    EXPECT_TRUE(SlackLogger::IsInited());
    ASSERT_EQ(SlackLogger::additionalDatas().size(), 3u);
    EXPECT_EQ(SlackLogger::additionalDatas()[2].title, "Operating System");
}

}  // namespace
