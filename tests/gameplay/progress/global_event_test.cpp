/*
 * Drives the static event bus through its whole life: refusals before Initialize, registering and
 * removing handlers by int key, notifying them, and Release. The bus is one shared instance behind
 * static calls, so the tests call Initialize themselves and the first one depends on finding no
 * instance yet. Handlers are lambdas that count or record their calls, and the recorded order
 * shows which handlers a Notify reached. The captured log shows whether a refusal was reported.
 */
#include "gameplay/progress/global_event.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_world.h"

namespace {
using Script::GlobalEvent;
using Script::GlobalEventHandler;
using Script::GlobalEventType;

class GlobalEventTest : public testing_support::HeadlessWorld {
  protected:
    void TearDown() override { HeadlessWorld::TearDown(); }
    bool Warned(const std::string& text) const { return log->Contains(text); }
};

TEST_F(GlobalEventTest, BeforeInitializeEveryCallRefusesWithItsWarning) {
    GlobalEventHandler h([](Script::IGlobalEventData*) {});
    EXPECT_FALSE(GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_SKIN, h));
    EXPECT_TRUE(Warned("[GlobalEvent - Regist] Instance is null !"));
    EXPECT_FALSE(GlobalEvent::Unregist(GlobalEventType::EQUIP_PEN_SKIN, h));
    EXPECT_TRUE(Warned("[GlobalEvent - Unregist] Instance is null !"));
    EXPECT_FALSE(GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN));
    EXPECT_TRUE(Warned("[GlobalEvent - Notify] Instance is null !"));

    // A later Initialize starts empty; a second one keeps what was registered.
    GlobalEvent::Initialize();
    int calls = 0;
    GlobalEventHandler counter([&](Script::IGlobalEventData*) { ++calls; });
    // With an instance in place, a key nobody registered for is a success, unlike the same call
    // before Initialize.
    EXPECT_TRUE(GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN));
    EXPECT_TRUE(GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_SKIN, counter));
    // Had this call replaced the bus, counter would be gone and calls would stay at 0 instead of
    // reaching 1.
    GlobalEvent::Initialize();
    GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalEventTest, NotifyWithoutHandlersIsTrue) {
    GlobalEvent::Initialize();
    EXPECT_TRUE(GlobalEvent::Notify(GlobalEventType::EQUIP_THEME_FRAME, nullptr));
    EXPECT_TRUE(log->Messages(engine::LogLevel::Warning).empty());
}

TEST_F(GlobalEventTest, HandlersRunInOrderAndDuplicatesRunTwice) {
    GlobalEvent::Initialize();
    std::vector<int> order;
    // Must outlive the Notify below, as the bus hands the handler this very pointer and the test
    // compares addresses.
    Script::IGlobalEventData payload;
    Script::IGlobalEventData* seen = nullptr;
    GlobalEventHandler a([&](Script::IGlobalEventData* p) { order.push_back(1), seen = p; });
    GlobalEventHandler b([&](Script::IGlobalEventData*) { order.push_back(2); });
    GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_SKIN, a);
    GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_SKIN, b);
    GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_SKIN, a);
    // Registered under another key, so this b must not add a fourth entry to the order.
    GlobalEvent::Regist(GlobalEventType::EQUIP_PEN_ACC, b);
    EXPECT_TRUE(GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN, &payload));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(seen, &payload);

    // One Unregist takes out the last occurrence only.
    order.clear();
    // The chain is a, b, a. Removing the last a leaves a, b and gives 1, 2; removing the first
    // would leave b, a and give 2, 1.
    EXPECT_TRUE(GlobalEvent::Unregist(GlobalEventType::EQUIP_PEN_SKIN, a));
    GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A copy of a handler is the same handler; another handler with the same body is not.
    order.clear();
    GlobalEventHandler copyOfB = b;
    GlobalEventHandler lookalike([&](Script::IGlobalEventData*) { order.push_back(2); });
    // True says that the key is known, not that a handler was taken out, so an unmatched handler
    // is no failure here.
    EXPECT_TRUE(GlobalEvent::Unregist(GlobalEventType::EQUIP_PEN_SKIN, lookalike));
    EXPECT_TRUE(GlobalEvent::Unregist(GlobalEventType::EQUIP_PEN_SKIN, copyOfB));
    GlobalEvent::Notify(GlobalEventType::EQUIP_PEN_SKIN);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(GlobalEventTest, UnregistOfUnknownKeyWarnsAndKnownEmptyKeyIsTrue) {
    GlobalEvent::Initialize();
    int calls = 0;
    GlobalEventHandler h([&](Script::IGlobalEventData*) { ++calls; });
    EXPECT_FALSE(GlobalEvent::Unregist(GlobalEventType::CLOSE_SKIN_SHOP, h));
    // The warning prints the key as a number, so this text also pins the value of CLOSE_SKIN_SHOP
    // to 200000.
    EXPECT_TRUE(Warned("[GlobalEvent - OnRegist] Key(200000) is not registed !"));

    EXPECT_TRUE(GlobalEvent::Regist(GlobalEventType::CLOSE_SKIN_SHOP, h));
    EXPECT_TRUE(GlobalEvent::Unregist(GlobalEventType::CLOSE_SKIN_SHOP, h));
    EXPECT_TRUE(GlobalEvent::Unregist(GlobalEventType::CLOSE_SKIN_SHOP, h));  // empty chain stays known
    EXPECT_TRUE(GlobalEvent::Notify(GlobalEventType::CLOSE_SKIN_SHOP));
    EXPECT_EQ(calls, 0);
}

