#pragma once
// `PointNode<T>`: one cell of a fixed-depth point quadtree. Values live only in last-depth cells;
// the nearest-value query looks only inside the one last-depth cell that holds the position.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Orbisk::Util::Quadtree {

// 32-bit key of a stored value: its hash (pointers hash by identity).
template <class T>
int32_t PointHashCode(const T& t) {
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<T>{}(t)));
}

template <class T>
class PointNode {
  public:
    struct Data {
        T Target{};
        engine::Vector2 Pos;
    };
    static constexpr int CHILD_NODE_SIZE = 4;

    // Builds this cell and, below it, the whole tree down to `depthLimit`.
    PointNode(engine::Vector2 center, engine::Vector2 size, int depth, int depthLimit)
        : center_(center),
          size_(size.x, size.y, 0),
          _depthSelf(depth),
          _depthLimit(depthLimit),
          _boundLeftBottom(center - size * 0.5f),
          _boundRightTop(center + size * 0.5f),
          _dataSet(std::make_unique<std::map<int32_t, Data>>()) {
        CreateChildNodes();
    }

    engine::Vector2 Center() const { return center_; }
    engine::Vector3 Size() const { return size_; }
    bool IsLastDepth() const { return _depthSelf == _depthLimit; }
    // Edges belong to the cell.
    bool InBound(engine::Vector2 pos) const {
        return _boundLeftBottom.x <= pos.x && pos.x <= _boundRightTop.x && _boundLeftBottom.y <= pos.y &&
               pos.y <= _boundRightTop.y;
    }

    void Add(const T& t, engine::Vector2 pos) {
        if (IsLastDepth()) {
            if (_dataSet) (*_dataSet)[PointHashCode(t)] = Data{t, pos};
            return;
        }
        if (PointNode* child = ChildAt(pos)) {
            child->Add(t, pos);
            return;
        }
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", pos.x, pos.y);
        engine::Log::Error(std::string("[Orbisk.Util.Quadtree.Node.Add] 정보를 추가하지 못했습니다. pos: ") +
                           buf);
    }

    // Removes `t` from every cell that holds it.
    void Remove(const T& t) {
        if (IsLastDepth()) {
            if (_dataSet) _dataSet->erase(PointHashCode(t));
            return;
        }
        for (auto& c : _childNodes)
            if (c) c->Remove(t);
    }

    // The value nearest to `pos` among those in the last-depth cell that holds `pos`.
    bool TryGetNearby(engine::Vector2 pos, T& value) const {
        value = T{};
        if (IsLastDepth()) {
            if (!_dataSet || _dataSet->empty()) return false;
            float best = std::numeric_limits<float>::max();
            for (const auto& kv : *_dataSet) {
                float d = (kv.second.Pos - pos).sqrMagnitude();
                if (d < best) {
                    best = d;
                    value = kv.second.Target;
                }
            }
            return true;
        }
        if (const PointNode* child = ChildAt(pos)) return child->TryGetNearby(pos, value);
        return false;
    }

    // Tears the tree down: a cleared tree holds nothing and stores nothing.
    void Clear() {
        for (auto& c : _childNodes) {
            if (c) c->Clear();
            c.reset();
        }
        _childNodes.clear();
        _dataSet.reset();
    }

    const std::vector<std::unique_ptr<PointNode>>& Children() const { return _childNodes; }
    // Stored entries of this cell (empty above the last depth).
    size_t DataCount() const { return _dataSet ? _dataSet->size() : 0; }

  private:
    void CreateChildNodes() {
        if (_depthSelf >= _depthLimit) return;
        engine::Vector2 half(size_.x / 2, size_.y / 2);
        float qx = size_.x / 4, qy = size_.y / 4;
        const engine::Vector2 centres[CHILD_NODE_SIZE] = {
            {center_.x - qx, center_.y - qy},  // left-bottom
            {center_.x + qx, center_.y - qy},  // right-bottom
            {center_.x - qx, center_.y + qy},  // left-top
            {center_.x + qx, center_.y + qy},  // right-top
        };
        _childNodes.reserve(CHILD_NODE_SIZE);
        for (const auto& c : centres)
            _childNodes.push_back(std::make_unique<PointNode>(c, half, _depthSelf + 1, _depthLimit));
    }
    PointNode* ChildAt(engine::Vector2 pos) const {
        for (const auto& c : _childNodes)
            if (c && c->InBound(pos)) return c.get();
        return nullptr;
    }

    engine::Vector2 center_;
    engine::Vector3 size_;
    int _depthSelf;
    int _depthLimit;
    engine::Vector2 _boundLeftBottom;
    engine::Vector2 _boundRightTop;
    std::unique_ptr<std::map<int32_t, Data>> _dataSet;
    std::vector<std::unique_ptr<PointNode>> _childNodes;
};

}  // namespace Orbisk::Util::Quadtree
