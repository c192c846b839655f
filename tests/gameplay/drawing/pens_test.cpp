// The pen classes: types and defaults, preparation of an instance, stamp scales and colours,
// the magic particle, and skins and accessories worn on a pen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "gameplay/drawing/brush_pen.h"
#include "gameplay/drawing/color_changing_pen.h"
#include "gameplay/drawing/dummy_pen.h"
#include "gameplay/drawing/felt_tip_pen.h"
#include "gameplay/drawing/glitter_pen.h"
#include "gameplay/drawing/gradation_pen.h"
#include "gameplay/drawing/jewel_pen.h"
#include "gameplay/drawing/marker_pen.h"
#include "gameplay/drawing/multi_tone_pen.h"
#include "gameplay/drawing/neon_pen.h"
#include "gameplay/drawing/rake_pen.h"
#include "gameplay/drawing/scratch_pen.h"
#include "gameplay/drawing/star_pen.h"
#include "gameplay/drawing/two_tone_pen.h"
#include "pen_fixture.h"

namespace pens_test {
namespace {

using engine::Color;
using namespace Script;

// Adds nothing to PenFixture but a suite name of its own; AttachTest below builds on the same
// fixture with a prepared pen.
class PensTest : public PenFixture {};

/* TYPES AND DEFAULTS */

TEST_F(PensTest, EveryPenClassReportsItsTypeAndTheLooksItsRendererExpects) {
    // One row per pen class. The pen is made by a function, not stored, so that it comes into
    // being inside the loop, where the trace already names the case. The masking flag says whether
    // the pen must also implement IMaskingPen.
    struct Case {
        const char* name;
        std::function<DefaultPen*()> make;
        DrawingPenType type;
        bool masking;
    };
    // Glitter, Scratch and Brush are the masking pens. The dummy pen is listed because it must
    // report Unknown, not the type of some drawable pen. A new pen class needs a row here.
    const Case cases[] = {
        {"Glitter", [&] { return MakePen<GlitterPen>(); }, DrawingPenType::Glitter, true},
        {"Neon", [&] { return MakePen<NeonPen>(); }, DrawingPenType::Neon, false},
        {"Scratch", [&] { return MakePen<ScratchPen>(); }, DrawingPenType::Scratch, true},
        {"MultiTone", [&] { return MakePen<MultiTonePen>(); }, DrawingPenType::MultiTone, false},
        {"TwoTone", [&] { return MakePen<TwoTonePen>(); }, DrawingPenType::TwoTone, false},
        {"ColorChanging", [&] { return MakePen<ColorChangingPen>(); }, DrawingPenType::ColorChanging, false},
        {"Gradation", [&] { return MakePen<GradationPen>(); }, DrawingPenType::Gradation, false},
        {"FeltTip", [&] { return MakePen<FeltTipPen>(); }, DrawingPenType::FeltTip, false},
        {"Marker", [&] { return MakePen<MarkerPen>(); }, DrawingPenType::Marker, false},
        {"Jewel", [&] { return MakePen<JewelPen>(); }, DrawingPenType::Jewel, false},
        {"Rake", [&] { return MakePen<RakePen>(); }, DrawingPenType::Rake, false},
        {"Brush", [&] { return MakePen<BrushPen>(); }, DrawingPenType::Brush, true},
        {"Star", [&] { return MakePen<StarPen>(); }, DrawingPenType::Star, false},
        {"Dummy", [&] { return MakePen<DummyPen>(); }, DrawingPenType::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultPen* pen = c.make();
        EXPECT_EQ(pen->PenType(), c.type);
        // The type can be asked of the component or of its game object, and both ways must agree.
        EXPECT_EQ(PenTypeOf(pen->gameObject()), c.type);
        // A sideways cast from the base class to the interface: null simply means that this pen
        // class does not implement it.
        EXPECT_EQ(dynamic_cast<IMaskingPen*>(pen) != nullptr, c.masking);
        // A template copy keeps the class.
        engine::Object* copy = engine::Object::Instantiate(pen->gameObject());
        // A failed ASSERT leaves the whole test, so the remaining cases would not run; it keeps
        // PenTypeOf from being given a null copy.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(PenTypeOf(copy), c.type);
    }
    // These pens carry extra values for one kind of renderer, and the matching interface must be
    // reachable from the concrete class.
    EXPECT_NE(dynamic_cast<IGlitterPen*>(MakePen<GlitterPen>()), nullptr);
    EXPECT_NE(dynamic_cast<IColorChangingPen*>(MakePen<ColorChangingPen>()), nullptr);
    EXPECT_NE(dynamic_cast<IGradationPen*>(MakePen<GradationPen>()), nullptr);
    EXPECT_NE(dynamic_cast<IMultiTonePen*>(MakePen<MultiTonePen>()), nullptr);
    EXPECT_NE(dynamic_cast<ITwoTonePen*>(MakePen<TwoTonePen>()), nullptr);
    EXPECT_NE(dynamic_cast<IRakePen*>(MakePen<RakePen>()), nullptr);
    // A star pen is a neon pen by inheritance, so a cast to NeonPen accepts it too; code that must
    // tell them apart has to ask for the type.
    EXPECT_NE(dynamic_cast<NeonPen*>(MakePen<StarPen>()), nullptr);
}

TEST_F(PensTest, RakeReachFollowsScaleSpacingAndTineCount) {
    RakePen* rake = MakePen<RakePen>();
    EXPECT_FLOAT_EQ(rake->DistanceFromStartPoint(), 30);  // 1 x 15 x (3 - 1)
    EXPECT_EQ(rake->Type(), RakePen::DrawingType::Center);
    rake->brushOriginScale = 0.5f;
    rake->rakeCount = 5;
    rake->distancePixel = 10;
    // 0.5 x 10 x (5 - 1) = 20: the reach counts the gaps between tines, not the tines.
    EXPECT_FLOAT_EQ(rake->DistanceFromStartPoint(), 20);
    // A single tine has no gap, 1 - 1 = 0, so the reach is zero whatever the scale and spacing.
    rake->rakeCount = 1;
    EXPECT_FLOAT_EQ(rake->DistanceFromStartPoint(), 0);
}

TEST_F(PensTest, AnchoredPositionReadsAndWritesTheRectangleAndIsZeroWithoutOne) {
    NeonPen* pen = MakePen<NeonPen>();
    pen->SetAnchoredPosition({3, -4});
    EXPECT_EQ(pen->AnchoredPosition(), engine::Vector2(3, -4));
    // The position has two parts, and writing it must leave the depth at 0.
    EXPECT_EQ(pen->rectTransform->anchoredPosition3D().z, 0);
    pen->rectTransform = nullptr;
    // With no rectangle the write is dropped without a crash. The read then gives zero, neither
    // this 7, 7 nor the earlier 3, -4.
    pen->SetAnchoredPosition({7, 7});
    EXPECT_EQ(pen->AnchoredPosition(), engine::Vector2(0, 0));
}

/* PREPARATION */

TEST_F(PensTest, InitializeGivesThePenItsOwnColouredMaterials) {
    auto brush = std::make_shared<engine::Material>();
    auto outline = std::make_shared<engine::Material>();
    NeonPen* a = MakePen<NeonPen>();
    NeonPen* b = MakePen<NeonPen>();
    // Both pens start from one shared material, as copies of one template would, so colouring it
    // in place would give both pens the last colour set. Only the first pen gets an outline.
    for (NeonPen* p : {a, b}) p->brushMat = brush;
    a->outlineMat = outline;
    a->brushMainColor = Color(1, 0, 0, 1);
    a->outlinehMainColor = Color(0, 0, 1, 1);
    b->brushMainColor = Color(0, 1, 0, 1);
    a->Initialize();
    b->Initialize();
    EXPECT_NE(a->BrushMat(), brush);
    // Different pointers prove that each pen made its own copy, which is what lets the two colours
    // below differ.
    EXPECT_NE(a->BrushMat(), b->BrushMat());
    EXPECT_EQ(a->BrushMat()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->BrushMat()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(a->OutlineMat()->color(), Color(0, 0, 1, 1));
    EXPECT_EQ(brush->color(), Color::white());  // the template's material is untouched
    EXPECT_EQ(b->OutlineMat(), nullptr);        // no outline stays no outline
}

TEST_F(PensTest, MultiToneInitializeColoursACopyOfEveryAdditionalMaterial) {
    auto m0 = std::make_shared<engine::Material>();
    auto m1 = std::make_shared<engine::Material>();
    MultiTonePen* pen = MakePen<MultiTonePen>();
    pen->additionalBrushMat = {m0, m1};
    // Colours belong to materials by index: the first colour goes to m0's copy, the second to
    // m1's.
    pen->additionalMatMainColor = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
    pen->Initialize();
    ASSERT_EQ(pen->AdditionalBrushMat().size(), 2u);
    EXPECT_NE(pen->AdditionalBrushMat()[0], m0);
    EXPECT_EQ(pen->AdditionalBrushMat()[0]->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(pen->AdditionalBrushMat()[1]->color(), Color(0, 1, 0, 1));
    // The source material stays white, since the colour went to the copy; other pens may still be
    // using the source.
    EXPECT_EQ(m0->color(), Color::white());
}

TEST_F(PensTest, InitializeGivesTheStrokeSoundOnlyToASourceWithoutAClip) {
    auto sound = engine::AudioClip::Tone("pen", 0.1f, 440);
    // Must be registered before Initialize runs, as that is when the pen looks the clip up under
    // this path.
    engine::Resources::Register<engine::AudioClip>("Sound/Sound_MakerPen", sound);
    NeonPen* bare = MakePen<NeonPen>();
    NeonPen* own = MakePen<NeonPen>();
    auto authored = engine::AudioClip::Tone("own", 0.1f, 220);
    // Set on the component before Initialize, so that the pen finds a source that already has a
    // clip and must leave it alone.
    own->GetComponent<engine::AudioSource>()->clip = authored;
    bare->Initialize();
    own->Initialize();
    // The loaded clip is kept on the pen itself as well as being put on the source, which is
    // checked separately below.
    EXPECT_EQ(bare->penSoundClip, sound);
    EXPECT_EQ(bare->penSoundSource.get(), bare->GetComponent<engine::AudioSource>());
    EXPECT_EQ(bare->penSoundSource->clip, sound);
    EXPECT_EQ(own->penSoundSource->clip, authored);
}

TEST_F(PensTest, MagicParticleIsTheThirdChildOfTheFirstChildAndRunsInWorldSpace) {
    NeonPen* pen = MakePen<NeonPen>();
    pen->Initialize();
    ASSERT_TRUE(pen->magicParticle);
    EXPECT_EQ(pen->magicParticle->gameObject()->name, "Magic");
    EXPECT_EQ(pen->magicParticle->main.simulationSpace, engine::ParticleSimulationSpace::World);

    // A high rate makes sure that some particles are alive after the ten steps, so the count check
    // below does not depend on luck.
    pen->magicParticle->emission.rateOverTime = 100;
    pen->PlayMagicParticle(true);
    Step(10);
    EXPECT_TRUE(pen->magicParticle->isPlaying());
    EXPECT_GT(pen->magicParticle->particleCount(), 0);
    // Stopping must also clear. No step runs between this call and the checks, so particles left
    // to fade out would still be counted.
    pen->PlayMagicParticle(false);
    EXPECT_FALSE(pen->magicParticle->isPlaying());
    EXPECT_EQ(pen->magicParticle->particleCount(), 0);

    // A model with another child before its visual still finds its sparkles by name.
    NeonPen* gripped = MakePen<NeonPen>();
    // The new child starts behind the visual and is then moved to the front, so the visual becomes
    // child 1. Looking only at the third child of the first child would now search the grip and
    // find nothing; the renamed object can only be found by its name.
    engine::Object* grip = engine::Object::Create("Grip", gripped->transform());
    grip->transform()->SetAsFirstSibling();
    gripped->transform()->GetChild(1)->GetChild(2)->gameObject()->name = "MagicParticle";
    gripped->Initialize();
    ASSERT_TRUE(gripped->magicParticle);
    EXPECT_EQ(gripped->magicParticle->gameObject()->name, "MagicParticle");

    // This pen is made without the parts that hold the sparkles. Initialize must cope with that,
    // and both play calls must do nothing.
    NeonPen* plain = MakePen<NeonPen>(false);
    plain->Initialize();
    EXPECT_FALSE(plain->magicParticle);
    plain->PlayMagicParticle(true);  // nothing to play
    plain->PlayMagicParticle(false);
}

/* STAMP SCALES AND COLOURS */

TEST_F(PensTest, GlitterGrowsAlongItsCurveUntilSpreadLengthThenHolds) {
    // The glitter pen overrides the scale by age: age / spread length is looked up on the curve,
    // the result picks a point between the smallest and largest scale, and the origin scale
    // multiplies it.
    GlitterPen* pen = MakePen<GlitterPen>();
    pen->spreadScaleCurve = engine::Curve::Linear(0, 0.25f, 1, 0.75f);
    pen->outlineScaleCurve = engine::Curve::Linear(0, 0, 1, 1);
    pen->brushOriginScale = 2;
    pen->outlineOriginScale = 4;
    auto lerp = [](float a, float b, float u) { return a + (b - a) * u; };
    // At age 0 the curve gives 0.25: 0.1584 + 0.0216 x 0.25 = 0.1638, times the origin scale 2 =
    // 0.3276.
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(0), lerp(0.1584f, 0.18f, 0.25f) * 2);
    // The default spread length is 1.125, so half of it reads the middle of the curve, 0.5, which
    // gives 0.1692 x 2 = 0.3384.
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(1.125f / 2), lerp(0.1584f, 0.18f, 0.5f) * 2);
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(1.125f), lerp(0.1584f, 0.18f, 0.75f) * 2);
    // Ages past the spread length read the end of the curve, so the size holds instead of growing
    // on.
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(999), lerp(0.1584f, 0.18f, 0.75f) * 2);
    // The outline has a range of its own, 0.18 to 0.25, so with origin scale 4 it runs from 0.72
    // to 1.
    EXPECT_FLOAT_EQ(pen->CalculateOutlineScale(0), 0.18f * 4);
    EXPECT_FLOAT_EQ(pen->CalculateOutlineScale(50), 0.25f * 4);
    // A curve beyond 0..1 is clamped into the scale range.
    pen->spreadScaleCurve = engine::Curve::Linear(0, -1, 1, 2);
    // The curve gives -1 at the start and 2 at the end. They count as 0 and 1, so the scales stop
    // at 0.1584 and 0.18 before the factor 2.
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(0), 0.1584f * 2);
    EXPECT_FLOAT_EQ(pen->CalculateBrushScale(5), 0.18f * 2);
}

