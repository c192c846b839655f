/*
 * Turns balance changes into a settled value plus a list of gains still being counted. A change
 * notification reaches RefreshAll, which hands the new balance to OnRefresh on each listed
 * display. There a gain becomes a list node with its own Co_PlayFx routine, which raises the
 * node's share frame by frame and finally moves the whole gain into the settled value. The text
 * shows the settled value plus the shares so far, while new changes are measured against the
 * settled value plus the full gains. Awake has to run before any refresh can take effect, because
 * it creates the list.
 */
#pragma once
// `CurrencyHUDCore<V>`: what the three currency display bases share. A display shows one balance;
// a gain sends pieces flying into its icon (CurrencyEffector) and counts up while they land; a
// decrease shows at once. All live displays of one concrete type are listed in a registry; the
// one enabled last animates a change, the others jump. `V` supplies the value type and arithmetic.
#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reset_registry.h"
#include "engine/core/routine.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/ui/currency_effector.h"

namespace Orbisk::UI {

template <class V>
class CurrencyHUDCore : public engine::Behaviour {
  public:
    using T = typename V::Value;
    using CurrentT = typename V::Current;
    using Callback = std::function<void(T)>;

    // One gain on its way: Target is its fixed full size, Current the share already shown. The
    // list and the gain's routine own it together.
    struct ObtainInfo {
        CurrentT Current{};
        T Target{};
    };
    struct HUDInfos {
        int LastRefreshFrame = 0;
        std::vector<engine::Ref<CurrencyHUDCore>> List;
    };

