#pragma once
// `Legacy::Readme`: the older template's editor note (a title, an icon and sections of text with
// links). It has no part in the running game; it is read from JSON so the note stays readable.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace Legacy {

class Readme {
  public:
    struct Section {
        std::string heading, text, linkText, url;
    };

    std::shared_ptr<engine::Texture> icon;
    std::string title;
    std::vector<Section> sections;
    bool loadedLayout = false;

    // The fields of a JSON object ("title", "sections" of objects, "loadedLayout"); absent or
    // mistyped fields keep their defaults. The icon is not read.
    static Readme FromJson(const nlohmann::json& j);
};

}  // namespace Legacy
