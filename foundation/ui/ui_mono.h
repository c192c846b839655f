#pragma once
// `Orbisk::UI::UIMono`: the base of the coin display, the stage widget and the older screens.
// It holds element arrays filled by scene builders (indexed by the subclass's own enums) and
// three overridable handlers that buttons, fields and toggles are bound to; it touches none of
// them itself.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Orbisk::UI {

class UIMono : public engine::Behaviour {
  public:
    using Event_ButtonClick = std::function<void()>;
    using Event_ButtonClickWithBool = std::function<void(bool)>;
    using Event_ButtonClickWithInt = std::function<void(int)>;
    using Event_ButtonClickWithInt2 = std::function<void(int, int)>;
    using Event_ButtonClickWithIB = std::function<void(int, bool)>;
    using Event_ButtonClickWithString = std::function<void(const std::string&)>;
    using Event_ButtonClickWithString2 = std::function<void(const std::string&, const std::string&)>;
    using Event_UISetWithBool = std::function<void(bool)>;
    using Event_UISetWithInt = std::function<void(int)>;
    using Event_UISetWithInt2 = std::function<void(int, int)>;
    using Event_UIVisible = std::function<void()>;

    // Do-nothing defaults for the callback types.
    static void NULL_Event_UIVisible() {}
    static void NULL_Event_UISetWithInt(int) {}
    static void NULL_Event_UISetWithInt2(int, int) {}
    static void NULL_Event_ButtonClickWithIB(int, bool) {}
    static void NULL_Event_UISetWithBool(bool) {}
    static void NULL_Event_ButtonClickWithString(const std::string&) {}

    std::vector<engine::Ref<engine::Text>> m_Txt;
    std::vector<engine::Ref<engine::Text>> m_TMP;  // rich texts
    std::vector<engine::Ref<engine::Image>> m_Img;
    std::vector<engine::Ref<engine::Button>> m_Btn;
    std::vector<engine::Ref<engine::RectTransform>> m_Rt;
    std::vector<engine::Ref<engine::InputField>> m_If;
    std::vector<engine::Ref<engine::Object>> m_Go;
    engine::Ref<engine::RectTransform> m_Transform;

    /* HANDLERS (empty in the base) */
    virtual void OnButtonEvent(int buttonId) { (void)buttonId; }
    virtual void OnInputFieldEnd(engine::InputField* inputField) { (void)inputField; }
    virtual void OnToggleEvent(engine::Toggle* toggle) { (void)toggle; }

    // Copies point the element arrays into their own tree.
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto* list : {&m_Txt, &m_TMP})
            for (auto& r : *list) map.Remap(r);
        for (auto& r : m_Img) map.Remap(r);
        for (auto& r : m_Btn) map.Remap(r);
        for (auto& r : m_Rt) map.Remap(r);
        for (auto& r : m_If) map.Remap(r);
        for (auto& r : m_Go) map.Remap(r);
        map.Remap(m_Transform);
    }
};

}  // namespace Orbisk::UI
