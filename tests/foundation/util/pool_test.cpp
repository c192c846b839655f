/*
 * Tests the generic pool, the pool of engine objects built around it and a cache of loaded
 * resources. A PoolBase is filled to capacity on construction by its generator, moves items
 * between active and inactive through Get and Return, and hands unwanted ones to its terminator.
 * Items record the callbacks they receive, which makes the order of lifecycle events checkable.
 * Errors thrown by the generator or terminator are logged, and the pool must keep its counts right
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "foundation/util/object_pool.h"
#include "foundation/util/pool_base.h"
#include "foundation/util/simple_resource_pool.h"
#include "support/headless_world.h"

namespace {

using Orbisk::Util::IPoolBase;
using Orbisk::Util::IPoolObject;
using Orbisk::Util::ObjectPool;
using Orbisk::Util::PoolBase;

// Keeps its events in call order and stores the owning pool, which the pool sets and later clears
// through SetOwnPool.
struct Item : IPoolObject {
    explicit Item(int id) : id(id) {}
    int id;
    IPoolBase* pool = nullptr;
    std::vector<std::string> events;
    IPoolBase* OwnPool() const override { return pool; }
    void SetOwnPool(IPoolBase* p) override { pool = p; }
    void OnGenerate() override { events.push_back("gen"); }
    void OnGet() override { events.push_back("get"); }
    void OnReturn() override { events.push_back("ret"); }
    void OnTerminate() override { events.push_back("term"); }
};
using ItemPtr = std::shared_ptr<Item>;

class PoolTest : public testing_support::HeadlessWorld {
  protected:
    // Ids are handed out from 0 in creation order, so a test can tell from an id how deep an item
    // lies in the stack. The callbacks capture the fixture, which outlives a pool held in a local
    // variable of the test body.
    std::unique_ptr<PoolBase<ItemPtr>> MakePool(int capacity) {
        return std::make_unique<PoolBase<ItemPtr>>(
            nullptr, [this](ItemPtr) { return std::make_shared<Item>(next++); },
            [this](ItemPtr item) { terminated.push_back(item->id); }, capacity);
    }
    int next = 0;
    std::vector<int> terminated;
};

TEST_F(PoolTest, StartsFullAndGrowsOnlyWhenAllowed) {
    auto pool = MakePool(3);
    EXPECT_EQ(pool->InactiveCount(), 3);
    ItemPtr a = pool->Get(), b = pool->Get(), c = pool->Get();
    EXPECT_EQ(pool->InactiveCount(), 0);
    EXPECT_EQ(pool->Get(false), nullptr);
    // Growing adds exactly one item, taking the capacity from 3 to 4.
    ItemPtr d = pool->Get(true);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pool->Capacity(), 4);
    EXPECT_EQ(d->events, (std::vector<std::string>{"gen", "get"}));  // a new item gets no Return events
    // Items made in advance are put through a return while the pool is filled, hence the "ret"
    // before the first "get".
    EXPECT_EQ(a->events, (std::vector<std::string>{"gen", "ret", "get"}));
    EXPECT_EQ(a->OwnPool(), pool.get());
}

TEST_F(PoolTest, LastReturnedIsFirstOutAndDoubleReturnIsIgnored) {
    auto pool = MakePool(3);
    ItemPtr a = pool->Get();
    ItemPtr b = pool->Get();
    pool->Return(a);
    pool->Return(a);
    // Two of three were taken and one came back, leaving 2. Counting the second return would give
    // 3 and let the same item be handed out twice.
    EXPECT_EQ(pool->InactiveCount(), 2);
    EXPECT_EQ(pool->Get(), a);
    pool->Return(std::make_shared<Item>(99));  // not from this pool
    EXPECT_EQ(pool->Count(), 3);
    EXPECT_TRUE(pool->Contains(std::any(b)));
    // The argument is a std::any, and one holding another type is simply not contained.
    EXPECT_FALSE(pool->Contains(std::any(42)));
}

TEST_F(PoolTest, ResizeTerminatesOnlyExcessInactives) {
    auto pool = MakePool(10);
    // The last item made comes out first, so ids 0 to 7 stay inactive.
    ItemPtr a = pool->Get(), b = pool->Get();  // ids 9 and 8 are handed out
    pool->Resize(5);
    EXPECT_EQ(pool->ActiveCount(), 2);
    EXPECT_EQ(pool->InactiveCount(), 3);
    // With two items active, a capacity of 5 leaves room for three inactive ones. Ids 0 to 2 stay
    // and 3 to 7 are terminated.
    EXPECT_EQ(terminated, (std::vector<int>{3, 4, 5, 6, 7}));
    terminated.clear();
    pool->Resize(6);
    // Capacity 1 cannot hold the two active items, so the call changes nothing and 6 stands.
    // Growing to 6 just before created no items either, as the total of 5 below confirms.
    pool->Resize(1);
    EXPECT_EQ(pool->Capacity(), 6);
    EXPECT_TRUE(terminated.empty());
    // One above the limit, which is logged.
    pool->Resize(2147483592);
    EXPECT_EQ(log->Messages(engine::LogLevel::Info),
              std::vector<std::string>{"Resize : capacity greater than Limit(2147483592/2147483591)"});
    EXPECT_THROW(pool->Resize(-1), std::out_of_range);
    pool->Clear();
    EXPECT_EQ(pool->Count(), 0);
    // Clear terminates active items too: two active plus three inactive. The caller's pointer to a
    // stays valid, but its link to the pool is gone.
    EXPECT_EQ(terminated.size(), 5u);
    EXPECT_EQ(a->events.back(), "term");
    EXPECT_EQ(a->OwnPool(), nullptr);
}

TEST_F(PoolTest, ConstructionAndFailuresKeepPoolConsistent) {
    EXPECT_THROW(PoolBase<ItemPtr>(nullptr, nullptr, nullptr, 1), std::invalid_argument);
    try {
        PoolBase<ItemPtr>(
            nullptr, [](ItemPtr) { return nullptr; }, nullptr, 1);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "PoolBase : terminator is null");
    }
    int made = 0;
    PoolBase<ItemPtr> flaky(
        nullptr,
        [&](ItemPtr) -> ItemPtr {
            // Calls 0 and 2 succeed while 1 and 3 throw, so four attempts leave two items and two
            // logged exceptions.
            if (made++ % 2 == 1) throw std::runtime_error("generator broke");
            return std::make_shared<Item>(made);
        },
        [&](ItemPtr) { throw std::runtime_error("terminator broke"); }, 4);
    EXPECT_EQ(flaky.InactiveCount(), 2);  // failed makes are skipped
    EXPECT_EQ(log->Messages(engine::LogLevel::Exception).size(), 2u);
    // The terminator throws for both items, yet both are dropped, which brings the logged
    // exceptions to four.
    flaky.Clear();
    EXPECT_EQ(flaky.Count(), 0);
    EXPECT_EQ(log->Messages(engine::LogLevel::Exception).size(), 4u);
    EXPECT_EQ(PoolBase<ItemPtr>::GetOptimalCapacity(0), 4);
    // Capacities round up to a power of two, with 4 as the smallest and Limit as the largest.
    EXPECT_EQ(PoolBase<ItemPtr>::GetOptimalCapacity(5), 8);
    EXPECT_EQ(PoolBase<ItemPtr>::GetOptimalCapacity(9), 16);
    EXPECT_EQ(PoolBase<ItemPtr>::GetOptimalCapacity(2147483600), PoolBase<ItemPtr>::Limit);
}

using engine::Object;

class Bullet : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(Bullet)
};

TEST_F(PoolTest, ObjectPoolCopiesDeactivatesAndDestroys) {
    Object* tmpl = engine::Object::Create("Bullet");
    Bullet* origin = tmpl->AddComponent<Bullet>();
    Object* parent = engine::Object::Create("Pool");
    int inits = 0;
    ObjectPool<Bullet> pool(
        origin, parent, [&](Bullet*) { ++inits; }, 2);
    // The initializer runs once for each copy made in advance.
    EXPECT_EQ(inits, 2);
    Bullet* b = pool.Get();
    ASSERT_NE(b, nullptr);
    // The copy carries the template's plain name, with no suffix added.
    EXPECT_EQ(b->gameObject()->name, "Bullet");
    EXPECT_EQ(b->transform()->parent(), parent->transform());
    EXPECT_FALSE(pool.GetInactives().front()->gameObject()->activeSelf());
    // Activated by hand so that the check after Return proves the pool switches the object off.
    b->gameObject()->SetActive(true);
    pool.Return(b);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    Bullet* other = pool.GetInactives().front();
    engine::Object::DestroyImmediate(other->gameObject());  // destroyed behind the pool's back
    // Must cope with an entry whose object is already gone and still destroy the other one.
    pool.Clear();
    // Gives pending destruction a frame to finish before the children are counted.
    Step(1);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST_F(PoolTest, ResourcePoolRetriesMissingPaths) {
    using Pool = Orbisk::Util::SimpleResourcePool<engine::TextAsset>;
    EXPECT_EQ(Pool::GetResource("nothing/here"), nullptr);
    // A miss is not remembered: the second request tries again and logs a second error.
    EXPECT_EQ(Pool::GetResource("nothing/here"), nullptr);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(log->Messages(engine::LogLevel::Error)[0],
              "[SimpleResourcePool<TextAsset>.GetResource] 해당 경로의 리소스를 로드하지 못했습니다. path: "
              "nothing/here");
    engine::Resources::RegisterText("pool/text", "hi");
    auto first = Pool::GetResource("pool/text");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Pool::GetResource("pool/text"));
}

}  // namespace
