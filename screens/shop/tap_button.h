#pragma once
// `TapButton`: one tab button of the shop, with a selected and an unselected look that both carry
// the tab's name; a tap calls the shop back with the button's index.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/behaviour_base.h"
#include "framework/statics/skin.h"

class TapButton : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(TapButton)
    void RemapReferences(const engine::CloneMap& map) override;

    /* AUTHORED */
    engine::Ref<engine::Object> GO_Contents_On, GO_Contents_Off;
    engine::Ref<engine::Text> TXT_TapName_On, TXT_TapName_Off;
    engine::Ref<engine::Button> BTN_Self;

    Orbisk::Statics::ETapType TapType() const { return _tapType; }
    int Index() const { return _index; }
    // The selected look is active.
    bool Select() const;
    // Shows the selected look (true) or the unselected one (false).
    void SetSelect(bool select);

    // Stores type and index, writes the name into both looks and makes a tap call `onClickBtnSelf`
    // with the index (replacing the listeners added before).
    void SetView(Orbisk::Statics::ETapType tapType, int index, const std::string& tapName,
                 std::function<void(int)> onClickBtnSelf);

  private:
    Orbisk::Statics::ETapType _tapType = Orbisk::Statics::ETapType::Unknown;
    int _index = -1;
};
