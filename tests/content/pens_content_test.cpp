// The shipped pen templates and skin resources: every pen the levels name exists with its class and
// parts, and every pen skin, accessory and frame record finds its resources.
#include "content/pens_content.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/audio/audio_module.h"
#include "engine/core/resources.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "framework/statics/data_base.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "gameplay/drawing/default_pen.h"
#include "gameplay/drawing/masking_pen.h"
#include "gameplay/drawing/multi_tone_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/skin_resource_manager.h"
#include "support/headless_world.h"

namespace {
using namespace Script;
using Orbisk::Statics::DataBase;
using Orbisk::Statics::Skin;

// Checks the shipped pens against the real resource files. The fixture installs the sound and
// picture loaders, parses the statics tables read from disk, and registers the pen templates. The
// tests then make pens from those templates and look at their parts, the values their look files
// carry, the refusal of broken looks, and the resources behind each skin record. The error log
// serves as a second witness: good content must leave it empty, and a broken look must leave its
// exact reason there.
std::string ReadTable(const std::string& name) {
    std::ifstream in(engine::Resources::ResourceRoot() + "/text/statics/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PensContentTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::AudioModule::Install();   // the stroke sound's WAV loader
        engine::RenderModule::Install();  // the skin pictures' PNG loader
        DataBase::Parse<Orbisk::Statics::RemoteConfig>(ReadTable("RemoteConfig_1.json"));
        DataBase::Parse<Skin>(ReadTable("Skin_1.json"));
        content::RegisterPensContent();
    }
};

TEST_F(PensContentTest, EveryPenTemplateHasItsClassAndParts) {
    // The expected class for each template path, told apart by pen type; the dummy pen reports
    // Unknown.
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
    // The loop only visits the paths listed above, so this count is what catches a template that
    // was added without an entry here.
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
        // The brush material and the other parts are examined after Initialize, the state in which
        // a level would use the pen.
        pen->Initialize();
        EXPECT_NE(pen->BrushMat(), nullptr);
        EXPECT_NE(pen->BrushMat()->mainTexture(), nullptr);
        EXPECT_TRUE(pen->magicParticle);
        // A fresh pen has to be quiet: neither its particles nor its sound may run before a stroke
        // begins.
        EXPECT_FALSE(pen->magicParticle->isPlaying());
        ASSERT_TRUE(pen->penSoundSource);
        EXPECT_NE(pen->penSoundSource->clip, nullptr);
        EXPECT_FALSE(pen->penSoundSource->isPlaying());
        ASSERT_TRUE(pen->bodyRenderer);
        EXPECT_NE(pen->bodyRenderer->sharedMaterial()->mainTexture(), nullptr);
        EXPECT_TRUE(pen->accessaryParent);
        EXPECT_TRUE(pen->rectTransform);
    }
    // Catches problems that were logged while the templates were made but left all the checked
    // parts in place.
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

// A pen's data file comes through: class extras, colours and pictures reach the template.
TEST_F(PensContentTest, LooksCarryTheirExtrasIntoTheTemplates) {
    auto make = [](const char* path) -> engine::Object* {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        return prefab ? engine::Object::Instantiate(prefab.get()) : nullptr;
    };
    auto* rake = make("Pens/RakePen")->GetComponent<RakePen>();
    EXPECT_EQ(rake->Type(), RakePen::DrawingType::Left);  // the outer ring at the guide's reach
    // The reach is the scaled pixel step times the gaps between tines, so 5 tines give 4 steps.
    // The level-play guide is laid out from this same value.
    EXPECT_FLOAT_EQ(rake->DistanceFromStartPoint(),
                    rake->brushOriginScale * rake->distancePixel * (rake->rakeCount - 1));
    auto* tones = make("Pens/MultiTonePen")->GetComponent<MultiTonePen>();
    // Stamps and colours go in pairs, so both lists must have the same length; the BadTones look
    // further down breaks this rule.
    ASSERT_EQ(tones->additionalBrushMat.size(), 2u);
    EXPECT_EQ(tones->additionalMatMainColor.size(), 2u);
    for (const char* masked : {"Pens/GlitterPen", "Pens/ScratchPen", "Pens/BrushPen"}) {
        auto* pen = make(masked)->GetComponent<MaskingPen>();
        ASSERT_NE(pen->MaksedTexture(), nullptr) << masked;
        EXPECT_GE(pen->MaksedTexture()->texture()->width(), 128) << masked;
    }
    // Copies share the pictures: they are loaded once.
    auto* a = make("Pens/NeonPen")->GetComponent<DefaultPen>();
    auto* b = make("Pens/NeonPen")->GetComponent<DefaultPen>();
    // Compares the texture pointers, not their contents, so two separately loaded but equal
    // pictures would fail.
    EXPECT_EQ(a->brushMat->mainTexture(), b->brushMat->mainTexture());
}

// A look that cannot make a working pen gives no template, and its error line names the file
// and the reason.
TEST_F(PensContentTest, BrokenLooksAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        nlohmann::json look;
        const char* reason;
    };
    // Each look breaks one rule and is otherwise usable, so the logged reason can be tied to that
    // rule. BadTones, for example, names one additional stamp and gives no colour for it.
    const Case cases[] = {
        {"NoClass",
         {{"class", "FountainPen"}, {"brushMat", "Pen/Stamps/stamp_round"}},
         "\"class\" names no pen class: \"FountainPen\""},
        {"NoStamp",
         {{"class", "NeonPen"}, {"brushMat", "Pen/Stamps/missing"}},
         "the picture Pen/Stamps/missing does not exist"},
        {"NoPicture",
         {{"class", "ScratchPen"}, {"brushMat", "Pen/Stamps/stamp_round"}},
         "\"maskedTexture\" is missing"},
        {"BadTones",
         {{"class", "MultiTonePen"},
          {"brushMat", "Pen/Stamps/stamp_tine"},
          {"additionalBrushMat", {"Pen/Stamps/stamp_tine"}}},
         "\"additionalMatMainColor\" needs one colour per additional stamp"},
        {"BadType",
         {{"class", "RakePen"}, {"brushMat", "Pen/Stamps/stamp_tine"}, {"type", "Up"}},
         "\"type\" is not Left, Center or Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Resources::RegisterJson(std::string("Pen/Looks/") + c.name, c.look);
    }
    // SetUp has already registered the shipped looks. This second call comes after the broken ones
    // are in the resources, so that it picks them up as well.
    content::RegisterPensContent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefab = engine::Resources::Load<engine::Prefab>(std::string("Pens/") + c.name);
        // The path still loads as a prefab; the refusal shows when it is instantiated, which gives
        // null. Callers therefore have to check the instance and not just the prefab.
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(engine::Object::Instantiate(prefab.get()), nullptr);
        EXPECT_TRUE(log->Contains(std::string("[PensContent] Pen/Looks/") + c.name + ".json: " + c.reason));
    }
}

