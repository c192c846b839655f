#pragma once
// `Script::PartialCoin`: one pooled coin piece of the coin display: moved and scaled through its
// rectangle, brightened by an additive UI group.
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/ui_mono.h"

namespace Script {

class PartialCoin : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(PartialCoin)
    void RemapReferences(const engine::CloneMap& map) override {
        UIMono::RemapReferences(map);
        map.Remap(m_AdditiveGroup);
    }

    enum class IMG { Max = 0 };
    enum class BTN { Max = 0 };
    enum class TXT { Max = 0 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    engine::Ref<engine::UIGroup> m_AdditiveGroup;

    /* ELEMENTS BY INDEX (nullptr out of range) */
    engine::Button* operator[](BTN i) const { return At(m_Btn, static_cast<int>(i)); }
    engine::Image* operator[](IMG i) const { return At(m_Img, static_cast<int>(i)); }
    engine::Text* operator[](TXT i) const { return At(m_Txt, static_cast<int>(i)); }
    engine::InputField* operator[](IF i) const { return At(m_If, static_cast<int>(i)); }
    engine::RectTransform* operator[](RT i) const { return At(m_Rt, static_cast<int>(i)); }
    engine::Object* operator[](GO i) const { return At(m_Go, static_cast<int>(i)); }

    // Anchored position and local scale of m_Transform (zero and ignored without it).
    engine::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(engine::Vector2 v);
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 v);
    // The additive group's alpha, clamped to 0..1.
    void SetAdditiveAlpha(float progress);
    // Parks the piece out of sight: scale (1, 1, 0), local position (100000, 0, 0), alpha 0.
    void Initialize();

    template <class T>
    static T* At(const std::vector<engine::Ref<T>>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
    }
};

}  // namespace Script
