/*
 * Saves pictures through the shared run and gathers their borders in memory, so Write lists just
 * the ones saved before it.
 */
#include "kit/sliced_sheet.h"

namespace kit {

void SlicedSheet::Save(const Canvas& c, const std::string& rel, int border) {
    run_.Save(c, rel + ".png");
    // The key drops the folders, so a second picture with the same file name replaces the first
    // one's border.
    if (border > 0)
        borders_[std::filesystem::path(rel).filename().string()] = {border, border, border, border};
}

bool SlicedSheet::Write(const std::filesystem::path& rel) const {
    return run_.SaveJson(nlohmann::json{{"border", borders_}}, rel);
}

}  // namespace kit
