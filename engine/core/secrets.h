#pragma once
// Secret settings (SDK keys, tokens): never committed, never logged. A secret `name` is read from
// the environment variable DRAWGAME_<NAME> (upper case), else from the untracked file
// "secrets.json" in the private folder ({"name": "value"}); "" when neither has it.
#include <string>

namespace engine {

class Secrets {
  public:
    static std::string Get(const std::string& name);
    // Overrides for tests; an empty value removes the override.
    static void Set(const std::string& name, const std::string& value);
    static void Reset();
};

}  // namespace engine
