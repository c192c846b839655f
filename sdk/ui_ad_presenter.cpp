/*
 * Builds a full-screen ad or a banner strip from UI objects and keeps a reference to the latest of
 * each in a function-local slot. While an ad is up, its overlay component adds up frame time,
 * rewrites the countdown, reveals the close button and, with auto-close, ends the ad. The close
 * button, CloseCurrent and auto-close all lead to the same Finish, which tells the caller once
 * whether the full length was reached.
 */
#include "sdk/ui_ad_presenter.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace sdk {

using namespace engine;

namespace {

RectTransform* RT(Object* o) {
    return UIBuilder::Rect(o);
}
Object* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 pos) {
    return UIBuilder::Node(name, parent, size, pos);
}
Object* Overlay(const std::string& name, int order) {
    Object* o = UIBuilder::OverlayCanvas(name, order);
    // A scene load must not take the ad away, since the overlay holds the callback its caller
    // waits for.
    Object::DontDestroyOnLoad(o);
    return o;
}
Text* Label(Transform* parent, const std::string& s, int size, Vector2 box, Vector2 pos, Color c) {
    return UIBuilder::Label("Label", parent, s, size, box, pos, c, true);
}

// A generated placeholder picture: diagonal colour bands, different per format.
std::shared_ptr<Sprite> Placeholder(const std::string& format) {
    const int w = 270, h = 480;
    auto tex = std::make_shared<Texture>(w, h);
    float hue = format == "REWARDED" ? 0.35f : format == "APPOPEN" ? 0.6f : 0.05f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sine runs over x + y, so equal brightness lies on diagonals. A band repeats
            // about every 126 steps of x + y (6.283 / 0.05), and the value stays within 0 to 1.
            float band = 0.5f + 0.5f * std::sin((x + y) * 0.05f);
            // The channels read the sine a third of a turn apart. Each stays between 0.15 and
            // 0.95, so no clamping is needed.
            float r = 0.55f + 0.4f * std::sin(6.283f * (hue + 0.0f)) * band;
            float g = 0.55f + 0.4f * std::sin(6.283f * (hue + 0.33f)) * band;
            float b = 0.55f + 0.4f * std::sin(6.283f * (hue + 0.66f)) * band;
            tex->SetPixel(x, y, Color(r, g, b, 1));
        }
    tex->Apply();
    return Sprite::Create(tex);
}

// Drives one shown ad: the countdown, the close button and the end.
class AdOverlay : public Behaviour {
  public:
    FullScreenAd ad;
    bool autoClose = false;
    std::function<void(bool)> onFinished;
    Ref<Text> countdown;
    Ref<Object> closeButton;
    double elapsed = 0;
    bool finished = false;

    void Update() override {
        // Unscaled time keeps the countdown going while the game's time scale is 0.
        elapsed += Time::unscaledDeltaTime();
        double left = ad.seconds - elapsed;
        // Rounding up shows 5 with 4.2 seconds left and holds 1 until the length has passed, so 0
        // is never shown.
        if (countdown) {
            if (left > 0)
                countdown->SetText(ad.rewarded
                                       ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left)))
                                       : std::to_string(static_cast<int>(std::ceil(left))));
            else
                countdown->SetText(ad.rewarded ? "Reward granted" : "");
        }
        // Present hides the button, so even a skipAfter of 0 shows it only from the first Update
        // on.
        if (closeButton && !closeButton->activeSelf() && elapsed >= ad.skipAfter)
            closeButton->SetActive(true);
        if (autoClose && left <= 0) Finish();
    }

    void Finish() {
        // A second press, or a press in the frame of an auto-close, must not report the ad twice.
        if (finished) return;
        finished = true;
        // The tolerance absorbs rounding in the summed frame times: 4.9999999 of 5 seconds still
        // counts as watched, while a close at 3 seconds gives false.
        bool watched = elapsed + 1e-6 >= ad.seconds;
        // Moved to a local so that the call no longer depends on this component. It runs last, so
        // the callback can present another ad without this method touching the new state
        // afterwards.
        auto cb = std::move(onFinished);
        Object::Destroy(gameObject());
        if (cb) cb(watched);
    }
};

