#pragma once
// `Common::Res::ManagedTex2D`: a managed texture read from an image file at its path; made and
// registered through its `Builder`. Main thread only.
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "foundation/util/managed_resource.h"

namespace Common::Res {

class ManagedTex2D : public ManagedResource {
  public:
    static constexpr int FormatRGB24 = 3;
    static constexpr int FormatARGB32 = 5;

    class Builder {
      public:
        Builder& SetPath(std::string p) {
            path = std::move(p);
            return *this;
        }
        Builder& SetWidth(int w) {
            width = w;
            return *this;
        }
        Builder& SetHeight(int h) {
            height = h;
            return *this;
        }
        Builder& SetFormat(int f) {
            format = f;
            return *this;
        }
        // Registered when the path is free; the managed one when it already holds a texture.
        std::shared_ptr<ManagedTex2D> Build() const;

      private:
        std::string path;
        int width = 0;
        int height = 0;
        int format = FormatARGB32;
    };

    int width() const { return width_; }
    int height() const { return height_; }
    int format() const { return format_; }
    std::shared_ptr<engine::Texture> texture() const { return tex2D; }
    std::shared_ptr<engine::Texture> LoadTexture() {
        return std::static_pointer_cast<engine::Texture>(Load());
    }

  protected:
    std::shared_ptr<void> OnLoad() override;
    void OnDestroyResource() override;

  private:
    ManagedTex2D(std::string path, int width, int height, int format);
    int width_ = 0;
    int height_ = 0;
    int format_ = FormatARGB32;
    std::shared_ptr<engine::Texture> tex2D;
};

}  // namespace Common::Res
