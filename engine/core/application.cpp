/*
 * Keeps one process-wide record of application facts behind static functions: setters overwrite
 * its fields and getters return copies. The system language comes from the environment only while
 * none has been set. OpenURL checks the address first, then hands it to the replaceable opener or,
 * without one, to a child process. The registered reset puts the whole record back to its
 * defaults.
 */
#include "engine/core/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {
struct AppInfo {
    std::string identifier = "com.orbisk.drawgame";
    std::string version = "1.0.0";
    std::string productName = "Draw Game";
    std::string company = "Orbisk";
    std::string language;
    NetworkReachability reach = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::function<void(const std::string&)> opener;
};
// Built on first use, so static initializers in other source files can call in at any time.
AppInfo& I() {
    static AppInfo i;
    return i;
}

// The first variable that is set and not empty decides alone: with LC_ALL=C and LANG=ko_KR the
// result is English. Unlisted codes give English too.
std::string LanguageFromLocale() {
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string loc;
    for (const char* v : vars)
        if (const char* s = std::getenv(v); s && *s) {
            loc = s;
            break;
        }
    std::string code = loc.substr(0, 2);
    if (code == "ko") return "Korean";
    if (code == "ja") return "Japanese";
    // These prefixes must be tested before the plain "zh" below, which would claim them as
    // simplified. A suffix such as ".UTF-8" does not matter.
    if (loc.rfind("zh_TW", 0) == 0 || loc.rfind("zh_HK", 0) == 0) return "ChineseTraditional";
    if (code == "zh") return "ChineseSimplified";
    if (code == "de") return "German";
    if (code == "fr") return "French";
    if (code == "es") return "Spanish";
    if (code == "pt") return "Portuguese";
    if (code == "ru") return "Russian";
    if (code == "it") return "Italian";
    if (code == "th") return "Thai";
    if (code == "ar") return "Arabic";
    if (code == "id") return "Indonesian";
    if (code == "vi") return "Vietnamese";
    if (code == "tr") return "Turkish";
    return "English";
}

void DesktopOpen(const std::string& url) {
    pid_t pid = fork();
    if (pid == 0) {
        // The address is passed as one argument with no shell between, so characters like & or ;
        // keep no special meaning.
        execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit ends the child without running the exit handlers or
        // flushing the stdio buffers it inherited from the parent.
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, WNOHANG);
    }
}
}  // namespace

std::string Application::identifier() {
    return I().identifier;
}
std::string Application::version() {
    return I().version;
}
std::string Application::productName() {
    return I().productName;
}
std::string Application::companyName() {
    return I().company;
}
std::string Application::platform() {
    return "Linux";
}
std::string Application::systemLanguage() {
    return I().language.empty() ? LanguageFromLocale() : I().language;
}
std::string Application::persistentDataPath() {
    return PrivateFolder::Path();
}
NetworkReachability Application::internetReachability() {
    return I().reach;
}

void Application::SetInfo(std::string identifier, std::string version, std::string productName,
                          std::string company) {
    I().identifier = std::move(identifier);
    I().version = std::move(version);
    I().productName = std::move(productName);
    I().company = std::move(company);
}
void Application::SetSystemLanguage(std::string language) {
    I().language = std::move(language);
}
void Application::SetReachability(NetworkReachability r) {
    I().reach = r;
}

void Application::Quit() {
    World::Quit();
}

bool Application::OpenURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Error("Application.OpenURL: refused '" + url + "'");
        return false;
    }
    // The cast keeps UTF-8 bytes of 0x80 and above from comparing as negative and being taken for
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == ' ') {
            Log::Error("Application.OpenURL: refused an address with blanks or control characters");
            return false;
        }
    if (I().opener)
        I().opener(url);
    else
        DesktopOpen(url);
    // True means the request was handed over, not that a page opened.
    return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    I().opener = std::move(opener);
}

namespace {
// Replaces the opener along with the facts, so one installed by a test does not outlive a reset.
const RegisteredReset kReset{"engine::Application", [] { I() = AppInfo{}; }};
}  // namespace

}  // namespace engine