Ref<AdOverlay>& Current() {
    static Ref<AdOverlay> c;
    return c;
}
Ref<Object>& BannerStrip() {
    static Ref<Object> b;
    return b;
}

}  // namespace

void UiAdPresenter::Present(const FullScreenAd& ad, std::function<void(bool)> onFinished) {
    // The order lies above the banner's 900 and below the consent form's 1100.
    Object* root = Overlay("LocalAd", 1000);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->ad = ad;
    overlay->autoClose = autoClose_;
    overlay->onFinished = std::move(onFinished);

    Object* bg = Object::CreateWith<RectTransform>("Background", root->transform());
    RT(bg)->StretchToParent();
    auto* dim = bg->AddComponent<Image>();
    dim->SetColor(Color(0.05f, 0.05f, 0.08f, 1));  // also blocks touches to the game below

    Object* pic = Node("Picture", root->transform(), {900, 1600}, {0, 0});
    auto* img = pic->AddComponent<Image>();
    img->sprite = Placeholder(ad.format);
    img->raycastTarget = false;
    Label(root->transform(),
          ad.rewarded              ? "Rewarded ad"
          : ad.format == "APPOPEN" ? "App-open ad"
                                   : "Advertisement",
          72, {900, 140}, {0, 120}, Color::white());
    Label(root->transform(), "Local test ad - " + ad.unitId, 36, {900, 80}, {0, 20}, Color::white());
    overlay->countdown = Label(root->transform(), "", 54, {400, 100}, {-300, 860}, Color::white());

    Object* close = Node("Close", root->transform(), {140, 140}, {440, 860});
    auto* cimg = close->AddComponent<Image>();
    cimg->SetColor(Color(1, 1, 1, 0.9f));
    auto* button = close->AddComponent<Button>();
    // The listener checks a Ref and not a raw pointer, so a press after the overlay is gone does
    // nothing.
    Ref<AdOverlay> ref(overlay);
    button->onClick.AddListener([ref] {
        if (ref) ref->Finish();
    });
    Label(close->transform(), "X", 70, {140, 140}, {0, 0}, Color(0.1f, 0.1f, 0.1f, 1));
    close->SetActive(false);
    overlay->closeButton = close;
    Current() = overlay;
}

// Does not wait for skipAfter: it ends the ad even while the close button is hidden, and the
// callback then gets false if the length was not reached.
bool UiAdPresenter::CloseCurrent() {
    if (AdOverlay* o = Current().get()) {
        o->Finish();
        return true;
    }
    return false;
}

void UiAdPresenter::SetBanner(bool visible, bool top) {
    if (!visible) {
        if (Object* b = BannerStrip().get()) Object::Destroy(b);
        // Cleared at once, so a show right after a hide builds a new strip without depending on
        // when the old object is destroyed.
        BannerStrip().reset();
        return;
    }
    // A banner already up stays where it is; to move it to the other edge, hide it first.
    if (BannerStrip()) return;
    Object* root = Overlay("LocalBanner", 900);
    Object* strip = Object::CreateWith<RectTransform>("Strip", root->transform());
    auto* rt = RT(strip);
    // The anchors span the full width at one edge, so a width delta of 0 means the parent's width.
    // With the pivot on the same edge the 150 units grow inwards: for the top, from y = 1
    // downwards.
    rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rt->SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt->SetSizeDelta({0, 150});
    rt->SetAnchoredPosition({0, 0});
    auto* img = strip->AddComponent<Image>();
    img->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
    Label(strip->transform(), "Ad - local banner", 44, {900, 150}, {0, 0}, Color::white());
    BannerStrip() = root;
}

namespace {
void ResetState() {
    Current().reset();
    BannerStrip().reset();
}
const engine::RegisteredReset kReset{"sdk::UiAdPresenter", &ResetState};
}  // namespace

}  // namespace sdk
