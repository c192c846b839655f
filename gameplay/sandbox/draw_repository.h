#pragma once
// `DrawRepository`: saves the canvas picture as an RGB PNG, "canvas.png", in the parent folder
// of the data folder.
#include <string>

#include "gameplay/sandbox/i_draw_repository.h"

namespace SimpleDrawCanvas::Infrastructure {

class DrawRepository : public Domain::IDrawRepository {
  public:
    // Empty: the application's persistent data folder.
    explicit DrawRepository(std::string dataFolder = "");

    // Replaces any earlier file; a failure is logged as an error and not retried.
    bool Save(engine::RenderTexture* texture) override;
    // dataFolder + "/../canvas.png"
    std::string FilePath() const;

  private:
    std::string dataFolder_;
};

}  // namespace SimpleDrawCanvas::Infrastructure
