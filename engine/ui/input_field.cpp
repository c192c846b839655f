/*
 * Turns key input into edits of one UTF-8 string and shows the result through the text and
 * placeholder objects. Typed edits, Escape and both public setters go through Set, which applies
 * the length limit, drops changes that change nothing and refreshes the display before raising the
 * event. Gaining focus stores the text for Escape to bring back, and Update reads keys only while
 * focus lasts. Return, Escape and deselection meet in DeactivateInputField, which raises the end
 * event once per edit.
 */
#include "engine/ui/input_field.h"

#include <cstdint>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Splits UTF-8 into code points with their byte spans.
struct CodePoint {
    char32_t c;
    size_t begin, length;
};
// The high bits of the lead byte give the length, and the bytes after it add six bits each. For
// 0xC3 0xA9, 0xC3 >> 5 is 6, so n is 2; the masks leave 3 and 0x29, which join to 0xE9.
std::vector<CodePoint> Decode(const std::string& s) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the string counts as a single byte, which keeps s[i +
        // k] in range.
        if (i + n > s.size()) n = 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({c, i, n});
        i += n;
    }
    return out;
}
}  // namespace

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    onValueChanged.Remap(map);
    onEndEdit.Remap(map);
}

// `current` is the text as built so far, so a minus passes only as the first character and a
// second point is refused. Only typed characters are tested here; SetText takes its value
// unfiltered.
bool InputField::Accepts(char32_t c, const std::string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return true;
}

void InputField::Set(const std::string& value, bool notify) {
    std::string v = value;
    if (characterLimit > 0) {
        auto cps = Decode(v);
        // The start of the first surplus code point is the byte length to keep, so no character is
        // split: a limit of 2 on "aéb" cuts at byte 3.
        if (static_cast<int>(cps.size()) > characterLimit) v = v.substr(0, cps[characterLimit].begin);
    }
    // Update calls this in each focused frame, so frames without a change must end here or
    // listeners would be called constantly.
    if (v == text_) return;
    text_ = v;
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Set(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Set(value, false);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    if (EventSystem* es = EventSystem::current())
        if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit or deselects the field does not
    // raise it again.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so that onEndEdit receives the old text.
        Set(original_, true);
        DeactivateInputField();
        return;
    }
    // Backspace and typing work on a copy, so one frame raises at most one change event.
    std::string next = text_;
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        auto cps = Decode(next);
        if (!cps.empty()) next.erase(cps.back().begin);
    }
    const std::string& typed = Input::inputString();
    for (const CodePoint& cp : Decode(typed))
        if (Accepts(cp.c, next)) next += typed.substr(cp.begin, cp.length);
    Set(next, true);
    // Comes after Set, so characters typed in the same frame as Return are in the final text.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine
