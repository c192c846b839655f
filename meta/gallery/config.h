#pragma once
// `Script::Config`: where a level's capture image lives: one PNG per stored clear in the private
// folder, named by the Base64 of the UTF-16LE bytes of the level key's decimal digits. The
// director writes it, the gallery reads it.
#include <string>

#include "engine/core/files.h"
#include "framework/profile/extension_method.h"

namespace Script {

class Config {
  public:
    static constexpr int CAPTURE_WIDTH = 407;
    static constexpr int CAPTURE_HEIGHT = 512;

    static std::string GetLevelCaptureName(int levelKey) {
        return Orbisk::Core::ExtensionMethod::EncodeToBase64(std::to_string(levelKey));
    }
    static std::string GetLevelCapturePath(int levelKey) {
        return engine::PrivateFolder::File(GetLevelCaptureName(levelKey));
    }
};

}  // namespace Script
