/*
 * Reports an error from a development build to a chat channel, once per origin. Send filters and
 * deduplicates, may write a small marker to the development database and starts Co_Send. That
 * routine posts the main message, then a reply with device data and the call stack, then a
 * screenshot; each step waits for the previous answer, and a failure ends the chain. Reported
 * hashes and the extra data items live in one static state.
 */
#include "framework/services/slack_logger.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/screen.h"
#include "engine/core/secrets.h"
#include "engine/net/http.h"
#include "engine/render/texture.h"
#include "framework/services/service_routine_host.h"
#include "framework/statics/build_setting.h"
#include "sdk/services_chat.h"

namespace Orbisk::Core {

using BuildTools::BuildSetting;
using engine::Log;

namespace {

struct State {
    std::vector<uint32_t> reportedHashes;
    std::vector<SlackLogger::Item> additionalDatas;
    bool isInited = false;
};
State& S() {
    static State s;
    return s;
}

std::string DeviceName() {
    char buf[256] = {};
    // One byte short of the zeroed buffer, so a name cut to fit still ends in a terminator.
    if (gethostname(buf, sizeof buf - 1) != 0) return "unknown";
    return buf;
}
std::string DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return u.machine;
}
std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return engine::Application::platform();
    return std::string(u.sysname) + " " + u.release;
}

// An ordered object keeps the members in the order they are added, where the plain json type would
// sort them by key.
nlohmann::ordered_json ItemJson(const SlackLogger::Item& i) {
    nlohmann::ordered_json j;
    j[SlackLogger::JNN_COLOR] = i.color;
    j[SlackLogger::JNN_TITLE] = i.title;
    j[SlackLogger::JNN_TEXT] = i.text;
    return j;
}

std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

// Waits for one chat call; the answer is kept in `slot`.
struct ChatWait : engine::WaitStep {
    // Held by shared pointer because the answer handler may run after this step is gone; Done
    // gives it its own reference.
    std::shared_ptr<std::optional<sdk::ChatAnswer>> slot = std::make_shared<std::optional<sdk::ChatAnswer>>();
    bool KeepWaiting() override { return !slot->has_value(); }
    sdk::ChatService::Done Done() const {
        auto s = slot;
        return [s](const sdk::ChatAnswer& a) { *s = a; };
    }
};

// The answer's "ts" member, or nullopt when the answer is not a JSON object.
std::optional<std::string> ThreadTs(const std::string& text) {
    // The false argument turns off exceptions: bad text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find(SlackLogger::JNN_THREAD_TS);
    if (it != j.end() && it->is_string()) return it->get<std::string>();
    // An object without a string ts gives an empty string, not nullopt, so the callers carry on;
    // {"ok":false} is such a case.
    return std::string();
}

}  // namespace

bool SlackLogger::IsInited() {
    return S().isInited;
}
const std::vector<uint32_t>& SlackLogger::reportedHashes() {
    return S().reportedHashes;
}
const std::vector<SlackLogger::Item>& SlackLogger::additionalDatas() {
    return S().additionalDatas;
}
void SlackLogger::ResetForTests() {
    S() = State{};
}

std::string SlackLogger::S_TOKEN() {
    return engine::Secrets::Get("chat_bot_token");
}

uint32_t SlackLogger::Hash(const std::string& text) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Each byte is xored in before the multiplication, and the product wraps modulo 2^32. Empty
    // text gives the start value 2166136261, and "a" gives 3826002220. The unsigned type keeps
    // bytes above 127 from being sign-extended.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void SlackLogger::AddAdditionalData(const std::string& title, const std::string& contents) {
    S().additionalDatas.push_back({"5040ff", title, contents});
}

void SlackLogger::Init() {
    if (S().isInited) return;
    // Set before adding, and checked above, so the three device items enter the list once however
    // often Send runs.
    S().isInited = true;
    AddAdditionalData("Device Name", "- " + DeviceName());
    AddAdditionalData("Device Model", "- " + DeviceModel());
    AddAdditionalData("Operating System", "- " + OperatingSystem());
}