TEST_F(PensTest, BaseScalesAreTheOriginScalesAtAnyAge) {
    NeonPen* pen = MakePen<NeonPen>();
    pen->brushOriginScale = 0.3f;
    pen->outlineOriginScale = 0.6f;
    // The base calculation ignores the age, unlike the glitter pen's, so even 999 returns the
    // plain origin scale.
    for (float age : {0.0f, 1.0f, 999.0f}) {
        EXPECT_FLOAT_EQ(pen->CalculateBrushScale(age), 0.3f);
        EXPECT_FLOAT_EQ(pen->CalculateOutlineScale(age), 0.6f);
    }
}

// A template because the two pen classes are used through the same member names. It changes the
// pen it is given, so each call needs a fresh one.
template <class Pen>
void ExpectSpectrumColours(Pen* pen) {
    // Has to come before the spectrum is set, since it checks the fallback of a pen that has none.
    EXPECT_EQ(pen->Evaluate(0.5f, 0.5f), Color::white());  // no spectrum: white
    // Red at 0, blue at 1; an identity curve.
    pen->colorSpectrum = engine::Gradient({{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{1, 0}, {1, 1}});
    pen->changingCurve = engine::Curve::Linear(0, 0, 1, 1);
    // Colours come out of float interpolation, so they are compared within 0.0001. Alpha is not
    // compared.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.g - b.g) < 1e-4f;
    };
    // With red at 0 and blue at 1 the colour at t is (1 - t, 0, t), so each expectation below can
    // simply name a place on the spectrum.
    auto at = [](float t) { return Color(1 - t, 0, t, 1); };
    // The place is start x (1 - rate) + factor x rate. With the default rate 0.4, a start of 0.5
    // and factor 0 give 0.5 x 0.6 = 0.3; factor 1 adds 0.4 and gives 0.7.
    EXPECT_PRED2(near, pen->Evaluate(0.5f, 0), at(0.3f));  // 0.6 x start
    EXPECT_PRED2(near, pen->Evaluate(0.5f, 1), at(0.7f));  // + 0.4
    EXPECT_PRED2(near, pen->Evaluate(0.5f, 9), at(0.7f));  // factor clamped
    EXPECT_PRED2(near, pen->Evaluate(0.5f, -3), at(0.3f));
    EXPECT_PRED2(near, pen->Evaluate(1, 1), at(1));
    EXPECT_PRED2(near, pen->Evaluate(5, 1), at(1));  // t clamped
    pen->spectrumChangeRate = 1;
    // At rate 1 the start has no share left: 0.9 x 0 + 0.25 x 1 = 0.25.
    EXPECT_PRED2(near, pen->Evaluate(0.9f, 0.25f), at(0.25f));
    // The curve maps t before the spectrum is read.
    pen->changingCurve = engine::Curve::Constant(0, 1, 0.1f);
    // The arguments are those of the check before, which gave 0.25. The constant curve turns that
    // into 0.1, so the curve acts on the mixed place and not on the start alone.
    EXPECT_PRED2(near, pen->Evaluate(0.9f, 0.25f), at(0.1f));
}

