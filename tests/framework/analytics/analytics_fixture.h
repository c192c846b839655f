/*
 * Puts recording doubles behind the backend, play, attribution and social SDKs before each test,
 * so a test calls the analytics code and then reads back what reached each service. The token
 * table is a registered resource and the clock reads a member, so both can be changed in the
 * middle of a test. User::Init comes last in SetUp, once services, tokens and clock are in place.
 */
#pragma once
// A headless world with recording analytics services and an attribution token per event
// ("tok_" followed by the field name).
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/resources.h"
#include "framework/analytics/adjust_events.h"
#include "framework/analytics/analytics.h"
#include "framework/profile/user.h"
#include "sdk/analytics_attribution.h"
#include "sdk/analytics_backend.h"
#include "sdk/analytics_play.h"
#include "sdk/analytics_social.h"
#include "support/headless_world.h"

namespace analytics_test {

class AnalyticsTest : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        backend = std::make_shared<sdk::RecordingBackendAnalytics>();
        play = std::make_shared<sdk::RecordingPlayAnalytics>();
        attribution = std::make_shared<sdk::RecordingAttributionSdk>();
        social = std::make_shared<sdk::RecordingSocialSdk>();
        // Starts out ready because gated sends skip the backend while the social SDK is not
        // initialized.
        social->SetInitialized(true);
        sdk::BackendAnalytics::SetInstance(backend);
        sdk::PlayAnalytics::SetInstance(play);
        sdk::AttributionSdk::SetInstance(attribution);
        sdk::SocialSdk::SetInstance(social);
        nlohmann::json tokens = nlohmann::json::object();
        for (const auto& f : Orbisk::Core::AdjustEvents::FieldNames()) tokens[f] = "tok_" + f;
        SetTokens(tokens);
        now = engine::DateTime::FromCivil(2026, 3, 5, 12, 0, 0).ticks;
        // Reads the member at each call, so assigning or adding to it moves the clock at once.
        engine::DateTime::SetNowSource([this] { return engine::DateTime{now}; });
        Orbisk::Core::User::Init();
    }
    void SetTokens(const nlohmann::json& tokens) {
        engine::Resources::RegisterJson("Orbisk/AdjustEvents", tokens);
        Orbisk::Core::AdjustEvents::ResetForTests();
    }
    // Empties the recordings only. Markers saved in Prefs survive, which lets a test show that a
    // repeated call sends nothing.
    void Clear() {
        backend->Clear();
        play->Clear();
        attribution->Clear();
        social->Clear();
    }
    // Parameter names in the order sent.
    static std::vector<std::string> Names(const std::vector<sdk::AnalyticsParameter>& params) {
        std::vector<std::string> out;
        for (const auto& p : params) out.push_back(p.name);
        return out;
    }

    std::shared_ptr<sdk::RecordingBackendAnalytics> backend;
    std::shared_ptr<sdk::RecordingPlayAnalytics> play;
    std::shared_ptr<sdk::RecordingAttributionSdk> attribution;
    std::shared_ptr<sdk::RecordingSocialSdk> social;
    int64_t now = 0;
};

}  // namespace analytics_test