std::string SlackLogger::MainText() {
    std::string mentions;
    // Each id brings its own leading space: ids A and B give " <@A> <@B>", which follows the main
    // developer's mention.
    for (const auto& id : BuildSetting::EX_DEVELOPER_IDS()) mentions += " <@" + id + ">";
    return std::string("`Alert!`  `") + (BuildSetting::IS_DeployAll() ? "QA" : "DEV") + "`  " +
           PLATFORM_TYPE + "  v" + engine::Application::version() + "  " +
           engine::Application::productName() + "\n<@" + BuildSetting::DEVELOPER_ID() + ">" + mentions;
}

void SlackLogger::Send(const std::string& condition, const std::string& stackTrace) {
    if (!BuildSetting::IS_DEV()) return;
    if (S_TOKEN().empty()) return;  // no bot token: the reporter is off
    // After the two gates, so a build that reports nothing does not query the device.
    Init();
    // Reported once per origin; a line without a stack falls back to its message.
    uint32_t h = Hash(stackTrace.empty() ? condition : stackTrace);
    auto& hashes = S().reportedHashes;
    if (std::find(hashes.begin(), hashes.end(), h) != hashes.end()) return;
    std::string lower = condition;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // A message holding this word in any letter case skips the database marker but is still sent
    // to the chat.
    if (lower.find("pelko") == std::string::npos) SendErrorEvent();
    // Stored before the routine starts, so the same error raised while sending is not sent twice;
    // a failed send is not retried either.
    hashes.push_back(h);
    ServiceRoutineHost::Start(Co_Send(condition, stackTrace));
}

void SlackLogger::SendErrorEvent() {
    std::string base = engine::Secrets::Get("dev_database_url");
    if (base.empty()) return;  // the development database is off unless configured
    engine::HttpRequest req;
    req.method = "PUT";
    // With identifier a.b.c, Android and version 1.2.3 the part after the base is
    // error_log/a_b_c/aos/1_2_3.json. The base is known to be non-empty here, so back() is valid.
    req.url = base + (base.back() == '/' ? "" : "/") + "error_log/" +
              Underscored(engine::Application::identifier()) + "/" +
              (BuildSetting::IsAndroid() ? "aos" : "ios") + "/" +
              Underscored(engine::Application::version()) + ".json";
    req.headers.emplace_back("Content-Type", "application/json");
    // A constant body with PUT makes repeats idempotent: the path tells which app, platform and
    // version had an error, not how many.
    req.body = "1";
    engine::Http::SendAsync(std::move(req), {});
}

