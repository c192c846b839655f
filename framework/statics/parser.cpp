/*
 * Keeps the registry that turns a type name into a new parser, and routes a table's text to the
 * row type that matches its name. Adding a table takes a row type and a branch in `ParseStatic`.
 */
#include "framework/statics/parser.h"

#include <map>

#include "engine/core/reset_registry.h"
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"

namespace Orbisk::Statics {

namespace {
std::map<std::string, IParser::Factory> Defaults() {
    return {{"Orbisk.Statics.Parser", [] { return std::make_shared<Parser>(); }}};
}
// A function-local static, so that static initialisers in other files can register before this
// file's own have run.
std::map<std::string, IParser::Factory>& Registry() {
    static std::map<std::string, IParser::Factory> r = Defaults();
    return r;
}
// A reset drops added factories and brings back the built-in one, even if it was replaced or
// unregistered.
const engine::RegisteredReset kReset{"Orbisk::Statics::IParser", [] { Registry() = Defaults(); }};
}  // namespace

void IParser::Register(const std::string& typeName, Factory factory) {
    Registry()[typeName] = std::move(factory);
}

void IParser::Unregister(const std::string& typeName) {
    Registry().erase(typeName);
}

std::shared_ptr<IParser> IParser::Create(const std::string& typeName) {
    auto it = Registry().find(typeName);
    // A name registered with an empty function counts as unknown, because calling it would throw.
    if (it == Registry().end() || !it->second) return nullptr;
    return it->second();
}

void Parser::ParseStatic(const std::string& key, const std::string& jsonString) {
    if (key.empty()) return;
    if (key == "Locale")
        DataBase::Parse<Locale>(jsonString);
    else if (key == "Pen")
        DataBase::Parse<Pen>(jsonString);
    else if (key == "RemoteConfig")
        DataBase::Parse<RemoteConfig>(jsonString);
    else if (key == "Skin")
        DataBase::Parse<Skin>(jsonString);
    else if (key == "Theme")
        DataBase::Parse<Theme>(jsonString);
}

}  // namespace Orbisk::Statics
