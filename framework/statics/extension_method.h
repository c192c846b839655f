#pragma once
// `ExtensionMethod`: the text of a key in the current language, from the `Locale` table.
#include <functional>
#include <string>
#include <vector>

namespace Orbisk::Statics {

class ExtensionMethod {
  public:
    // The key's text in the current language with every backslash-n turned into a line break;
    // "" for an empty key; the key itself (and an info line) when the table has no such row.
    // A language without its own column reads the English column.
    static std::string Locale(const std::string& o);
    // `Locale(o)` with {0}, {1} ... replaced by `parameters` ("{{" and "}}" stand for braces).
    static std::string Locale(const std::string& o, const std::vector<std::string>& parameters);

    // Where the current language (a system-language number: English 10, Korean 23 ...) comes
    // from; the application object installs its own. Without one, English.
    static void SetLanguageSource(std::function<int()> source);
    static int CurrentLanguage();
};

}  // namespace Orbisk::Statics