TEST_F(PensTest, ColourChangingAndGradationPensMoveAlongTheirSpectrum) {
    ExpectSpectrumColours(MakePen<ColorChangingPen>());
    ExpectSpectrumColours(MakePen<GradationPen>());
    // Read from new pens, because the helper has overwritten the rate and curve of those it was
    // given.
    EXPECT_FLOAT_EQ(MakePen<ColorChangingPen>()->ChangingLength(), 1);
    EXPECT_FLOAT_EQ(MakePen<GradationPen>()->spectrumChangeRate, 0.4f);
}

/* SKINS AND ACCESSORIES */

class AttachTest : public PenFixture {
  protected:
    // The fixture must be set up before a pen can be made, and Initialize runs here so that each
    // test attaches to a prepared pen.
    void SetUp() override {
        PenFixture::SetUp();
        pen = MakePen<NeonPen>();
        pen->Initialize();
    }
    NeonPen* pen = nullptr;
};

TEST_F(AttachTest, RefusedRecordsAreLoggedAndChangeNothing) {
    // The shop type is checked before the tap type: THEME with ACC is refused for its shop,
    // although ACC is a tap that pens accept. A tap text that is not recognised is reported as
    // Unknown.
    const struct {
        const char* shop;
        const char* tap;
        std::string message;
    } cases[] = {
        {"THEME", "FRAME",
         "[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: 41,  shopType: THEME"},
        {"THEME", "ACC",
         "[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: 41,  shopType: THEME"},
        {"PEN", "FRAME",
         "[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: 41,  tapType: FRAME"},
        {"PEN", "what",
         "[DefaultPen.Attach] 해당 스킨은 펜에 장착할 수 없습니다. skinId: 41,  tapType: Unknown"},
    };
    engine::Texture* before = pen->bodyRenderer->material()->mainTexture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing for each case lets the comparison demand exactly one message, with none left
        // from the case before.
        log->Clear();
        pen->Attach(MakeSkin(41, c.shop, c.tap, "x"));
        EXPECT_EQ(log->Messages(engine::LogLevel::Error), std::vector<std::string>{c.message});
        EXPECT_EQ(pen->CurrentAttachedAcc(), nullptr);
        EXPECT_EQ(pen->bodyRenderer->material()->mainTexture(), before);
    }
    log->Clear();
    // A null record must be logged as damaged, not followed; it has no id to put in the message.
    pen->Attach(nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[DefaultPen.Attach] 스킨 정보가 손상되었습니다."});
}

