/*
 * Builds the world the progress tests share and gives them access to its save files. SetUp starts
 * the event bus and records raised equip keys in busCalls. The file helpers go through GroupPath,
 * so reading, writing and blocking a group agree on its encoded name.
 */
#include "progress_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "framework/profile/extension_method.h"
#include "framework/profile/user.h"
#include "framework/statics/remote_config.h"
#include "gameplay/progress/app_cache.h"
#include "gameplay/progress/binary_json.h"
#include "gameplay/progress/etc_helper.h"
#include "gameplay/progress/global_event.h"
#include "gameplay/progress/level_helper.h"

namespace progress_testing {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15; a negative char would index outside digits.
    // Byte 165 gives A and then 5.
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void ProgressTest::SetUp() {
    HeadlessWorld::SetUp();
    Script::GlobalEvent::Initialize();
    // The lambda copies key, as the loop variable changes, and holds this, so the handlers must
    // not be called once the fixture is gone.
    for (int key : {Script::GlobalEventType::EQUIP_PEN_SKIN, Script::GlobalEventType::EQUIP_PEN_ACC,
                    Script::GlobalEventType::EQUIP_THEME_FRAME})
        Script::GlobalEvent::Regist(key, Script::GlobalEventHandler([this, key](Script::IGlobalEventData*) {
                                        busCalls.push_back(key);
                                    }));
}

void ProgressTest::Remote(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<std::string> json;
    // Keys and values are pasted in without escaping, so they must not contain quotes or
    // backslashes.
    for (const auto& [k, v] : rows) json.push_back(R"({"key":")" + k + R"(","value":")" + v + R"("})");
    Table<Orbisk::Statics::RemoteConfig>(R"({"key":"key","value":"value"})", json);
}

std::string ProgressTest::GroupPath(const std::string& name) const {
    return engine::Files::Join(dataDir, Orbisk::Core::ExtensionMethod::EncodeToBase64(name));
}

std::string ProgressTest::GroupBytesHex(const std::string& name) const {
    auto text = engine::Files::ReadAll(GroupPath(name));
    if (!text) return "";
    return Hex(Script::Cache::BinaryJson::DecodeBase64(*text));
}

void ProgressTest::WriteGroupFile(const std::string& name, const std::string& text) const {
    std::ofstream(GroupPath(name), std::ios::binary) << text;
}

void ProgressTest::BlockGroupFile(const std::string& name) const {
    // The old file has to go first, because a directory cannot be created where a file of that
    // name exists.
    std::filesystem::remove(GroupPath(name));
    std::filesystem::create_directory(GroupPath(name));
}

std::vector<std::string> ProgressTest::FilesInFolder() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
        out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so sorting keeps comparisons stable.
    std::sort(out.begin(), out.end());
    return out;
}

void ProgressTest::SetNow(int year, int month, int day, int hour) {
    engine::DateTime t = engine::DateTime::FromCivil(year, month, day, hour);
    // Captures t by value, because the clock source is called after this function has returned.
    engine::DateTime::SetNowSource([t] { return t; });
}

}  // namespace progress_testing
