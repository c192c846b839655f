/*
 * Turns C++ type identities into dotted names. A registered name wins; otherwise the mangled name
 * is demangled and rewritten. One mutex guards the table, and names are returned as copies, so
 * callers hold no reference into it.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
std::mutex gMutex;
std::unordered_map<std::type_index, std::string>& Names() {
    // Allocated once and never freed, so the table stays usable while other static objects are
    // being destroyed.
    static auto* m = new std::unordered_map<std::type_index, std::string>();
    return *m;
}
}  // namespace

static std::string DottedFromMangled(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled text is used as it is. The demangler allocates `raw` with
    // malloc, hence the free.
    std::string name = status == 0 && raw ? raw : mangled;
    std::free(raw);
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Depth rises before the test and falls after it, so both brackets are dropped along with
        // what they enclose: "a::B<c::D>" becomes "a.B".
        if (c == '<') ++depth;
        if (depth == 0) {
            if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
                out += '.';
                ++i;
                continue;
            }
            out += c;
        }
        if (c == '>') --depth;
    }
    return out;
}

std::string DottedTypeName(const std::type_info& type) {
    return DottedFromMangled(type.name());
}

void RegisterTypeName(std::type_index type, std::string dottedName) {
    std::lock_guard<std::mutex> lock(gMutex);
    Names()[type] = std::move(dottedName);
}

std::string TypeNameOf(std::type_index type) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        auto it = Names().find(type);
        if (it != Names().end()) return it->second;
    }
    return DottedFromMangled(type.name());
}

std::string ShortTypeName(std::type_index type) {
    std::string full = TypeNameOf(type);
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace engine
