#pragma once
// Facts about the running application (identifier, version, product name, platform) and the
// requests it can make of its host (quit, open a web address). The app front end fills them in.
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
  public:
    static std::string identifier();  // "com.example.drawgame"
    static std::string version();     // "1.0.0"
    static std::string productName();
    static std::string companyName();
    static std::string platform();  // "Linux"
    static bool isMobilePlatform() { return false; }
    static bool isEditor() { return false; }
    static std::string systemLanguage();  // "English", "Korean", ... from the environment's locale
    static std::string persistentDataPath();
    static NetworkReachability internetReachability();

    static void SetInfo(std::string identifier, std::string version, std::string productName,
                        std::string company);
    static void SetSystemLanguage(std::string language);
    static void SetReachability(NetworkReachability r);

    // Asks the host to end the program after this frame (World::Quit runs the quit callbacks).
    static void Quit();
    // Opens an http or https address through the desktop's opener; anything else is refused.
    // Tests replace the opener.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

}  // namespace engine
