#pragma once
// `kit::SlicedSheet`: pictures saved with their nine-slice borders, and the sprites.json that
// lists those borders ({"border": {name: [left, top, right, bottom]}}) for the game to slice by.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "kit/canvas.h"
#include "kit/generator_run.h"

namespace kit {

class SlicedSheet {
  public:
    explicit SlicedSheet(GeneratorRun& run) : run_(run) {}

    // Saves `rel` + ".png" below the root; a `border` above 0 is listed under the file's name.
    void Save(const Canvas& c, const std::string& rel, int border = 0);
    // Writes the borders listed so far as JSON at `rel` below the root.
    bool Write(const std::filesystem::path& rel) const;

  private:
    GeneratorRun& run_;
    nlohmann::json borders_ = nlohmann::json::object();
};

}  // namespace kit
