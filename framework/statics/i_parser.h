#pragma once
// `IParser`: what the table loader hands each loaded table to, and the lookup of parsers by their
// dotted type name (the application object asks for "Orbisk.Statics.Parser").
#include <functional>
#include <memory>
#include <string>

namespace Orbisk::Statics {

class IParser {
  public:
    virtual ~IParser() = default;
    // `key` is the table name ("Skin"), `jsonString` the table's text.
    virtual void ParseStatic(const std::string& key, const std::string& jsonString) = 0;

    using Factory = std::function<std::shared_ptr<IParser>()>;
    // "Orbisk.Statics.Parser" is registered from the start; registering a name again replaces it.
    static void Register(const std::string& typeName, Factory factory);
    static void Unregister(const std::string& typeName);
    // A new parser of that type; nullptr when no such type is registered.
    static std::shared_ptr<IParser> Create(const std::string& typeName);
};

}  // namespace Orbisk::Statics
