/*
 * Creates placed copies of objects or prefabs and sets the layer of a whole tree. Both Instantiate
 * overloads reject a null origin, copy it without a parent and leave the rest to Place, so
 * placement rules live in one spot. Failures are logged and come back as null.
 */
#include "foundation/util/object_util.h"

#include "engine/core/transform.h"

namespace Orbisk::Util {
namespace {

engine::Object* Place(engine::Object* copy, engine::Object* parent, engine::Vector3 pos,
                      engine::Vector3 scale, engine::Quaternion rot) {
    if (!copy) {
        engine::Log::Error("[ObjectUtil.Instantiate] 오브젝트 생성에 실패했습니다.");
        return nullptr;
    }
    engine::Transform* t = copy->transform();
    if (parent) t->SetParent(parent->transform(), true);
    // These follow SetParent because they are local values: position, scale and rotation count
    // relative to the parent, and whatever parenting did to them is overwritten.
    t->SetLocalPosition(pos);
    t->SetLocalScale(scale);
    t->SetLocalRotation(rot);
    return copy;
}

// The layer is written as given, with no range test, and `node` must not be null; the public
// method checks only the object.
void SetLayerTree(engine::Transform* node, int layer) {
    node->gameObject()->layer = layer;
    const int count = node->childCount();
    for (int i = 0; i < count; ++i)
        if (engine::Transform* child = node->GetChild(i)) SetLayerTree(child, layer);
}

}  // namespace

engine::Object* ObjectUtil::Instantiate(const engine::Object* origin, engine::Object* parent,
                                        engine::Vector3 pos, engine::Vector3 scale, engine::Quaternion rot) {
    if (!origin) {
        engine::Log::Error("[ObjectUtil.Instantiate] 프리팹을 찾을 수 없습니다.");
        return nullptr;
    }
    return Place(engine::Object::Instantiate(origin, nullptr), parent, pos, scale, rot);
}

engine::Object* ObjectUtil::Instantiate(const engine::Prefab* origin, engine::Object* parent,
                                        engine::Vector3 pos, engine::Vector3 scale, engine::Quaternion rot) {
    if (!origin) {
        engine::Log::Error("[ObjectUtil.Instantiate] 프리팹을 찾을 수 없습니다.");
        return nullptr;
    }
    return Place(engine::Object::Instantiate(origin, nullptr), parent, pos, scale, rot);
}

void ObjectUtil::ChangeLayerWithAllChilds(engine::Object* object, int layer) {
    if (!object) return;
    SetLayerTree(object->transform(), layer);
}

}  // namespace Orbisk::Util