TEST_F(GlobalEventTest, NoHandlerIsRefused) {
    GlobalEvent::Initialize();
    // Key 1 has no chain, yet the warnings below are about the missing handler, so that check
    // comes before the key lookup. Default-constructed and nullptr handlers both count as missing.
    EXPECT_FALSE(GlobalEvent::Regist(1, GlobalEventHandler()));
    EXPECT_FALSE(GlobalEvent::Unregist(1, GlobalEventHandler(nullptr)));
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"[GlobalEvent - OnRegist] RegistAction is null !",
                                        "[GlobalEvent - OnRegist] RegistAction is null !"}));
}

TEST_F(GlobalEventTest, HandlersMayChangeTheChainDuringNotify) {
    GlobalEvent::Initialize();
    const int key = GlobalEventType::CLOSE_SKIN_SHOP;
    std::vector<std::string> calls;
    // Declared before the lambdas because first captures them by reference; their values are read
    // when Notify runs, after the assignments below.
    GlobalEventHandler second, late;
    // The first handler unregisters itself and the second, and registers a third.
    GlobalEventHandler first;
    // Assigned after its declaration so that the lambda can name first and unregister itself.
    first = GlobalEventHandler([&](Script::IGlobalEventData*) {
        calls.push_back("first");
        GlobalEvent::Unregist(key, first);
        GlobalEvent::Unregist(key, second);
        GlobalEvent::Regist(key, late);
    });
    second = GlobalEventHandler([&](Script::IGlobalEventData*) { calls.push_back("second"); });
    late = GlobalEventHandler([&](Script::IGlobalEventData*) { calls.push_back("late"); });
    GlobalEvent::Regist(key, first);
    GlobalEvent::Regist(key, second);
    EXPECT_TRUE(GlobalEvent::Notify(key));
    // A change made mid-walk acts at once for removal but not for addition: second is skipped in
    // this round, and late has to wait for the next Notify.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    GlobalEvent::Notify(key);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});

    // A handler that ends the bus mid-walk stops the walk safely.
    GlobalEvent::Release();
    GlobalEvent::Initialize();
    calls.clear();
    GlobalEventHandler ender([&](Script::IGlobalEventData*) {
        calls.push_back("ender");
        GlobalEvent::Release();
    });
    GlobalEvent::Regist(key, ender);
    // Placed behind ender, so it would show up in calls if the walk went on after Release.
    GlobalEvent::Regist(key, second);
    EXPECT_TRUE(GlobalEvent::Notify(key));
    EXPECT_EQ(calls, std::vector<std::string>{"ender"});
}

}  // namespace