TEST_F(AttachTest, BodySkinBecomesTheBodyMaterialsMainTexture) {
    auto texture = std::make_shared<engine::Texture>(2, 2);
    const auto* skin = MakeSkin(2, "PEN", "SKIN", "skin_sky");
    // The lookup path is built from the record's shop, tap and resource name, so this key has to
    // match the skin made above.
    engine::Resources::Register<engine::Texture>("Skin/Resource/PEN/SKIN/skin_sky", texture);
    pen->Attach(skin);
    EXPECT_EQ(pen->bodyRenderer->material()->mainTexture(), texture.get());
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());

    // Nothing is registered for this skin, so loading it fails.
    const auto* missing = MakeSkin(3, "PEN", "SKIN", "skin_missing");
    pen->Attach(missing);
    // A body skin that fails to load leaves the previous texture on the pen, whereas a failed
    // accessory takes the old one off.
    EXPECT_EQ(pen->bodyRenderer->material()->mainTexture(), texture.get());
    // Both layers report, the resource manager first and then the pen, so the order is part of the
    // check.
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        (std::vector<std::string>{
            "[SkinResourceManager.GetBodySkin] 해당 스킨을 바디 스킨 타입으로 로드하지 못했습니다. skinId: 3",
            "[DefaultPen.TryAttach_BodySkin] 해당 스킨을 로드하지 못했습니다. skinId: 3"}));
}

