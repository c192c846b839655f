/*
 * Reads a versions object that maps table names to version numbers, then hands the text of the
 * listed tables to the parser held by the singleton. The singleton and the last versions object
 * sit in one shared state, which both loading paths write to and `Reset` clears. `Init` has to
 * come before a load, since the tables have nowhere to go without a parser. The server routine
 * prefers the shipped copy of a table and downloads it only when that copy is absent.
 */
#include "framework/statics/helper.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "foundation/util/field_table.h"
#include "framework/statics/build_setting.h"

namespace Orbisk::Statics {

namespace {
struct State {
    std::unique_ptr<Helper> instance;
    std::optional<nlohmann::ordered_json> versionSet;
};
State& S() {
    static State s;
    return s;
}

// The name carries no file extension: "Skin" at version 3 gives "text/statics/Skin_3".
std::string TablePath(const std::string& name, int version) {
    return std::string("text") + Helper::SEP + "statics" + Helper::SEP + name + "_" + std::to_string(version);
}

// Sends a GET; the answer lands in the returned slot on the main thread.
std::shared_ptr<std::optional<engine::HttpResponse>> Fetch(const std::string& url, double timeoutSeconds) {
    // The callback holds its own share of the slot, so an answer that arrives after the caller
    // stopped waiting still has somewhere to land. An empty optional means no answer yet.
    auto slot = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    engine::Http::SendAsync(request, [slot](const engine::HttpResponse& r) { *slot = r; });
    return slot;
}

// Takes a JSON integer directly and passes text through `AsInt`; null, a boolean, a fraction or an
// object counts as version 0.
int VersionOf(const nlohmann::ordered_json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) return v.get<int>();
    if (v.is_string()) return Util::FieldText::AsInt(v.get<std::string>());
    return 0;
}
}  // namespace

// Replacing the instance drops the old helper's share of its parser but leaves a versions object
// that was already loaded.
void Helper::Init(std::shared_ptr<IParser> parser) {
    S().instance.reset(new Helper(std::move(parser)));
}

// Null before `Init` and after `Reset`.
Helper* Helper::Instance() {
    return S().instance.get();
}

void Helper::Load(const LoadingListener& callback) {
    bool ok = LoadFromResources();
    if (callback) callback(ok);
}

bool Helper::LoadFromResources() {
    auto versions =
        engine::Resources::Load<engine::TextAsset>(std::string("text") + SEP + "statics" + SEP + VERSION);
    if (!versions) return false;
    nlohmann::ordered_json set;
    try {
        set = nlohmann::ordered_json::parse(versions->text);
    } catch (const std::exception&) {
        // Malformed text becomes JSON null, so it fails the object test below and shares one error
        // path with valid JSON of another kind.
        set = nullptr;
    }
    if (!set.is_object()) {
        engine::Log::Error("[Orbisk.Statics.Helper.Load] text/statics/versions is not a JSON object.");
        return false;
    }
    // Stored before the parser check, so the versions can be read even when this call then returns
    // false for want of a parser.
    S().versionSet = set;
    IParser* parser = S().instance ? S().instance->_parser.get() : nullptr;
    if (!parser) {
        engine::Log::Error("[Orbisk.Statics.Helper.Load] No parser. Call Helper.Init first.");
        return false;
    }
    for (const auto& [name, value] : set.items()) {
        auto table = engine::Resources::Load<engine::TextAsset>(TablePath(name, VersionOf(value)));
        if (table) parser->ParseStatic(name, table->text);
    }
    return true;
}

std::string Helper::URL() {
    return BuildTools::BuildSetting::STATICS_URL() + SEP + BuildTools::BuildSetting::CODE();
}

engine::Routine Helper::Co_LoadFromServer(LoadingListener callback) {
    const std::string base = URL();
    auto versions = Fetch(base + "/versions.json", 15);
    double budget = 15;
    while (!versions->has_value() && budget > 0) {
        co_yield nullptr;
        budget -= engine::Time::deltaTime();
    }
    nlohmann::ordered_json set = nullptr;
    // With exceptions turned off a malformed body gives a discarded value instead of throwing.
    // That is not an object, so it takes the same fallback as a timeout or a failed answer.
    if (versions->has_value() && (*versions)->ok())
        set = nlohmann::ordered_json::parse((*versions)->body, nullptr, false);
    if (!set.is_object()) {
        bool ok = LoadFromResources();
        if (callback) callback(ok);
        co_return;
    }
    S().versionSet = set;
    const std::string path = engine::PrivateFolder::File("versions.txt");
    engine::Log::Info("path " + path);
    engine::Files::WriteAtomic(path, (*versions)->body);

    for (const auto& [name, value] : set.items()) {
        const int version = VersionOf(value);
        IParser* parser = S().instance ? S().instance->_parser.get() : nullptr;
        // The version is part of the resource name, so a table shipped only at another version
        // counts as absent and is downloaded.
        if (auto table = engine::Resources::Load<engine::TextAsset>(TablePath(name, version))) {
            if (parser) parser->ParseStatic(name, table->text);
            continue;
        }
        auto answer = Fetch(base + SEP + name + SEP + DATA + POST_FIX, 60);
        while (!answer->has_value()) co_yield nullptr;
        // Looked up again because `Init` or `Reset` may have destroyed the earlier parser while
        // the routine was suspended.
        parser = S().instance ? S().instance->_parser.get() : nullptr;
        if (parser) parser->ParseStatic(name, (*answer)->body);
        SaveToLocal(name, version, (*answer)->body);
    }
    if (callback) callback(true);
}

const std::optional<nlohmann::ordered_json>& Helper::staticVersionSet() {
    return S().versionSet;
}

std::string Helper::staticVersions() {
    return S().versionSet ? S().versionSet->dump() : std::string();
}

void Helper::SaveToLocal(const std::string&, int, const std::string&) {}

void Helper::Reset() {
    S().instance.reset();
    S().versionSet.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Statics::Helper", &Helper::Reset};
}  // namespace

}  // namespace Orbisk::Statics
