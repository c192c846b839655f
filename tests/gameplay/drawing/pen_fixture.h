#pragma once
// A headless world with the skin path roots set ("Skin/Thumbnail", "Skin/Resource"), skin records
// made on demand and pen objects shaped like the pen templates (body, accessory node, magic particle).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/particles/particles.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/rect_transform.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "support/headless_world.h"

namespace pens_test {

class PenFixture : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        SetRoots("Skin/Thumbnail", "Skin/Resource");
    }

    static void SetRoots(const std::string& thumbnail, const std::string& resource) {
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::RemoteConfig>(
            R"([{"id":0,"key":""},{"id":1,"key":"RESOURCE_PATH_SKIN_THUMBNAIL","value":")" + thumbnail +
            R"("},{"id":2,"key":"RESOURCE_PATH_SKIN_RESOURCE","value":")" + resource + R"("}])");
    }

    // A record of `shop`/`tap` named `name` (resource and thumbnail alike).
    Orbisk::Statics::Skin* MakeSkin(int id, const std::string& shop, const std::string& tap,
                                    const std::string& name) {
        auto s = std::make_unique<Orbisk::Statics::Skin>();
        s->id = id;
        s->shop = shop;
        s->tap = tap;
        s->resource = name;
        s->thumbnail = "icon_" + name;
        skins.push_back(std::move(s));
        return skins.back().get();
    }

    // Registers an accessory template at the record's resource path; counts its builds.
    void RegisterAccessory(const Orbisk::Statics::Skin* skin) {
        engine::Resources::RegisterPrefab(skin->ResourcePath(), [this, name = skin->resource] {
            ++accessoryBuilds;
            return engine::Object::Create(name);
        });
    }

    // A pen of type P built like the templates: root (rect, pen, sound source) > Visual >
    // Body (quad), Accessory, Magic (particles, when `withParticle`).
    template <class P>
    P* MakePen(bool withParticle = true) {
        engine::Object* root = engine::Object::CreateWith<engine::RectTransform>("Pen");
        P* pen = root->AddComponent<P>();
        pen->rectTransform = static_cast<engine::RectTransform*>(root->transform());
        root->AddComponent<engine::AudioSource>()->playOnAwake = false;
        engine::Object* visual = engine::Object::Create("Visual", root->transform());
        engine::Object* body = engine::Object::Create("Body", visual->transform());
        pen->bodyRenderer = body->AddComponent<engine::QuadRenderer>();
        pen->accessaryParent = engine::Object::Create("Accessory", visual->transform())->transform();
        if (withParticle)
            engine::Object::Create("Magic", visual->transform())
                ->AddComponent<engine::Particles>()
                ->main.playOnAwake = false;
        return pen;
    }

    std::vector<std::unique_ptr<Orbisk::Statics::Skin>> skins;
    int accessoryBuilds = 0;
};

}  // namespace pens_test
