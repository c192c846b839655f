/*
 * Covers how a Material stores named properties, which property its main colour comes from, what a
 * copy shares with its source and who owns its textures. Values go in by name and come back by
 * name, by id or through accessors such as color() and mainTexture(). The headless world fixture
 * also provides the log that is searched for the missing-shader message.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

using namespace engine;

class MaterialTest : public testing_support::HeadlessWorld {};

TEST_F(MaterialTest, NamedPropertiesByNameAndId) {
    Material m;
    Texture brush(1, 1);
    m.SetVector("_Pos", Vector4(0.25f, 0.75f));
    m.SetFloat("_BrashSize", 12.5f);
    m.SetFloat("_Aspect", 0.5f);
    m.SetTexture("_BrashTex", &brush);
    m.SetColor("_BaseColor", Color(0, 1, 0, 0.5f));
    EXPECT_EQ(m.GetVector(Material::PropertyToID("_Pos")), Vector4(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(m.GetFloat("_BrashSize"), 12.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Aspect"), 0.5f);
    EXPECT_EQ(m.GetTexture("_BrashTex"), &brush);
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(Material::PropertyToID("_Pos"), Material::PropertyToID("_Pos"));
    EXPECT_NE(Material::PropertyToID("_Pos"), Material::PropertyToID("_Aspect"));
    // Unset properties read as defaults.
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
}

TEST_F(MaterialTest, MainColourFollowsTheShadersColourProperty) {
    Material plain;
    EXPECT_EQ(plain.color(), Color::white());
    plain.SetColor(Color::red());
    EXPECT_EQ(plain.GetColor("_Color"), Color::red());
    // Engine/Unlit takes its main colour from _BaseColor, whereas the default material above uses
    // _Color, so color() has to follow the shader.
    Material unlit("Engine/Unlit");
    unlit.SetColor("_BaseColor", Color::blue());
    EXPECT_EQ(unlit.color(), Color::blue());
    EXPECT_EQ(unlit.blendMode(), BlendMode::StraightOver);
}

TEST_F(MaterialTest, CopiesAreIndependent) {
    auto tex = std::make_shared<Texture>(1, 1);
    Material a("Engine/Premultiplied");
    a.SetColor(Color::red());
    a.SetMainTexture(tex);
    // Edits after this point go to b alone, so a must keep its red colour, its texture and its
    // lack of _X, while both report the same shader pointer.
    Material b(a);
    b.SetColor(Color::green());
    b.SetFloat("_X", 3);
    b.SetMainTexture(nullptr);
    EXPECT_EQ(a.color(), Color::red());
    EXPECT_FALSE(a.HasProperty("_X"));
    EXPECT_EQ(a.mainTexture(), tex.get());
    EXPECT_EQ(b.shader(), a.shader());
}

TEST_F(MaterialTest, TextureReferencesEmptyWhenTheTextureIsGone) {
    Material m;
    {
        Texture t(1, 1);
        // A raw pointer gives the material no ownership, yet once the texture dies at the end of
        // this scope mainTexture() must give null, not a stale address.
        m.SetMainTexture(&t);
        EXPECT_EQ(m.mainTexture(), &t);
    }
    EXPECT_EQ(m.mainTexture(), nullptr);
    // A shared texture is kept alive by the material.
    std::weak_ptr<Texture> weak;
    {
        auto t = std::make_shared<Texture>(1, 1);
        weak = t;
        m.SetMainTexture(t);
    }
    EXPECT_FALSE(weak.expired());
}

TEST_F(MaterialTest, UnknownShaderFallsBackToTheDefault) {
    Material m("No/Such");
    EXPECT_EQ(m.shader(), Shader::Default());
    EXPECT_TRUE(log->Contains("Shader not found: No/Such"));
}

}  // namespace