// Both texts are taken by value, since the routine outlives the Send call that starts it.
engine::Routine SlackLogger::Co_Send(std::string condition, std::string stackTrace) {
    Log::Info("SEND_TO_SLACK] Begin.");
    const std::string token = S_TOKEN();
    const std::string channel = BuildSetting::CHAT_CHANNEL();
    const std::string icon = ":" + BuildSetting::CODE() + ":";
    const std::string username = engine::Application::productName();

    nlohmann::ordered_json exception = nlohmann::ordered_json::array();
    exception.push_back(ItemJson({"ff5040", "Exception type", condition}));
    ChatWait main;
    sdk::ChatService::Instance().PostMessage({{"token", token},
                                              {"channel", channel},
                                              {"text", MainText()},
                                              {"attachments", exception.dump()},
                                              {"icon_emoji", icon},
                                              {"username", username}},
                                             main.Done());
    co_yield main;
    // Valid once the wait is over, because KeepWaiting holds until the slot has a value; the
    // reference lasts as long as main stays in the coroutine frame.
    const sdk::ChatAnswer& mainAnswer = **main.slot;
    if (!mainAnswer.error.empty() || mainAnswer.text.empty()) {
        Log::Info("SEND_TO_SLACK] Failed to send main message.");
        co_return;
    }
    Log::Info("SEND_TO_SLACK] Send main message.");
    std::optional<std::string> ts = ThreadTs(mainAnswer.text);
    if (!ts) {
        Log::Info("SEND_TO_SLACK] Failed to parse thread ts");
        co_return;
    }
    std::string threadTs = *ts;

    nlohmann::ordered_json details = nlohmann::ordered_json::array();
    // Read after the first answer has come, so items added in the meantime are included.
    for (const auto& item : S().additionalDatas) details.push_back(ItemJson(item));
    details.push_back(ItemJson({"50ff40", "Callstack", stackTrace}));
    ChatWait reply;
    sdk::ChatService::Instance().PostMessage({{"token", token},
                                              {"thread_ts", threadTs},
                                              {"channel", channel},
                                              {"attachments", details.dump()},
                                              {"icon_emoji", icon},
                                              {"username", username}},
                                             reply.Done());
    co_yield reply;
    const sdk::ChatAnswer& replyAnswer = **reply.slot;
    if (!replyAnswer.error.empty() || replyAnswer.text.empty()) {
        Log::Info("SEND_TO_SLACK] Failed to send thread message.");
        co_return;
    }
    Log::Info("SEND_TO_SLACK] Send thread message.");
    ts = ThreadTs(replyAnswer.text);
    if (!ts) {
        Log::Info("SEND_TO_SLACK] Failed to parse thread ts2");
        co_return;
    }
    threadTs = *ts;

    // The whole screen, without alpha, captured at the end of this frame and saved a frame later.
    co_yield engine::EndOfFrame{};
    // A screen size of 0 is raised to 1, so the texture has at least one pixel.
    int w = std::max(1, engine::Screen::width()), h = std::max(1, engine::Screen::height());
    auto shot = std::make_unique<engine::Texture>(w, h, engine::TextureFormat::RGB24);
    const auto& frame = engine::Screen::frameBuffer();
    uint8_t* px = shot->MutableData();
    // The frame buffer and the texture may differ in size; the smaller count bounds the copy on
    // both sides.
    size_t n = std::min(frame.size(), shot->byteSize());
    std::copy(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(n), px);
    for (size_t i = 3; i < shot->byteSize(); i += 4) px[i] = 255;
    co_yield nullptr;
    co_yield engine::EndOfFrame{};
    const std::string path = engine::PrivateFolder::Path() + "/" + SCREENSHOT_FILE;
    engine::Files::WriteAtomic(path, shot->EncodeToPNG());
    // Frees the pixels before the two-second wait; the upload reads the file.
    shot.reset();
    co_yield std::make_unique<engine::WaitForSeconds>(2);

    std::optional<std::string> bytes =
        engine::Files::Exists(path) ? engine::Files::ReadAll(path) : std::nullopt;
    if (!bytes) {
        Log::Info("SEND_TO_SLACK] Failed to make a Screenshop");
        co_return;
    }
    sdk::ChatFile file{"file", "screenshot.png", "image/png", std::move(*bytes)};
    ChatWait upload;
    sdk::ChatService::Instance().UploadFile({{"token", token},
                                             {"thread_ts", threadTs},
                                             {"channels", channel},
                                             {"icon_emoji", icon},
                                             {"username", username}},
                                            file, upload.Done());
    co_yield upload;
    const sdk::ChatAnswer& uploadAnswer = **upload.slot;
    // By now the two text messages are out, so a failure here costs just the picture.
    if (!uploadAnswer.error.empty() || uploadAnswer.text.empty()) {
        Log::Info("SEND_TO_SLACK] Failed to send screenshop message.");
        co_return;
    }
    Log::Info("SEND_TO_SLACK] Send screenshop message.");
    Log::Info("SEND_TO_SLACK] End");
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::SlackLogger", &SlackLogger::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
