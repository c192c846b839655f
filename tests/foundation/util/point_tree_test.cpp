/*
 * Checks a quadtree that files values under positions and answers nearest-value queries from a
 * single cell. Values are added to last-depth cells, and a query goes down to the cell containing
 * its point and compares only the entries there. A value's hash identifies it within a cell, so
 * the tests choose hashes to force collisions. Failed lookups must reset the output as well as
 * return false.
 */
#include "foundation/util/point_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/headless_world.h"

using engine::Vector2;
using Orbisk::Util::Quadtree::PointNode;
using Orbisk::Util::Quadtree::PointTree;

namespace {
// A value whose hash code the test chooses.
struct Tagged {
    // Set by hand so that two values with different names can share a hash.
    int hash = 0;
    std::string name;
    bool operator==(const Tagged&) const = default;
};
}  // namespace

// Must be declared before PointTree<Tagged> is first used, since a specialization cannot follow
// its implicit instantiation.
template <>
struct std::hash<Tagged> {
    size_t operator()(const Tagged& t) const { return static_cast<size_t>(t.hash); }
};

namespace {

class PointTreeTest : public testing_support::HeadlessWorld {};

// Counts the nodes and the last-depth cells, and finds the cell holding a position.
void Walk(const PointNode<int>& n, int& nodes, int& leaves) {
    ++nodes;
    if (n.IsLastDepth()) ++leaves;
    for (const auto& c : n.Children()) Walk(*c, nodes, leaves);
}
// Returns the first last-depth cell holding data, which is unambiguous while the tree contains one
// value.
const PointNode<int>* CellWith(const PointNode<int>& n) {
    if (n.IsLastDepth()) return n.DataCount() ? &n : nullptr;
    for (const auto& c : n.Children())
        if (auto* f = CellWith(*c)) return f;
    return nullptr;
}

TEST_F(PointTreeTest, DepthThreeHasTwentyOneNodesAndFirstChildTakesSharedEdges) {
    // Points on a shared edge go to the lower x and lower y side. For (2, 0), y = 0 selects the
    // lower right quadrant, then x = 2 is the border between two of its cells and the left one
    // wins, centred at (1, -1).
    struct Case {
        Vector2 pos, cellCenter;
    } cases[] = {{{1, 1}, {1, 1}}, {{0, 0}, {-1, -1}}, {{-4, 4}, {-3, 3}}, {{2, 0}, {1, -1}}};
    for (auto c : cases) {
        PointTree<int> tree({0, 0}, {8, 8}, 3);
        int nodes = 0, leaves = 0;
        Walk(tree.Root(), nodes, leaves);
        // One root, 4 children and 16 last-depth cells make 21.
        EXPECT_EQ(nodes, 21);
        EXPECT_EQ(leaves, 16);
        tree.Add(7, c.pos);
        const PointNode<int>* cell = CellWith(tree.Root());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Center(), c.cellCenter) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(cell->Size().x, 2.0f);
    }
}

TEST_F(PointTreeTest, OutsideRootLogsErrorButDepthOneStoresAnything) {
    PointTree<int> tree({0, 0}, {8, 8}, 3);
    // The root spans -4 to 4, so x = 5 falls outside.
    tree.Add(1, {5, 0});
    EXPECT_TRUE(
        log->Contains("[Orbisk.Util.Quadtree.Node.Add] 정보를 추가하지 못했습니다. pos: (5.00, 0.00)"));
    int v = -1;
    EXPECT_FALSE(tree.TryGetNearby({5, 0}, v));
    // A failed query overwrites the old -1 with the default value.
    EXPECT_EQ(v, 0);

    // With depth 1 the root is itself the last-depth cell, and it takes data without a bounds
    // check.
    PointTree<int> flat({0, 0}, {8, 8}, 1);
    flat.Add(9, {100, 100});
    EXPECT_TRUE(flat.TryGetNearby({0, 0}, v));
    EXPECT_EQ(v, 9);
}

TEST_F(PointTreeTest, QueryLooksOnlyInItsOwnCellAndPicksNearest) {
    PointTree<int> tree({0, 0}, {8, 8}, 3);
    tree.Add(1, {1.5f, 1.5f});
    // Both points lie in the cell from 0 to 2, so the two queries below are decided by distance
    // alone.
    tree.Add(2, {0.5f, 0.5f});
    int v = -1;
    EXPECT_TRUE(tree.TryGetNearby({0.6f, 0.6f}, v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(tree.TryGetNearby({1.9f, 1.9f}, v));
    EXPECT_EQ(v, 1);
    // (−0.1, 0.5) lies in the neighbouring cell, which is empty, though value 2 is near.
    EXPECT_FALSE(tree.TryGetNearby({-0.1f, 0.5f}, v));
    EXPECT_EQ(v, 0);
}

TEST_F(PointTreeTest, SameValueTwiceAndSharedHashes) {
    PointTree<int> tree({0, 0}, {8, 8}, 2);
    tree.Add(5, {1, 1});
    tree.Add(5, {2, 2});    // same cell: one entry, second position
    tree.Add(5, {-2, -2});  // other cell: a second entry
    int v = 0;
    EXPECT_TRUE(tree.TryGetNearby({3, 3}, v));
    EXPECT_TRUE(tree.TryGetNearby({-3, -3}, v));
    // One call removes the value from both cells.
    tree.Remove(5);
    EXPECT_FALSE(tree.TryGetNearby({3, 3}, v));
    EXPECT_FALSE(tree.TryGetNearby({-3, -3}, v));
    tree.Remove(42);  // not stored: nothing happens

    PointTree<Tagged> tagged({0, 0}, {8, 8}, 2);
    tagged.Add({1, "first"}, {1, 1});
    tagged.Add({1, "second"}, {3, 3});
    Tagged t;
    EXPECT_TRUE(tagged.TryGetNearby({1, 1}, t));
    // The same hash in the same cell replaces the entry, so even a query at the first position
    // finds the second value.
    EXPECT_EQ(t.name, "second");
}

TEST_F(PointTreeTest, ClearedTreeHoldsNothing) {
    PointTree<int> tree({0, 0}, {8, 8}, 3);
    tree.Add(3, {1, 1});
    tree.Clear();
    int v = -1;
    EXPECT_FALSE(tree.TryGetNearby({1, 1}, v));
    EXPECT_TRUE(tree.Root().Children().empty());
}

}  // namespace