TEST_F(AttachTest, TheSameAccessoryTwiceIsOneObjectMadeOnce) {
    const auto* bow = MakeSkin(21, "PEN", "ACC", "acc_bow");
    RegisterAccessory(bow);
    pen->Attach(bow);
    engine::Object* first = pen->CurrentAttachedAcc();
    ASSERT_NE(first, nullptr);
    pen->Attach(bow);
    EXPECT_EQ(pen->CurrentAttachedAcc(), first);
    // The count goes up when the registered accessory is built, so 1 shows that the second Attach
    // reused the object.
    EXPECT_EQ(accessoryBuilds, 1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pen->accessaryParent->childCount(), 1);
}

TEST_F(AttachTest, SwitchingAccessoriesHidesTheOldOneAndReusesItLater) {
    const auto* a = MakeSkin(21, "PEN", "ACC", "acc_bow");
    const auto* b = MakeSkin(22, "PEN", "ACC", "acc_star");
    RegisterAccessory(a);
    RegisterAccessory(b);
    pen->Attach(a);
    engine::Object* objA = pen->CurrentAttachedAcc();
    // Moved out of place on purpose: without this the pose check at the end would pass even if
    // attaching again reset nothing.
    objA->transform()->SetLocalPosition({5, 5, 5});
    pen->Attach(b);
    engine::Object* objB = pen->CurrentAttachedAcc();
    pen->Attach(a);
    EXPECT_EQ(pen->CurrentAttachedAcc(), objA);
    EXPECT_TRUE(objA->activeSelf());
    EXPECT_FALSE(objB->activeSelf());
    // Three calls to Attach but two builds: the first accessory was hidden, not destroyed, and
    // both stay under the accessory node.
    EXPECT_EQ(accessoryBuilds, 2);
    EXPECT_EQ(pen->accessaryParent->childCount(), 2);
    // Re-attached with a clean local pose under the accessory node.
    EXPECT_EQ(objA->transform()->parent(), pen->accessaryParent.get());
    EXPECT_EQ(objA->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(objA->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(AttachTest, AFailedAccessoryLeavesThePenWithoutOneAndIsRetried) {
    const auto* bow = MakeSkin(21, "PEN", "ACC", "acc_bow");
    // The crown is left unregistered until later, so its first Attach fails.
    const auto* crown = MakeSkin(23, "PEN", "ACC", "acc_crown");
    RegisterAccessory(bow);
    pen->Attach(bow);
    engine::Object* objBow = pen->CurrentAttachedAcc();
    pen->Attach(crown);
    // The bow is hidden and no longer current even though nothing could take its place, so the pen
    // never shows an accessory other than the one asked for last.
    EXPECT_EQ(pen->CurrentAttachedAcc(), nullptr);
    EXPECT_FALSE(objBow->activeSelf());
    EXPECT_EQ(
        log->Messages(engine::LogLevel::Error),
        (std::vector<std::string>{
            "[SkinResourceManager.GetPenAcc] 해당 스킨을 액세사리 타입으로 로드하지 못했습니다. skinId: 23",
            "[DefaultPen.TryAttach_Accessory] 해당 액세사리를 생성하지 못했습니다. skinId: 23"}));
    // The failure must not be remembered: once the resource exists, the same record has to succeed
    // on the same pen.
    RegisterAccessory(crown);
    pen->Attach(crown);
    ASSERT_NE(pen->CurrentAttachedAcc(), nullptr);
    // The suffix is added by Instantiate, which shows that the pen wears a copy and not the
    // template object.
    EXPECT_EQ(pen->CurrentAttachedAcc()->name, "acc_crown(Clone)");
}

TEST_F(AttachTest, AnAccessoryDestroyedElsewhereIsMadeAgain) {
    const auto* bow = MakeSkin(21, "PEN", "ACC", "acc_bow");
    RegisterAccessory(bow);
    pen->Attach(bow);
    // Destroyed behind the pen's back. Its record of made accessories now refers to a dead object,
    // which must count as missing and not be shown again.
    engine::Object::DestroyImmediate(pen->CurrentAttachedAcc());
    pen->Attach(bow);
    ASSERT_NE(pen->CurrentAttachedAcc(), nullptr);
    EXPECT_EQ(accessoryBuilds, 2);
}

TEST_F(AttachTest, ACopiedPenRefersToItsOwnPartsAndAccessory) {
    const auto* bow = MakeSkin(21, "PEN", "ACC", "acc_bow");
    RegisterAccessory(bow);
    pen->Attach(bow);
    // Copying must redirect references inside the pen to the matching parts of the copy. Otherwise
    // a skin put on the copy would change the original.
    engine::Object* copyObject = engine::Object::Instantiate(pen->gameObject());
    auto* copy = copyObject->GetComponent<NeonPen>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->bodyRenderer->transform()->IsChildOf(copyObject->transform()));
    EXPECT_TRUE(copy->accessaryParent->IsChildOf(copyObject->transform()));
    EXPECT_EQ(copy->rectTransform.get(), copyObject->transform());
    ASSERT_NE(copy->CurrentAttachedAcc(), nullptr);
    // The copy wears an accessory of its own, so hiding or switching it leaves the original's
    // alone.
    EXPECT_NE(copy->CurrentAttachedAcc(), pen->CurrentAttachedAcc());
    EXPECT_TRUE(copy->CurrentAttachedAcc()->transform()->IsChildOf(copyObject->transform()));
    copy->Attach(bow);  // its own accessory is reused, nothing is built
    // Copying the pen duplicated the accessory without a build, and the copy's record of made
    // accessories came along, so attaching the same one again finds it.
    EXPECT_EQ(accessoryBuilds, 1);
}

}  // namespace
}  // namespace pens_test
