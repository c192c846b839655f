/*
 * Gives the gallery its sprites, touch areas, clips, trigger-driven animators and sparkles,
 * largely as thin layers over the game scene's pieces. A picture name goes through Sprite to the
 * shared loader and its cache, and the result, null or not, goes on to the image, so a missing
 * file still leaves a node in place. Clips are filled curve by curve, then handed to
 * TriggerMachine.
 */
#include "content/gallery_pieces.h"

#include <algorithm>

#include "engine/particles/particles_renderer.h"
#include "engine/render/material.h"

namespace content::gallery {

using engine::Object;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
    return game::LoadSprite("Gallery/" + name, name, 100, "Gallery/sprites", "[Gallery]");
}

// With anchors and pivot together, an x of 0 puts the rectangle's left edge on the parent's, and a
// wider rectangle grows to the right only.
void LeftMiddle(Object* o) {
    Rect(o)->SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(o)->SetPivot({0, 0.5f});
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       Vector2 size, Vector2 pos, bool raycast) {
    return game::SpritePicture(name, parent, Sprite(sprite), size, pos, raycast);
}

engine::Image* Catcher(Object* o) {
    auto* img = o->AddComponent<engine::Image>();
    img->SetColor(engine::Color(1, 1, 1, 0));
    img->raycastTarget = true;
    return img;
}

engine::UIGroup* Group(Object* o, float alpha) {
    auto* g = o->AddComponent<engine::UIGroup>();
    g->alpha = alpha;
    return g;
}

engine::Button* ButtonOn(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         Vector2 size, Vector2 pos) {
    return game::PressLook(Picture(name, parent, sprite, size, pos, true));
}

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name) {
    return std::make_shared<engine::AnimationClip>(name);
}

void Key(engine::AnimationClip& clip, const std::string& path, engine::AnimProperty property,
         engine::Curve curve) {
    clip.SetCurve(path, property, std::move(curve));
}

void KeyScale(engine::AnimationClip& clip, const std::string& path, engine::Curve curve) {
    // The first call copies the curve and the second moves it; moving it first would leave nothing
    // dependable for the y scale.
    clip.SetCurve(path, engine::AnimProperty::LocalScaleX, curve);
    clip.SetCurve(path, engine::AnimProperty::LocalScaleY, std::move(curve));
}

// Each name serves as parameter, state and transition condition at once, so the names in the list
// must differ.
std::shared_ptr<engine::AnimatorController> TriggerMachine(
    const std::vector<std::pair<std::string, std::shared_ptr<engine::AnimationClip>>>& states) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, clip] : states) {
        c->AddParameter(name, engine::AnimatorParameterType::Trigger);
        c->AddState(name, clip);
        c->AddAnyStateTransition(name, {{engine::AnimatorConditionMode::If, name}});
    }
    return c;
}

engine::Curve Hold(float value, float length) {
    return engine::Curve::Constant(0, length, value);
}

// The system does not start by itself; something has to play it. Lifetimes reach 1.4 s, so rates
// up to about 142 per second (200 / 1.4) stay under the particle cap.
engine::Particles* Sparkles(const std::string& name, engine::Transform* parent, Vector2 pos, float radius,
                            float rate, int order) {
    Object* o = Node(name, parent, {10, 10}, pos);
    auto* p = o->AddComponent<engine::Particles>();
    p->main.playOnAwake = false;
    p->main.loop = true;
    p->main.duration = 2;
    p->main.startLifetime = engine::MinMaxCurve(0.7f, 1.4f);
    p->main.startSpeed = engine::MinMaxCurve(0.05f, 0.25f);
    p->main.startSize = engine::MinMaxCurve(0.07f, 0.18f);
    p->main.startRotation = engine::MinMaxCurve(0, 45);
    p->main.startColor = engine::MinMaxGradient(kSun, kWhite);
    p->main.maxParticles = 200;
    p->emission.rateOverTime = rate;
    p->shape.shapeType = engine::ParticleShapeType::Circle;
    p->shape.radius = radius;
    p->colorOverLifetime.enabled = true;
    // Gradient keys hold the value first and the time second: alpha is 1 from 0.25 to 0.6 of the
    // life and 0 at both ends. The size curve below puts the time first.
    p->colorOverLifetime.color = engine::MinMaxGradient(
        engine::Gradient({{kWhite, 0}, {kWhite, 1}}, {{0, 0}, {1, 0.25f}, {1, 0.6f}, {0, 1}}));
    p->sizeOverLifetime.enabled = true;
    p->sizeOverLifetime.size = engine::MinMaxCurve(1, engine::Curve({{0, 0.4f}, {0.3f, 1}, {1, 0.2f}}));
    auto* r = o->AddComponent<engine::ParticlesRenderer>();
    auto mat = std::make_shared<engine::Material>();
    if (auto sprite = Sprite("sparkle")) mat->SetMainTexture(sprite->sharedTexture());
    r->SetSharedMaterial(mat);
    r->sortingOrder = order;
    return p;
}

}  // namespace content::gallery
