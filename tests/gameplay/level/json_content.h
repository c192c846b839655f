#pragma once
// For one test, the private folder as the content root: JSON resources written under
// "resources/T/" load by their paths; the old root comes back when it goes.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"

namespace level_testing {

class JsonContent {
  public:
    explicit JsonContent(const std::string& dataDir) : dir_(dataDir) {
        engine::Resources::SetContentRoot(dir_);
        std::filesystem::create_directories(dir_ + "/resources/T");
    }
    ~JsonContent() { engine::Resources::SetContentRoot(old_); }
    JsonContent(const JsonContent&) = delete;
    JsonContent& operator=(const JsonContent&) = delete;

    // Writes resources/PATH.json.
    void Write(const std::string& path, const std::string& text) const {
        std::ofstream(dir_ + "/resources/" + path + ".json") << text;
    }

  private:
    std::string old_ = engine::Resources::ContentRoot();
    std::string dir_;
};

}  // namespace level_testing
