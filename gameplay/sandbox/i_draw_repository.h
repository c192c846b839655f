#pragma once
// `IDrawRepository`: where the canvas picture is saved.
namespace engine {
class RenderTexture;
}

namespace SimpleDrawCanvas::Domain {

class IDrawRepository {
  public:
    virtual ~IDrawRepository() = default;
    // True when the picture was stored.
    virtual bool Save(engine::RenderTexture* texture) = 0;
};

}  // namespace SimpleDrawCanvas::Domain
