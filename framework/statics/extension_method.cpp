/*
 * Turns a locale key into display text in the current language. The one-argument Locale finds the
 * row in DataBase, picks a column by language number and converts written line breaks; the other
 * overload fills numbered placeholders in that result. The language comes from a replaceable
 * source function, so the Locale table must be parsed before lookups can succeed.
 */
#include "framework/statics/extension_method.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"

namespace Orbisk::Statics {

namespace {
constexpr int kEnglish = 10;

std::function<int()>& LanguageSource() {
    static std::function<int()> source;
    return source;
}

// Numbers without a case fall back to the en column. The returned reference points into the row.
const std::string& Column(const ::Orbisk::Statics::Locale& row, int language) {
    switch (language) {
        case 1:
            return row.ar;
        case 10:
            return row.en;
        case 14:
            return row.fr;
        case 15:
            return row.de;
        case 20:
            return row.id_;
        case 21:
            return row.it;
        case 22:
            return row.ja;
        case 23:
            return row.ko;
        case 28:
            return row.po;
        case 30:
            return row.ru;
        case 34:
            return row.es;
        case 36:
            return row.th;
        case 37:
            return row.tu;
        case 40:
            return row.zh_simp;
        case 41:
            return row.zh_trad;
        default:
            return row.en;
    }
}

// Replaces a backslash followed by the letter n, two characters in the table text, with one
// newline. A backslash before anything else, or at the very end, is copied unchanged.
std::string ReplaceLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

void ExtensionMethod::SetLanguageSource(std::function<int()> source) {
    LanguageSource() = std::move(source);
}

// The source is asked on each lookup, so a language change shows in the next text fetched.
int ExtensionMethod::CurrentLanguage() {
    return LanguageSource() ? LanguageSource()() : kEnglish;
}

std::string ExtensionMethod::Locale(const std::string& o) {
    if (o.empty()) return "";
    const auto* row = DataBase::Get<::Orbisk::Statics::Locale>(o);
    if (!row) {
        engine::Log::Info("<color=#FF0000>Not Found : " + o + "</color>");
        // An unknown key is returned as its own text, and the overload with parameters still fills
        // placeholders in it.
        return o;
    }
    return ReplaceLineBreaks(Column(*row, CurrentLanguage()));
}

// Only the looked-up text is scanned, so braces inside a parameter are inserted as they are.
std::string ExtensionMethod::Locale(const std::string& o, const std::vector<std::string>& parameters) {
    const std::string text = Locale(o);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are handled before placeholders, so "{{0}}" becomes the literal "{0}" and
        // takes no parameter.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = text.find('}', i);
            if (close != std::string::npos) {
                // "{index}" or "{index,alignment:format}": only the index is honoured.
                size_t j = i + 1;
                size_t index = 0;
                bool digits = false;
                while (j < close && text[j] >= '0' && text[j] <= '9') {
                    index = index * 10 + static_cast<size_t>(text[j] - '0');
                    digits = true;
                    ++j;
                }
                // With two parameters, "{1,5}" reads index 1, stops at the comma and inserts the
                // second one. "{2}" is out of range and "{x}" has no digits, so both are copied as
                // written.
                if (digits && (j == close || text[j] == ',' || text[j] == ':') && index < parameters.size()) {
                    out += parameters[index];
                    // Lands on the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Statics::ExtensionMethod", [] { LanguageSource() = nullptr; }};
}  // namespace

}  // namespace Orbisk::Statics
