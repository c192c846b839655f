/*
 * Prepares a pen's materials, sound and particle, and dresses it in skins. Initialize replaces the
 * authored materials with tinted copies, so a drawing space should take them after it has run.
 * Attach sorts a skin by type and either swaps the body texture or puts on an accessory;
 * accessories are kept by skin id and reused. A skin that cannot be worn is logged rather than
 * thrown.
 */
#include "gameplay/drawing/default_pen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/skin_resource_manager.h"

namespace Script {

using Orbisk::Statics::EShopType;
using Orbisk::Statics::ETapType;
using Orbisk::Statics::Skin;

namespace {

template <class E>
std::string NameOf(E value) {
    // Looks the value up in the enum's member table; a value with no entry comes out as its
    // number, so a log line still identifies it.
    for (const auto& m : Orbisk::Util::MembersOf<E>())
        if (m.value == value) return std::string(m.name);
    return std::to_string(static_cast<int>(value));
}

// Tinting a copy leaves the source material, which other pens may share, in its own colour.
std::shared_ptr<engine::Material> ColoredCopy(const std::shared_ptr<engine::Material>& source,
                                              engine::Color color) {
    auto copy = std::make_shared<engine::Material>(*source);
    copy->SetColor(color);
    return copy;
}

}  // namespace

void DefaultPen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rectTransform);
    map.Remap(accessaryParent);
    map.Remap(bodyRenderer);
    map.Remap(penSoundSource);
    map.Remap(magicParticle);
    map.Remap(currentAccessory);
    // Keys are skin ids and stay as they are; only the object references are mapped to the
    // clone's.
    for (auto& [id, accessory] : skinAccessorySet) map.Remap(accessory);
}

void DefaultPen::Initialize() {
    if (brushMat) brushMat = ColoredCopy(brushMat, brushMainColor);
    if (outlineMat) outlineMat = ColoredCopy(outlineMat, outlinehMainColor);

    penSoundClip = engine::Resources::Load<engine::AudioClip>("Sound/Sound_MakerPen");
    penSoundSource = GetComponent<engine::AudioSource>();
    // A clip already set on the audio source wins over the default one.
    if (penSoundClip && penSoundSource && !penSoundSource->clip) penSoundSource->clip = penSoundClip;

    magicParticle = nullptr;
    // The expected place is the third child of the first child. Each level is tested, so a model
    // with fewer children falls through to the search by name.
    if (engine::Transform* first = transform()->GetChild(0))
        if (engine::Transform* third = first->GetChild(2))
            magicParticle = third->GetComponent<engine::Particles>();
    if (!magicParticle)  // a model whose first child is not the visual (a grip before it, say)
        for (engine::Particles* p : gameObject()->GetComponentsInChildren<engine::Particles>(true))
            if (p->gameObject()->name == "MagicParticle") {
                magicParticle = p;
                break;
            }
    // In world space, particles already emitted stay where they are while the pen moves on,
    // leaving a trail.
    if (magicParticle) magicParticle->main.simulationSpace = engine::ParticleSimulationSpace::World;
}

// The base pen ignores the stamp's age, so its stamps keep one size; a pen with animated stamps
// overrides this.
float DefaultPen::CalculateBrushScale(float) const {
    return brushOriginScale;
}

float DefaultPen::CalculateOutlineScale(float) const {
    return outlineOriginScale;
}

engine::Vector2 DefaultPen::AnchoredPosition() const {
    return rectTransform ? rectTransform->anchoredPosition() : engine::Vector2{};
}

void DefaultPen::SetAnchoredPosition(engine::Vector2 position) {
    if (rectTransform) rectTransform->SetAnchoredPosition3D({position.x, position.y, 0});
}

void DefaultPen::PlayMagicParticle(bool play) {
    if (!magicParticle) return;
    if (play)
        magicParticle->Play();
    else
        magicParticle->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

void DefaultPen::Attach(const Skin* skin) {
    if (!skin) {
        engine::Log::Error("[DefaultPen.Attach] 스킨 정보가 손상되었습니다.");
        return;
    }
    // Themes are refused before the tap type is looked at, whatever that type is.
    if (skin->ShopType() == EShopType::THEME) {
        engine::Log::Error("[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: " +
                           std::to_string(skin->id) + ",  shopType: " + NameOf(skin->ShopType()));
        return;
    }
    switch (skin->TapType()) {
        case ETapType::SKIN:
            TryAttach_BodySkin(*skin);
            break;
        case ETapType::ACC:
            TryAttach_Accessory(*skin);
            break;
        default:
            engine::Log::Error("[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: " +
                               std::to_string(skin->id) + ",  tapType: " + NameOf(skin->TapType()));
            break;
    }
}

void DefaultPen::TryAttach_BodySkin(const Skin& skin) {
    std::shared_ptr<engine::Texture> texture = SkinResourceManager::Instance().GetBodySkin(&skin);
    // On failure the body keeps the texture it had.
    if (!texture) {
        engine::Log::Error("[DefaultPen.TryAttach_BodySkin] 해당 스킨을 로드하지 못했습니다. skinId: " +
                           std::to_string(skin.id));
        return;
    }
    if (bodyRenderer) bodyRenderer->material()->SetMainTexture(texture);
}

void DefaultPen::TryAttach_Accessory(const Skin& skin) {
    // The previous accessory is only hidden, not destroyed, so putting the same skin on again
    // finds it in the set. Clearing the reference here also means that a failure below leaves the
    // pen with no accessory.
    if (currentAccessory) currentAccessory->SetActive(false);
    currentAccessory = nullptr;

    engine::Object* accessory = nullptr;
    // An entry can exist while its object is already gone; the reference then gives null and a new
    // accessory is made, just as for an unknown id.
    if (auto it = skinAccessorySet.find(skin.id); it != skinAccessorySet.end()) accessory = it->second.get();
    if (!accessory) {
        accessory = SkinResourceManager::Instance().GetPenAcc(&skin);
        if (!accessory) {
            // Drops such a dead entry, so the set does not keep an id without an object.
            skinAccessorySet.erase(skin.id);
            engine::Log::Error(
                "[DefaultPen.TryAttach_Accessory] 해당 액세사리를 생성하지 못했습니다. skinId: " +
                std::to_string(skin.id));
            return;
        }
        skinAccessorySet[skin.id] = accessory;
    }

    currentAccessory = accessory;
    accessory->SetActive(true);
    engine::Transform* t = accessory->transform();
    t->SetParent(accessaryParent.get(), false);
    // Resets the local pose after parenting, so the accessory sits exactly on its parent whatever
    // pose it had before.
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace Script
