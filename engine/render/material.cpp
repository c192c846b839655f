/*
 * Stores property values in a small unsorted list keyed by integer ids, next to a shader pointer
 * that falls back to the default shader. Names become ids through one table shared by the whole
 * program, so an id works for every material. Setters go through Slot, which creates or retypes an
 * entry; getters go through Find and return a neutral value if the entry is missing or mixes up
 * texture and number.
 */
#include "engine/render/material.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
std::unordered_map<std::string, int>& Ids() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}
}  // namespace

Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::Default()) {}

Material::Material(const std::string& shaderName) {
    shader_ = Shader::Find(shaderName);
    if (!shader_) shader_ = Shader::Default();
}

void Material::SetShader(const Shader* shader) {
    shader_ = shader ? shader : Shader::Default();
}

int Material::PropertyToID(const std::string& name) {
    auto& ids = Ids();
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Ids start at 1, which leaves 0 free to mean "no id yet", as the tests of mainColorId do.
    int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(name, id);
    return id;
}

int Material::MainTexId() {
    static int id = PropertyToID("_MainTex");
    return id;
}

Color Material::color() const {
    int id = shader_->mainColorId ? shader_->mainColorId : PropertyToID(shader_->mainColorName);
    return HasProperty(id) ? GetColor(id) : Color::white();
}

void Material::SetColor(Color c) {
    SetColor(shader_->mainColorId ? shader_->mainColorId : PropertyToID(shader_->mainColorName), c);
}

bool Material::HasProperty(const std::string& name) const {
    return HasProperty(PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : props_)
        if (p.id == id) return &p;
    return nullptr;
}

// Only the kind is set here; the caller fills in the value. The reference points into props_, so
// adding another property may invalidate it.
Material::Property& Material::Slot(int id, Property::Kind kind) {
    for (Property& p : props_)
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    props_.push_back({});
    props_.back().id = id;
    props_.back().kind = kind;
    return props_.back();
}

// Colours, floats and vectors share the same four components and can be read as one another: a
// float of 0.5 reads back as the colour (0.5, 0, 0, 0).
Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    if (!p || p->kind == Property::Kind::Texture) return Color::clear();
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}
void Material::SetColor(int id, Color c) {
    Slot(id, Property::Kind::Color).value = {c.r, c.g, c.b, c.a};
}

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p && p->kind != Property::Kind::Texture ? p->value.x : 0.0f;
}
void Material::SetFloat(int id, float v) {
    Slot(id, Property::Kind::Float).value = {v, 0, 0, 0};
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p && p->kind != Property::Kind::Texture ? p->value : Vector4{};
}
void Material::SetVector(int id, Vector4 v) {
    Slot(id, Property::Kind::Vector).value = v;
}

Texture* Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p && p->kind == Property::Kind::Texture ? p->texture.get() : nullptr;
}
void Material::SetTexture(int id, Texture* t) {
    Property& p = Slot(id, Property::Kind::Texture);
    p.texture = t;
    // Gives up any share held by an earlier shared_ptr call, so the slot no longer keeps a texture
    // alive.
    p.owned.reset();
}
void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    Property& p = Slot(id, Property::Kind::Texture);
    // The raw pointer must be taken before the move below empties t.
    p.texture = t.get();
    p.owned = std::move(t);
}

}  // namespace engine
