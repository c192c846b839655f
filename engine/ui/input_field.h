#pragma once
// `InputField`: a selectable text box. A tap focuses it; typed text (Input::inputString) goes in
// at the end, Backspace removes the last character, Return ends the edit, Escape restores the
// text it had when focused and ends the edit; losing the selection ends it too. `onEndEdit` gets
// the final text; `onValueChanged` every change.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  public:
    ENGINE_CLONEABLE(InputField)
    InputField() = default;
    // Copies keep the settings and the text, not the focus.
    InputField(const InputField& o)
        : Selectable(o),
          IPointerClickHandler(o),
          textComponent(o.textComponent),
          placeholder(o.placeholder),
          contentType(o.contentType),
          characterLimit(o.characterLimit),
          onValueChanged(o.onValueChanged),
          onEndEdit(o.onEndEdit),
          text_(o.text_) {}
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    void RemapReferences(const CloneMap& map) override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (code points); 0: none
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override {}
    void OnDeselect(BaseEventData& e) override;
    void Update() override;
    void Start() override { Refresh(); }

  private:
    bool Accepts(char32_t c, const std::string& current) const;
    void Set(const std::string& value, bool notify);
    void Refresh();
    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace engine
