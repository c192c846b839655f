// The shipped pen templates and skin resources: every pen the levels name exists with its class and
// parts, and every pen skin, accessory and frame record finds its resources.
#include "content/pens_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/audio/audio_module.h"
#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "support/headless_world.h"

namespace {
using namespace Script;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PensContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioModule::Install();  // the stroke sound's WAV loader
        DataBase::Reset();
        SkinResourceManager::Reset();
        DataBase::Parse<Orbisk::Statics::RemoteConfig>(ReadTable("RemoteConfig_1.json"));
        DataBase::Parse<Skin>(ReadTable("Skin_1.json"));
        content::RegisterPensContent();
    }
    void TearDown() override {
        SkinResourceManager::Reset();
        DataBase::Reset();
        HeadlessWorld::TearDown();
    }
};

TEST_F(PensContentTest, EveryPenTemplateHasItsClassAndParts) {
    const std::map<std::string, DrawingPenType> expected = {
        {"Pens/GlitterPen", DrawingPenType::Glitter},
        {"Pens/NeonPen", DrawingPenType::Neon},
        {"Pens/ScratchPen", DrawingPenType::Scratch},
        {"Pens/MultiTonePen", DrawingPenType::MultiTone},
        {"Pens/TwoTonePen", DrawingPenType::TwoTone},
        {"Pens/ColorChangingPen", DrawingPenType::ColorChanging},
        {"Pens/GradationPen", DrawingPenType::Gradation},
        {"Pens/FeltTipPen", DrawingPenType::FeltTip},
        {"Pens/MarkerPen", DrawingPenType::Marker},
        {"Pens/JewelPen", DrawingPenType::Jewel},
        {"Pens/RakePen", DrawingPenType::Rake},
        {"Pens/BrushPen", DrawingPenType::Brush},
        {"Pens/StarPen", DrawingPenType::Star},
        {"Pens/DummyPen", DrawingPenType::Unknown},
    };
    EXPECT_EQ(content::PenTemplatePaths().size(), expected.size());
    for (const auto& [path, type] : expected) {
        SCOPED_TRACE(path);
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        engine::Object* object = engine::Object::Instantiate(prefab.get());
        ASSERT_NE(object, nullptr);
        auto* pen = object->GetComponent<DefaultPen>();
        ASSERT_NE(pen, nullptr);
        EXPECT_EQ(pen->PenType(), type);
        pen->Initialize();
        EXPECT_NE(pen->BrushMat(), nullptr);
        EXPECT_NE(pen->BrushMat()->mainTexture(), nullptr);
        EXPECT_TRUE(pen->magicParticle);
        EXPECT_FALSE(pen->magicParticle->isPlaying());
        ASSERT_TRUE(pen->penSoundSource);
        EXPECT_NE(pen->penSoundSource->clip, nullptr);
        EXPECT_FALSE(pen->penSoundSource->isPlaying());
        ASSERT_TRUE(pen->bodyRenderer);
        EXPECT_NE(pen->bodyRenderer->sharedMaterial()->mainTexture(), nullptr);
        EXPECT_TRUE(pen->accessaryParent);
        EXPECT_TRUE(pen->rectTransform);
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

TEST_F(PensContentTest, EveryLevelPenIsATemplate) {
    std::set<std::string> shipped(content::PenTemplatePaths().begin(), content::PenTemplatePaths().end());
    for (const char* level :
         {"Level_101", "Level_102", "Level_103", "Level_104", "Level_109", "Level_10001"}) {
        std::ifstream in(engine::Resources::ResourceRoot() + "/Settings/Levels/" + level + ".json");
        ASSERT_TRUE(in) << level;
        auto json = nlohmann::json::parse(in);
        for (const auto& group : json.value("usedPenSettingGroupList", nlohmann::json::array()))
            for (const auto& entry : group["list"])
                EXPECT_TRUE(shipped.count(entry["Pen"].get<std::string>())) << level;
    }
}

TEST_F(PensContentTest, EverySkinRecordFindsItsResources) {
    auto rows = DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID);
    ASSERT_FALSE(rows.empty());
    SkinResourceManager& manager = SkinResourceManager::Instance();
    auto pen = engine::Object::Instantiate(engine::Resources::Load<engine::Prefab>("Pens/NeonPen").get())
                   ->GetComponent<DefaultPen>();
    pen->Initialize();
    for (const Skin* skin : rows) {
        SCOPED_TRACE(skin->key);
        EXPECT_NE(manager.GetIcon(skin), nullptr);
        switch (skin->TapType()) {
            case Orbisk::Statics::ETapType::SKIN:
                EXPECT_NE(manager.GetBodySkin(skin), nullptr);
                pen->Attach(skin);
                EXPECT_EQ(pen->bodyRenderer->material()->mainTexture(), manager.GetBodySkin(skin).get());
                break;
            case Orbisk::Statics::ETapType::ACC:
                pen->Attach(skin);
                ASSERT_NE(pen->CurrentAttachedAcc(), nullptr);
                EXPECT_TRUE(pen->CurrentAttachedAcc()->transform()->IsChildOf(pen->transform()));
                break;
            case Orbisk::Statics::ETapType::FRAME:
                EXPECT_NE(manager.GetFrameSprite(skin), nullptr);
                break;
            default:
                ADD_FAILURE() << "a skin record of no tap type";
        }
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
