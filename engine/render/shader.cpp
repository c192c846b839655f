/*
 * Holds the shaders by name in one registry, which fills itself with the built-in ones when first
 * used. Register adds to it or overwrites an entry in place, and Find and Default hand out
 * pointers into it. Each shader is a separate heap object, so these pointers survive later
 * insertions.
 */
#include "engine/render/shader.h"

#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    Registry() {
        Add("Engine/Default", BlendMode::StraightOver, Shader::Builtin::Tint);
        Add("Engine/Premultiplied", BlendMode::PremultipliedOver, Shader::Builtin::Tint);
        Add("Engine/Additive", BlendMode::Additive, Shader::Builtin::Tint);
        Add("Engine/Multiply", BlendMode::Multiply, Shader::Builtin::Tint);
        Add("Engine/Opaque", BlendMode::Replace, Shader::Builtin::Tint);
        Add("Engine/Masked", BlendMode::StraightOver, Shader::Builtin::Masked);
        Add("Engine/Unlit", BlendMode::StraightOver, Shader::Builtin::Tint, "_BaseColor");
    }
    void Add(const std::string& name, BlendMode blend, Shader::Builtin builtin,
             const std::string& color = "_Color") {
        auto s = std::make_unique<Shader>();
        s->name = name;
        s->blend = blend;
        s->builtin = builtin;
        s->mainColorName = color;
        // The id is looked up once here and stored beside the name; the two must change together.
        s->mainColorId = Material::PropertyToID(color);
        shaders[name] = std::move(s);
    }
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

const Shader* Shader::Register(const std::string& name, BlendMode blend, FragmentFn fragment,
                               const std::string& mainColorName) {
    // Indexing makes an empty slot for a new name. An existing Shader object is reused, so
    // pointers handed out earlier see the new settings.
    auto& slot = R().shaders[name];
    if (!slot) slot = std::make_unique<Shader>();
    slot->name = name;
    slot->blend = blend;
    slot->fragment = fragment;
    // Without a fragment function the shader falls back to the built-in tint path.
    slot->builtin = fragment ? Builtin::None : Builtin::Tint;
    slot->mainColorName = mainColorName;
    slot->mainColorId = Material::PropertyToID(mainColorName);
    return slot.get();
}

const Shader* Shader::Find(const std::string& name) {
    auto it = R().shaders.find(name);
    if (it == R().shaders.end()) {
        Log::Error("Shader not found: " + name);
        return nullptr;
    }
    return it->second.get();
}

const Shader* Shader::Default() {
    // The pointer can be cached because entries are never removed, and registering this name again
    // changes the same object.
    static const Shader* s = R().shaders.at("Engine/Default").get();
    return s;
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted, not in registration order.
    for (auto& [n, s] : R().shaders) out.push_back(n);
    return out;
}

Color Shader::SampleTexture(const Texture* texture, Vector2 uv) {
    // White leaves a colour unchanged when multiplied, so a missing texture shows the plain tint.
    if (!texture || texture->width() == 0) return Color::white();
    return texture->Sample(uv.x, uv.y);
}

}  // namespace engine