TEST_F(PensContentTest, EverySkinRecordFindsItsResources) {
    auto rows = DataBase::GetValues<Skin>(DataBase::TYPE_BY::ID);
    ASSERT_FALSE(rows.empty());
    SkinResourceManager& manager = SkinResourceManager::Instance();
    // One pen serves all the records, so each Attach also has to work over whatever the records
    // before it put on. It is initialised before the first Attach.
    auto pen = engine::Object::Instantiate(engine::Resources::Load<engine::Prefab>("Pens/NeonPen").get())
                   ->GetComponent<DefaultPen>();
    pen->Initialize();
    for (const Skin* skin : rows) {
        SCOPED_TRACE(skin->key);
        EXPECT_NE(manager.GetIcon(skin), nullptr);
        // The icon is required of every record, while the tap type decides which further resource
        // it must have.
        switch (skin->TapType()) {
            case Orbisk::Statics::ETapType::SKIN:
                EXPECT_NE(manager.GetBodySkin(skin), nullptr);
                pen->Attach(skin);
                // The pen must carry the very texture the manager returns, so the two are compared
                // as pointers.
                EXPECT_EQ(pen->bodyRenderer->material()->mainTexture(), manager.GetBodySkin(skin).get());
                break;
            case Orbisk::Statics::ETapType::ACC:
                pen->Attach(skin);
                ASSERT_NE(pen->CurrentAttachedAcc(), nullptr);
                // Being below the pen in the hierarchy is what makes the accessory move with it.
                EXPECT_TRUE(pen->CurrentAttachedAcc()->transform()->IsChildOf(pen->transform()));
                break;
            case Orbisk::Statics::ETapType::FRAME:
                EXPECT_NE(manager.GetFrameSprite(skin), nullptr);
                break;
            default:
                // A record whose tap type is none of the three fails the test instead of passing
                // unchecked.
                ADD_FAILURE() << "a skin record of no tap type";
        }
    }
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
}

}  // namespace