    // Longest wait for the effector's callback before the count runs on its own (game seconds).
    static constexpr float MaxFxWait = 3.0f;

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_fx);
        map.Remap(_icon);
        map.Remap(_iconAnim);
        map.Remap(_valueTMP);
    }

    /* AUTHORED */
    bool _useAbsorbFx = true;
    int _minFxMaxCountPerObtain = 1;
    int _maxFxMaxCountPerObtain = 30;
    float _fxCountPerValue = 0.8f;
    engine::Ref<CurrencyEffector> _fx;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::ClipPlayer> _iconAnim;
    engine::Ref<engine::Text> _valueTMP;
    // When set, this sprite and _fxSize are used for the pieces; otherwise both come from _icon.
    std::shared_ptr<engine::Sprite> _fxIcon;
    engine::Vector2 _fxSize;

    bool UseAbsorbFx() const { return _useAbsorbFx; }
    void SetUseAbsorbFx(bool v) { _useAbsorbFx = v; }
    T Value() const { return _value; }
    size_t PendingGains() const { return _obtainInfos ? _obtainInfos->size() : 0; }

    /* REFRESH */
    void Refresh(bool useSkipAnim) { OnRefresh(GetCurrencyValue_FromUserData(), useSkipAnim); }
    // Bypasses the registry and its per-frame guard.
    void Refresh(T value, bool useSkipAnim) { OnRefresh(value, useSkipAnim); }
    // The key is the dynamic type, so two concrete displays built on the same base keep separate
    // lists.
    void RefreshAll_CurrentType(T value) { RefreshAll(std::type_index(typeid(*this)), value, false); }
    static void RefreshAll(std::type_index key, T value, bool force) {
        HUDInfos* infos = AddGetHUDInfos(key);
        if (!infos) return;
        int frame = static_cast<int>(engine::Time::frameCount());
        // Each enabled display listens for itself, so one change arrives here once per display;
        // with three enabled, the first call refreshes all and the other two return. Only the
        // frame is compared, not the value.
        if (!force) {
            if (frame == infos->LastRefreshFrame) return;
        }
        infos->LastRefreshFrame = frame;
        bool focused = true;
        auto list = infos->List;  // a refresh may enable or disable displays
        // The display enabled last stands at the end, so the backward walk gives it the animation.
        // Null entries are passed over without using up that focus.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            CurrencyHUDCore* hud = it->get();
            if (!hud) continue;
            hud->OnRefresh(value, !focused);
            focused = false;
        }
    }
    // Looks at the last entry only; unlike RefreshAll, it does not step back past a null one.
    static CurrencyHUDCore* GetFocusedHUD(std::type_index key) {
        if (!Dict()) return nullptr;
        auto it = Dict()->find(key);
        if (it == Dict()->end() || it->second.List.empty()) return nullptr;
        return it->second.List.back().get();
    }
    // An unknown key gets an empty entry. The pointer stays valid while other types are added,
    // since map nodes do not move, but not after the registry is reset.
    static HUDInfos* AddGetHUDInfos(std::type_index key) {
        if (!Dict()) return nullptr;
        return &(*Dict())[key];
    }

    /* EFFECT */
    void OnAbsorbParticle() {
        float t = static_cast<float>(engine::Time::time());
        // Pieces can land in quick succession, so the icon and the haptic are each limited by
        // their own interval, while the hook at the end runs for every landing.
        if (t - _lastAnimAt > Interval_Anim()) {
            PlayIconAnim();
            _lastAnimAt = t;
        }
        if (t - _lastHapticAt > Interval_Haptic()) {
            PlayHaptic();
            _lastHapticAt = t;
        }
        _OnAbsorbParticle();
    }
    void SetAbsorbPoint_FromUI(engine::Vector3 worldPosition) {
        if (_fx) _fx->SetAbsorbPoint_FromUI(worldPosition);
    }
    void SetSpreadPoint_FromUI(engine::Vector3 worldPosition) {
        if (_fx) _fx->SetSpreadPoint_FromUI(worldPosition);
    }
    void SetFxInfo(std::shared_ptr<engine::Sprite> icon, engine::Vector2 size) {
        _fxIcon = std::move(icon);
        _fxSize = size;
    }
    void ClearFxInfo() {
        _fxIcon.reset();
        _fxSize = {0, 0};
    }

    /* ENGINE STEPS */
    void Awake() override {
        _obtainInfos = std::make_unique<std::list<std::shared_ptr<ObtainInfo>>>();
        if (_fx) {
            _fx->Init();
            // The listener captures this display, so its token is kept for OnDestroy to remove it.
            _fxListener = _fx->OnAbsorbParticle().Add([this] { OnAbsorbParticle(); });
        }
        _Awake();
    }
    void OnEnable() override {
        // Created on the first enable, and again if a reset has dropped it.
        if (!Dict()) Dict() = std::make_unique<std::map<std::type_index, HUDInfos>>();
        (*Dict())[std::type_index(typeid(*this))].List.push_back(this);
        _eventToken = RegistEvent([this](T v) { RefreshAll_CurrentType(v); });
        // Jumps to the present balance, which may have changed while the display was disabled;
        // this also clears gains left pending from before.
        OnRefresh(GetCurrencyValue_FromUserData(), true);
        _OnEnable();
    }
    void Start() override { _Start(); }
    void OnDisable() override {
        // The hook runs first, while the display is still listed and listening.
        _OnDisable();
        if (Dict()) {
            auto& list = (*Dict())[std::type_index(typeid(*this))].List;
            // The order of the rest is kept, so focus falls back to the display enabled before
            // this one.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const auto& r) { return !r || r.get() == this; }),
                       list.end());
        }
        UnregistEvent(_eventToken);
    }
    void OnDestroy() override {
        if (_fx) _fx->OnAbsorbParticle().Remove(_fxListener);
        if (_obtainInfos) _obtainInfos->clear();
        // From here on OnRefresh does nothing and PendingGains reports 0.
        _obtainInfos.reset();
        _OnDestroy();
    }

  protected:
    /* HOOKS */
    virtual float Interval_Anim() const { return 0.1f; }
    virtual float Interval_Haptic() const { return 0.1f; }
    virtual void _Awake() {}
    virtual void _OnDestroy() = 0;
    virtual void _OnEnable() {}
    virtual void _OnDisable() {}
    virtual void _Start() = 0;
    virtual void _OnAbsorbParticle() = 0;
    virtual void PlayIconAnim() {
        if (!_iconAnim) return;
        _iconAnim->Stop();
        _iconAnim->Play();
    }
    virtual void PlayHaptic() = 0;
    // Adds the handler to the currency's change notification; the token takes it out again.
    virtual engine::ListenerToken RegistEvent(Callback callback) = 0;
    virtual void UnregistEvent(engine::ListenerToken token) = 0;
    // Gets the shown value, already raised to 0 if it was negative, after the text has been set.
    virtual void _ApplyValue_ForUI(T value) = 0;
    virtual T GetCurrencyValue_FromUserData() = 0;
    virtual std::string ValueToString(T value) { return V::ToString(value); }

    void OnRefresh(T value, bool useSkipAnim) {
        if (!_obtainInfos) return;
        if (useSkipAnim) {
            // Routines must stop before the value is set outright: with 100 settled and 50
            // pending, a jump to 150 would become 200 if the old routine still added its gain.
            StopAllRoutines();
            if (_fx) _fx->HideAllParticle();
            _obtainInfos->clear();
            _value = value;
            ApplyValue_ForUI();
            return;
        }
        // Measured against the value with all pending gains included: 100 settled, 50 pending and
        // a new balance of 170 make a new gain of only 20.
        T diff = value - Calc_TargetValue();
        if (diff > 0 && gameObject()->activeInHierarchy()) {
            auto node = std::make_shared<ObtainInfo>(ObtainInfo{CurrentT{}, diff});
            _obtainInfos->push_back(node);
            StartRoutine(Co_PlayFx(node));
            return;
        }
        // Pending gains run on after a decrease: 100 settled, 50 pending and a new balance of 120
        // leave 70 settled, which ends at 120 when the 50 is in.
        _value += diff;
        ApplyValue_ForUI();
    }
    void ApplyValue_ForUI() {
        T v = Calc_CurrentValue();
        // The settled part can drop below 0 while gains are pending: 10 settled, 50 pending and a
        // new balance of 30 leave -20. Only the shown number is held at 0.
        if (v < 0) v = 0;
        if (_valueTMP) _valueTMP->SetText(ValueToString(v));
        _ApplyValue_ForUI(v);
    }
    T Calc_TargetValue() const {
        T sum = _value;
        if (_obtainInfos)
            for (const auto& n : *_obtainInfos) sum += n->Target;
        return sum;
    }
    // Shares are summed before settling, so fractions of several gains are rounded once together.
    T Calc_CurrentValue() const {
        CurrentT sum{};
        if (_obtainInfos)
            for (const auto& n : *_obtainInfos) sum += n->Current;
        return V::Settle(_value, sum);
    }
    int PieceCount(const T& target) const {
        return V::Pieces(target, _fxCountPerValue, _minFxMaxCountPerObtain, _maxFxMaxCountPerObtain);
    }

    // Sets the spread centre over a point of the 3D world seen by `worldCamera`.
    void SetSpreadPointFromWorld(engine::Vector3 worldPos, const engine::Camera* worldCamera,
                                 const engine::RectTransform* uiCanvasRect) {
        // Maps screen pixels onto the canvas, taking its position as the centre: x = 1440 on a
        // 1920-wide screen and a 960-wide canvas lies 240 units right of centre, or 120 at scale
        // 0.5. The x scale serves both axes.
        if (!worldCamera || !uiCanvasRect) return;
        engine::Vector3 s = worldCamera->WorldToScreenPoint(worldPos);
        float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
        engine::Vector2 r = uiCanvasRect->rect().size();
        engine::Vector3 p = uiCanvasRect->position();
        float k = uiCanvasRect->localScale().x;
        SetSpreadPoint_FromUI(
            {p.x + (s.x / w * r.x - r.x * 0.5f) * k, p.y + (s.y / h * r.y - r.y * 0.5f) * k, p.z});
    }
    void SetIconSprite(std::shared_ptr<engine::Sprite> icon) {
        if (_icon) _icon->sprite = std::move(icon);
    }

    // Settled balance without the pending gains, so Value() lags behind until their counts finish.
    T _value{};
    float _lastAnimAt = 0, _lastHapticAt = 0;

  private:
    // State the effector's callback shares with the gain routine (it may outlive the routine).
    struct FxWait {
        bool waiting = true;
        float waitTime = 0;
        float duration = 0.25f;
    };

    // Runs one gain: send the pieces, wait for the effector's answer, wait for the first landing,
    // then count up over the span of the landings.
    engine::Routine Co_PlayFx(std::shared_ptr<ObtainInfo> node) {
        if (!node) co_return;
        const ObtainInfo info = *node;
        float L = 0.25f;
        bool countOnOwn = !_fx;  // no effector: the count bounces the icon itself
        if (_useAbsorbFx && _fx) {
            auto wait = std::make_shared<FxWait>();
            std::shared_ptr<engine::Sprite> sprite;
            engine::Vector2 size;
            if (_fxIcon) {
                sprite = _fxIcon;
                size = _fxSize;
            } else if (_icon) {
                sprite = _icon->sprite;
                if (auto* rt = _icon->rectTransform()) size = rt->rect().size();
            }
            int count = PieceCount(info.Target);
            if (count > 0) {
                _fx->Play(
                    sprite, size, count,
                    [wait](float minAbsorb, float maxAbsorb) {
                        wait->waiting = false;
                        // The shortest flight is the delay before the count, and the spread of
                        // flights is its length: 0.3 and 0.7 give a 0.3 second wait and a 0.4
                        // second count. Closer times still count for 0.25 seconds, which also
                        // keeps the divisor above 0.
                        wait->waitTime = minAbsorb;
                        wait->duration = std::max(0.25f, maxAbsorb - minAbsorb);
                    },
                    nullptr);
                // Bounded: an effector that never answers (inactive, or its pieces parked by another
                // display) must not leave the gain pending for ever.
                const double giveUp = engine::Time::time() + MaxFxWait;
                while (wait->waiting && engine::Time::time() < giveUp) co_yield nullptr;
                // After a timeout the count starts at once with the default length.
                if (!wait->waiting) {
                    L = wait->duration;
                    if (wait->waitTime > 0) {
                        const double landAt = engine::Time::time() + wait->waitTime;
                        while (engine::Time::time() < landAt) co_yield nullptr;
                    }
                }
            } else {
                countOnOwn = true;  // no pieces: as without an effector
            }
        }
        float elapsed = 0;
        do {
            co_yield nullptr;
            elapsed += static_cast<float>(engine::Time::deltaTime());
            node->Current = V::CurrentAt(info.Target, elapsed, L);
            ApplyValue_ForUI();
            // Without pieces no landing events come, so each counted frame stands in for one; the
            // intervals still limit the icon and haptic.
            if (_useAbsorbFx && countOnOwn) OnAbsorbParticle();
        } while (elapsed < L);
        // Adding the gain and removing its node must happen without a yield between them, or the
        // gain would show twice. The exact Target also replaces a last share that ran over: 100 at
        // 0.26 of 0.25 seconds is 104.
        _value += info.Target;
        if (_obtainInfos) _obtainInfos->remove(node);
        ApplyValue_ForUI();
    }

    // Each value type V has its own registry, and the type keys divide it further by concrete
    // display. The reset is registered on the first call.
    static std::unique_ptr<std::map<std::type_index, HUDInfos>>& Dict() {
        static std::unique_ptr<std::map<std::type_index, HUDInfos>> d;
        static const engine::RegisteredReset reset{"Orbisk::UI::CurrencyHUDCore", [] { d.reset(); }};
        return d;
    }

    // Exists only between Awake and OnDestroy, so users check it for null first.
    std::unique_ptr<std::list<std::shared_ptr<ObtainInfo>>> _obtainInfos;
    engine::ListenerToken _fxListener = 0;
    engine::ListenerToken _eventToken = 0;
};

}  // namespace Orbisk::UI
