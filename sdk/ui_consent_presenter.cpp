/*
 * Builds the consent form as an overlay canvas with two buttons and keeps the caller's callback in
 * a component on its root. A button press, the static Answer and a newer form all end in that
 * component's Answer, which destroys the form and passes the choice on.
 */
#include "sdk/ui_consent_presenter.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace sdk {

using namespace engine;

namespace {

// Holds the answer callback of the dialog on screen.
class ConsentDialog : public Behaviour {
  public:
    std::function<void(bool)> answered;

    void Answer(bool consent) {
        // Taken out and cleared first, so a second Answer on the same dialog finds no callback and
        // reports nothing. The call comes last because the callback may itself present a new form.
        auto cb = std::move(answered);
        answered = nullptr;
        Object::Destroy(gameObject());
        if (cb) cb(consent);
    }
};

// Nothing here clears the slot after an answer: Present, Answer and IsShowing rely on get() giving
// null once the dialog is destroyed.
Ref<ConsentDialog>& Current() {
    static Ref<ConsentDialog> c;
    return c;
}

void AddButton(Transform* parent, const std::string& caption, Vector2 pos, Color fill, Color ink,
               Ref<ConsentDialog> dialog, bool consent) {
    Object* b = UIBuilder::Node(caption, parent, {700, 130}, pos);
    auto* img = b->AddComponent<Image>();
    img->SetColor(fill);
    auto* button = b->AddComponent<Button>();
    // The Ref turns a press on a form already gone into a no-op.
    button->onClick.AddListener([dialog, consent] {
        if (dialog) dialog->Answer(consent);
    });
    UIBuilder::Label("Label", b->transform(), caption, 46, {700, 130}, {0, 0}, ink, true);
}

}  // namespace

void UiConsentPresenter::Present(std::function<void(bool)> answered) {
    // The earlier caller is told false before its form is replaced, so it is not left waiting for
    // an answer.
    if (ConsentDialog* old = Current().get()) old->Answer(false);  // one form at a time
    // Placed above the local ad's order of 1000, so the form can be answered even with an ad on
    // screen.
    Object* root = UIBuilder::OverlayCanvas("LocalConsent", 1100);
    Object::DontDestroyOnLoad(root);
    auto* dialog = root->AddComponent<ConsentDialog>();
    dialog->answered = std::move(answered);

    Object* bg = UIBuilder::Stretch("Background", root->transform());
    bg->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.7f));  // also blocks touches to the game

    Object* panel = UIBuilder::Node("Panel", root->transform(), {900, 1000}, {0, 0});
    panel->AddComponent<Image>()->SetColor(Color(0.97f, 0.96f, 0.93f, 1));
    const Color ink(0.12f, 0.12f, 0.16f, 1);
    UIBuilder::Label("Title", panel->transform(), "Your privacy", 64, {800, 120}, {0, 380}, ink, true);
    UIBuilder::Label("Message", panel->transform(),
                     "We and our ad partners would like to use data from this device to show you "
                     "personalised ads. Without consent you still see ads, but they are not "
                     "personalised.",
                     38, {800, 420}, {0, 110}, ink, true);
    Ref<ConsentDialog> ref(dialog);
    AddButton(panel->transform(), "Consent", {0, -200}, Color(0.2f, 0.45f, 0.85f, 1), Color::white(), ref,
              true);
    AddButton(panel->transform(), "Do not consent", {0, -370}, Color(0.85f, 0.85f, 0.85f, 1), ink, ref,
              false);
    // From here on the static Answer and IsShowing refer to this form.
    Current() = dialog;
}

bool UiConsentPresenter::Answer(bool consentGiven) {
    if (ConsentDialog* d = Current().get()) {
        d->Answer(consentGiven);
        return true;
    }
    return false;
}

bool UiConsentPresenter::IsShowing() {
    return Current().get() != nullptr;
}

}  // namespace sdk
