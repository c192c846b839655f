#include "gameplay/drawing/multi_tone_pen.h"

namespace Script {

void MultiTonePen::Initialize() {
    DefaultPen::Initialize();
    std::vector<std::shared_ptr<engine::Material>> copies;
    copies.reserve(additionalBrushMat.size());
    for (size_t i = 0; i < additionalBrushMat.size(); ++i) {
        const auto& source = additionalBrushMat[i];
        if (!source) {
            copies.push_back(nullptr);
            continue;
        }
        auto copy = std::make_shared<engine::Material>(*source);
        // A material without a colour of its own keeps the one it has.
        if (i < additionalMatMainColor.size()) copy->SetColor(additionalMatMainColor[i]);
        copies.push_back(std::move(copy));
    }
    additionalBrushMat = std::move(copies);
}

}  // namespace Script
