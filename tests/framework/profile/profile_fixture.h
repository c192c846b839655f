#pragma once
// A headless world with a fresh private folder, no profile loaded and a fixed local clock.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/date_time.h"
#include "framework/profile/file_save_util.h"
#include "framework/profile/purchase_manager.h"
#include "framework/profile/user.h"
#include "support/headless_world.h"

class ProfileTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        now = engine::DateTime::FromCivil(2026, 12, 18, 15, 5, 9);
        engine::DateTime::SetNowSource([this] { return now; });
    }

    // Raw bytes of a file in the private folder, "" when missing.
    std::string ReadRaw(const std::string& storedName) const {
        std::ifstream in(dataDir + "/" + storedName, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteRaw(const std::string& storedName, const std::string& bytes) const {
        std::ofstream(dataDir + "/" + storedName, std::ios::binary) << bytes;
    }
    bool Has(const std::string& storedName) const {
        return std::filesystem::exists(dataDir + "/" + storedName);
    }
    // Names of the files in the private folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    engine::DateTime now;
};
