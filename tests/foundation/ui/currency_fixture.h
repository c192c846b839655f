/*
 * Builds the small world that the currency tests share, in which a wallet change reaches a display
 * and the display plays pieces through an effector. Wallet holds a balance and its change event
 * per number type, and TestHud connects a display base to that wallet while recording what it
 * shows. CurrencyWorld resets the wallets, builds a canvas and a piece template, and makes
 * effectors and displays on request. The wallets are static and outlive a test, so each SetUp has
 * to clear them.
 */
#pragma once
// Fixture of the currency tests: an effector on a canvas with a piece template, spread and absorb
// centres, and a concrete coin display fed by a test wallet.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "foundation/ui/currency_effector.h"
#include "foundation/ui/currency_hud_base.h"
#include "foundation/ui/currency_hud_base_big_int.h"
#include "support/headless_world.h"

namespace currency_test {

template <class T>
struct Wallet {
    static inline T balance{};
    static inline engine::Event<T> changed;
    static void Set(T v) {
        // Stored before the event is raised, so a listener that reads the balance back sees the
        // new value. Tests that assign balance directly set a starting amount without notifying
        // anyone.
        balance = v;
        changed.Invoke(v);
    }
};

// A concrete display over Wallet<T>; records what it shows.
template <class Base>
class TestHud : public Base {
  public:
    using T = typename Base::T;
    int absorbed = 0, haptics = 0;
    // Values in the order they were shown, so tests can check the whole count and not just where
    // it ended.
    std::vector<T> shown;

  protected:
    void _OnDestroy() override {}
    void _Start() override {}
    void _OnAbsorbParticle() override { ++absorbed; }
    void PlayHaptic() override { ++haptics; }
    engine::ListenerToken RegistEvent(typename Base::Callback cb) override {
        return Wallet<T>::changed.Add(cb);
    }
    // Takes the token handed out by RegistEvent; without the removal the static event would go on
    // calling a display that is gone.
    void UnregistEvent(engine::ListenerToken t) override { Wallet<T>::changed.Remove(t); }
    void _ApplyValue_ForUI(T v) override { shown.push_back(v); }
    T GetCurrencyValue_FromUserData() override { return Wallet<T>::balance; }
};
using CoinHud = TestHud<Orbisk::UI::CurrencyHUDBase>;
// Shares the int32_t wallet with CoinHud but has its own typeid, which lets tests check that focus
// is kept per display type.
class OtherCoinHud : public CoinHud {};
using BigHud = TestHud<Orbisk::UI::CurrencyHUDBase_BigInt>;

inline engine::RectTransform* NewRect(const char* name, engine::Transform* parent) {
    // The cast holds because CreateWith gives the object a RectTransform as its transform.
    return static_cast<engine::RectTransform*>(
        engine::Object::CreateWith<engine::RectTransform>(name, parent)->transform());
}

class CurrencyWorld : public testing_support::HeadlessWorld {
  protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        Wallet<int32_t>::balance = 0;
        Wallet<int32_t>::changed.Clear();
        Wallet<mpz_class>::balance = 0;
        Wallet<mpz_class>::changed.Clear();
        canvas = NewRect("Canvas", nullptr);
        canvas->SetSizeDelta({1000, 2000});
        piece = NewRect("CoinPiece", canvas);
        auto* p = piece->gameObject()->AddComponent<Orbisk::UI::CurrencyParticle>();
        p->_rectTransform = piece;
        p->_icon = piece->gameObject()->AddComponent<engine::Image>();
        p->_group = piece->gameObject()->AddComponent<engine::UIGroup>();
        pieceTemplate = p;
    }
    // An effector (not yet initialised) with its centres 300 units apart.
    Orbisk::UI::CurrencyEffector* MakeEffector(int particleCount) {
        engine::RectTransform* e = NewRect("Effector", canvas);
        // Kept inactive while the fields are filled, so that code run on activation finds the
        // template, the count and both centres in place.
        e->gameObject()->SetActive(false);
        auto* fx = e->gameObject()->AddComponent<Orbisk::UI::CurrencyEffector>();
        fx->_particleOrigin = pieceTemplate;
        fx->_particleCount = particleCount;
        fx->_spread_CenterPoint = NewRect("Spread", canvas);
        fx->_absorb_CenterPoint = NewRect("Absorb", canvas);
        fx->_absorb_CenterPoint->SetAnchoredPosition({0, 300});
        e->gameObject()->SetActive(true);
        return fx;
    }
    template <class Hud>
    Hud* MakeHud(Orbisk::UI::CurrencyEffector* fx, const char* name = "Hud") {
        engine::RectTransform* r = NewRect(name, canvas);
        r->gameObject()->SetActive(false);
        auto* hud = r->gameObject()->AddComponent<Hud>();
        // May be null: some tests want a display that has no effector. It is set before
        // activation, when the display begins to listen.
        hud->_fx = fx;
        r->gameObject()->SetActive(true);
        return hud;
    }
    int UsedPieces(Orbisk::UI::CurrencyEffector* fx) {
        int n = 0;
        // The list is an optional read without a check, so the effector must already have its
        // pool. Slots that a test has set to null are skipped.
        for (auto& p : *fx->_particleList)
            if (p && p->IsUsed()) ++n;
        return n;
    }
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* piece = nullptr;
    Orbisk::UI::CurrencyParticle* pieceTemplate = nullptr;
};

}  // namespace currency_test
