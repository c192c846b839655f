#pragma once
// A headless world with empty static tables, no loader singleton and English as the language.
#include "framework/statics/data_base.h"
#include "framework/statics/extension_method.h"
#include "framework/statics/helper.h"
#include "support/headless_world.h"

class StaticsTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Orbisk::Statics::ExtensionMethod::SetLanguageSource([this] { return language; });
    }

    int language = 10;
};
