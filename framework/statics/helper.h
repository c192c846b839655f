#pragma once
// `Helper`: loads the static tables from the text resources "text/statics/versions" (table name
// -> version) and "text/statics/<name>_<version>", handing each table to its parser.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "framework/statics/i_parser.h"

namespace Orbisk::Statics {

class Helper {
  public:
    using LoadingListener = std::function<void(bool isSuccess)>;

    static constexpr const char* POST_FIX = ".json";
    static constexpr const char* VERSION = "versions";
    static constexpr const char* DATA = "data";
    static constexpr const char* SEP = "/";

    // Makes a new singleton holding `parser`.
    static void Init(std::shared_ptr<IParser> parser);
    static Helper* Instance();

    // Loads every listed table, then calls `callback` (when given) with the result: false when
    // the versions resource is missing or not a JSON object (or no parser was set), true otherwise,
    // also when tables were missing. Runs to its end before returning.
    static void Load(const LoadingListener& callback);

    // The versions object once loaded, and the same as JSON text ("" before).
    static const std::optional<nlohmann::ordered_json>& staticVersionSet();
    static std::string staticVersions();

    /* SERVER LOADER (nothing starts it) */
    // The build settings' statics address + "/" + the project code.
    static std::string URL();
    // A frame routine: fetches URL + "/versions.json" (15 s of game time at most; no answer or no
    // JSON object falls back to the resource load), keeps it in "versions.txt" of the private
    // folder, then parses each listed table from the resources or, when a table is not shipped,
    // from URL + "/<name>/data.json". Calls `callback` at the end.
    static engine::Routine Co_LoadFromServer(LoadingListener callback);
    // Does nothing.
    static void SaveToLocal(const std::string& fileName, int version, const std::string& loadedString);

    // Drops the singleton and the versions object (tests).
    static void Reset();

    const std::shared_ptr<IParser>& parser() const { return _parser; }

  private:
    explicit Helper(std::shared_ptr<IParser> parser) : _parser(std::move(parser)) {}
    static bool LoadFromResources();

    std::shared_ptr<IParser> _parser;
};

}  // namespace Orbisk::Statics
