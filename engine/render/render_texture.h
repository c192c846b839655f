#pragma once
// `RenderTexture`: a render target of any size (RGBA8 colour, optional float depth buffer).
// It is a Texture, so it can be drawn, sampled and shown like one. One target is active at a
// time; drawing with no active target goes to the screen.
#include "engine/render/texture.h"

namespace engine {

class RenderTexture : public Texture {
  public:
    // depthBits 0 means no depth buffer. Pixels are made on Create (or first use).
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;

    int depth() const { return depthBits_; }
    // Makes the pixels (transparent black) when they do not exist; true when created.
    bool Create();
    bool IsCreated() const { return created_; }
    // Frees the pixels; the next use creates them again, cleared.
    void Release();
    // Changes the size (releasing the contents).
    void SetSize(int width, int height);

    // Clears colour (and depth to 1 when asked and present).
    void Clear(Color color, bool clearDepth = true);
    // Depth becomes 1 everywhere. The buffer is made and cleared when it is next read, so
    // targets whose depth nobody reads pay nothing for it.
    void ClearDepth();
    // The width * height depth values (nullptr without a depth buffer).
    float* depthBuffer();

    /* ACTIVE TARGET */
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);  // nullptr: the screen

    /* COPIES AND READ-BACK */
    // Copies the overlapping top-left block of `src` into this target (sizes may differ).
    void CopyFrom(const Texture& src);
    // Reads the rectangle (pixels, top-left origin) of the active target (or the screen) into
    // `dest` at (destX, destY); RGB24 destinations get alpha 255. Clipped to both images.
    static void ReadPixels(Texture& dest, RectInt source, int destX, int destY);

  private:
    int depthBits_ = 0;
    bool created_ = false;
    bool depthStale_ = true;  // depth_ must be (made and) cleared before it is read
    std::vector<float> depth_;
};

}  // namespace engine
