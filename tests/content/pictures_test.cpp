// The generated pictures that screens load by path: every one the screens name exists and has a
// size that suits its place.
#include <gtest/gtest.h>

#include <string>

#include "content/pens_content.h"
#include "engine/core/resources.h"
#include "engine/render/render_module.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/headless_world.h"

namespace {

class PicturesTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::RenderModule::Install();  // the PNG loaders
    }
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
        return engine::Resources::Load<engine::Sprite>(path);
    }
};

// The language picker's flags and the two picture labels in every language (the label suffixes
// of the locale table; an empty suffix for languages without pictures of their own).
TEST_F(PicturesTest, FlagsAndPictureLabelsExistForEveryLanguage) {
    for (const char* flag : {"Arab", "English", "France", "Germany", "Italy", "Japan", "Korea", "Portugal",
                             "Spain", "Taiwan", "Turkey", "China"}) {
        auto sprite = Sprite(std::string("Country/") + flag);
        ASSERT_NE(sprite, nullptr) << flag;
        EXPECT_GT(sprite->texture()->width(), sprite->texture()->height()) << flag;
    }
    for (const char* suffix : {"Arab", "English", "France", "Germany", "Italy", "Japan", "Korea", "Spain",
                               "Turkey", "China", ""}) {
        for (const char* prefix : {"Fonts/Special_", "Fonts/Magic_"}) {
            const std::string path = std::string(prefix) + suffix;
            auto sprite = Sprite(path);
            ASSERT_NE(sprite, nullptr) << path;
            EXPECT_GE(sprite->texture()->height(), 64) << path;
            EXPECT_LE(sprite->texture()->width(), 640) << path;
        }
    }
}

// Every pen that a level can offer has its card picture under the pen's own name.
TEST_F(PicturesTest, EveryOfferablePenHasAPreview) {
    content::RegisterPensContent();
    const auto pens = content::PenTemplatePaths();
    ASSERT_GE(pens.size(), 13u);
    for (const std::string& path : pens) {
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name == "DummyPen") continue;  // the shop's preview pen is never offered
        auto sprite = Sprite("Pen/Preview/" + name);
        ASSERT_NE(sprite, nullptr) << name;
        // Something is drawn on it.
        int painted = 0;
        const engine::Texture& t = *sprite->texture();
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) painted += t.GetPixel(x, y).a > 0.5f;
        EXPECT_GT(painted, t.width() * t.height() / 50) << name;
    }
}

}  // namespace
