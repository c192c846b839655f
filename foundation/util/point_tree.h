#pragma once
// `PointTree<T>`: a fixed-depth quadtree of values by 2D position; the root cell has depth 1 and
// the whole tree of cells is built up front (see PointNode).
#include <memory>

#include "foundation/util/point_node.h"

namespace Orbisk::Util::Quadtree {

template <class T>
class PointTree {
  public:
    PointTree(engine::Vector2 center, engine::Vector2 size, int depthLimit)
        : _rootNode(std::make_unique<PointNode<T>>(center, size, 1, depthLimit)) {}

    void Add(const T& t, engine::Vector2 pos) { _rootNode->Add(t, pos); }
    void Remove(const T& t) { _rootNode->Remove(t); }
    void Clear() { _rootNode->Clear(); }
    bool TryGetNearby(engine::Vector2 pos, T& value) const { return _rootNode->TryGetNearby(pos, value); }
    const PointNode<T>& Root() const { return *_rootNode; }

  private:
    std::unique_ptr<PointNode<T>> _rootNode;
};

}  // namespace Orbisk::Util::Quadtree
