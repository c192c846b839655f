#pragma once
// `Material`: a shader plus named properties (colours, textures, floats, vectors). Copies are
// independent. The main colour is the shader's colour property ("_Color" unless it says
// otherwise) and the main texture is "_MainTex".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"

namespace engine {

class Texture;

class Material : public Tracked {
  public:
    // nullptr shader: the default shader.
    explicit Material(const Shader* shader = nullptr);
    // Unknown names fall back to the default shader (with an error line).
    explicit Material(const std::string& shaderName);
    Material(const Material& o) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const Shader* shader() const { return shader_; }
    void SetShader(const Shader* shader);
    // The shader's blend unless set here.
    BlendMode blendMode() const { return hasBlend_ ? blend_ : shader_->blend; }
    void SetBlendMode(BlendMode mode) { blend_ = mode, hasBlend_ = true; }

    /* MAIN PROPERTIES */
    Color color() const;  // white when unset
    void SetColor(Color c);
    Texture* mainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(Texture* t) { SetTexture(MainTexId(), t); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

    /* NAMED PROPERTIES (by name or by id from PropertyToID) */
    static int PropertyToID(const std::string& name);
    static int MainTexId();
    bool HasProperty(const std::string& name) const;
    bool HasProperty(int id) const;

    Color GetColor(const std::string& name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;  // transparent black when unset
    void SetColor(const std::string& name, Color c) { SetColor(PropertyToID(name), c); }
    void SetColor(int id, Color c);
    float GetFloat(const std::string& name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;  // 0 when unset
    void SetFloat(const std::string& name, float v) { SetFloat(PropertyToID(name), v); }
    void SetFloat(int id, float v);
    Vector4 GetVector(const std::string& name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;  // zero when unset
    void SetVector(const std::string& name, Vector4 v) { SetVector(PropertyToID(name), v); }
    void SetVector(int id, Vector4 v);
    // A texture property refers to the texture (empty once it is destroyed); the shared_ptr
    // overloads also keep it alive.
    Texture* GetTexture(const std::string& name) const { return GetTexture(PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    void SetTexture(const std::string& name, Texture* t) { SetTexture(PropertyToID(name), t); }
    void SetTexture(int id, Texture* t);
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
        SetTexture(PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t);

  private:
    struct Property {
        enum class Kind { Color, Float, Vector, Texture } kind = Kind::Float;
        int id = 0;
        Vector4 value;
        Ref<Texture> texture;
        std::shared_ptr<Texture> owned;
    };
    const Property* Find(int id) const;
    Property& Slot(int id, Property::Kind kind);

    const Shader* shader_ = nullptr;
    BlendMode blend_ = BlendMode::StraightOver;
    bool hasBlend_ = false;
    std::vector<Property> props_;
};

}  // namespace engine
