#pragma once
// Looks at the frame last rendered: how many colours it shows, and a PNG of it written where an
// environment variable asks (to judge the screens by eye).
#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/files.h"
#include "engine/core/screen.h"
#include "engine/render/png.h"

namespace testing_support {

// Distinct colours of every seventh pixel of the frame, in steps of 16 per channel.
inline size_t FrameColours() {
    const auto& fb = engine::Screen::frameBuffer();
    std::set<int> seen;
    for (size_t i = 0; i + 3 < fb.size(); i += 4 * 7)
        seen.insert((fb[i] >> 4) << 8 | (fb[i + 1] >> 4) << 4 | (fb[i + 2] >> 4));
    return seen.size();
}

// Writes the frame as DIR/NAME.png when the variable `folderVariable` names a folder DIR.
inline void SaveFrameShot(const char* folderVariable, const std::string& name) {
    const char* dir = std::getenv(folderVariable);
    if (!dir || !*dir) return;
    const std::string png = engine::EncodePng(engine::Screen::frameBuffer().data(), engine::Screen::width(),
                                              engine::Screen::height(), 4);
    engine::Files::WriteAtomic(std::string(dir) + "/" + name + ".png", png);
}

}  // namespace testing_support
