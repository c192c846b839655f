/*
 * Builds a fixed list of event names and, on first use, reads a token for each from a JSON asset
 * into a map that `Get` searches. Names without a text value stay out of the map, so they read as
 * empty, just like unknown names.
 */
#include "framework/analytics/adjust_events.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"

namespace Orbisk::Core {

namespace {
std::unique_ptr<AdjustEvents> _instance;
}

// Gives 43 names: 4 for opening and starts, 10 for levels 1 to 10, 14 for 20 to 150 in tens, 13
// for impressions and 2 for the shop.
const std::vector<std::string>& AdjustEvents::FieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"first_open", "level_1_start", "level_2_start", "level_3_start"};
        for (int i = 1; i <= 10; ++i) n.push_back("level_" + std::to_string(i) + "_end");
        for (int i = 20; i <= 150; i += 10) n.push_back("level_" + std::to_string(i) + "_end");
        for (int c : {1, 3, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100})
            n.push_back("ad_impression_" + std::to_string(c));
        n.push_back("first_visit_shop");
        n.push_back("first_shop_ad_reward");
        return n;
    }();
    return names;
}

const AdjustEvents& AdjustEvents::singleton() {
    if (!_instance) {
        // The instance is stored before the asset is read, so a missing asset is tried and logged
        // once, not on every call.
        _instance = std::make_unique<AdjustEvents>();
        auto asset = engine::Resources::Load<engine::JsonAsset>("Orbisk/AdjustEvents");
        if (!asset || !asset->value.is_object()) {
            engine::Log::Error(
                "[Orbisk.AdjustEvents.singleton] settings asset Orbisk/AdjustEvents is missing; "
                "attribution events are off");
        } else {
            for (const auto& name : FieldNames()) {
                auto it = asset->value.find(name);
                if (it != asset->value.end() && it->is_string())
                    _instance->tokens_[name] = it->get<std::string>();
            }
        }
    }
    return *_instance;
}

std::string AdjustEvents::Get(const std::string& field) const {
    auto it = tokens_.find(field);
    return it == tokens_.end() ? "" : it->second;
}

// References from `singleton()` dangle after this; the next call loads the asset again.
void AdjustEvents::ResetForTests() {
    _instance.reset();
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Core::AdjustEvents", &AdjustEvents::ResetForTests};
}  // namespace

}  // namespace Orbisk::Core
