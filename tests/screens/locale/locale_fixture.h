/*
 * Gives the locale tests a world where texts, fonts and the current language are all known. SetUp
 * prepares it before each test; a test then picks a language with SetLanguage, builds its objects
 * with NewRect and adds the pictures it needs through Picture. The text lookup reads App's
 * language through a callback, so a later SetLanguage is seen without repeating SetUp. Fonts and
 * sprites are compared by pointer.
 */
#pragma once
// A headless world with a small text table, a distinct font registered under every language's
// font path, a picture under some label-picture and flag paths, and the language held by App.
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/app/app.h"
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/locale.h"
#include "support/headless_world.h"

class LocaleWorld : public testing_support::HeadlessWorld {
  protected:
    static inline const char* kFontPaths[] = {
        "Fonts/Arab",   "Fonts/English",    "Fonts/France",    "Fonts/Germany", "Fonts/Italia",
        "Fonts/Japan",  "Fonts/Korea",      "Fonts/Portugal",  "Fonts/Spain",   "Fonts/Thai",
        "Fonts/Turkey", "Fonts/China_Simp", "Fonts/China_Trad"};

    void SetUp() override {
        HeadlessWorld::SetUp();
        Orbisk::Statics::ExtensionMethod::SetLanguageSource(
            [] { return static_cast<int>(Orbisk::Core::App::Language()); });
        // Columns are left out on purpose in places: LANGUAGE has no "id_" entry, so the
        // Indonesian caption comes out empty.
        Orbisk::Statics::DataBase::Parse<Orbisk::Statics::Locale>(R"([{"id":0,"key":""},
            {"id":1,"key":"LOBBY_DAILY","en":"Daily","ko":"출석","id_":"Harian","ru":"Ежедневно","th":"รายวัน","fr":"Quotidien"},
            {"id":2,"key":"LANGUAGE","en":"English","ko":"한국어","fr":"Français","th":"ไทย"}])");
        for (const char* path : kFontPaths) {
            // All paths load the same file, but each gets its own Font object, so a pointer
            // comparison still tells which path a label used.
            auto font = engine::Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
            fonts[path] = font;
            engine::Resources::Register<engine::Font>(path, font);
        }
    }

    // Registers a 1x1 sprite under `path` and returns it.
    std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
        auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
        engine::Resources::Register<engine::Sprite>(path, sprite);
        return sprite;
    }
    static void SetLanguage(int value) {
        Orbisk::Core::App::SetLanguage(static_cast<Orbisk::Core::SystemLanguage>(value));
    }
    static engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent = nullptr) {
        return static_cast<engine::RectTransform*>(
            engine::Object::CreateWith<engine::RectTransform>(name, parent)->transform());
    }

    std::map<std::string, std::shared_ptr<engine::Font>> fonts;
};
