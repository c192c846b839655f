#pragma once
// `Script::CoinHud`: the coin balance display. Every live display follows the profile's
// coin-changed event through one static listener; the one started last animates a gain (coin
// pieces spread around a point, fly into the icon, the number counts up), the others and every
// spend just rewrite the number.
#include <memory>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "foundation/ui/ui_mono.h"
#include "screens/widgets/partial_coin.h"

namespace Script {

class CoinHud : public Orbisk::UI::UIMono {
  public:
    ENGINE_CLONEABLE(CoinHud)
    void RemapReferences(const engine::CloneMap& map) override;

    enum class TMP { Coin = 0, FXCoin = 1, Max = 2 };
    enum class IMG { Max = 0 };
    enum class BTN { Max = 0 };
    enum class TXT { Max = 0 };
    enum class RT { Max = 0 };
    enum class IF { Max = 0 };
    enum class GO { Max = 0 };

    /* AUTHORED (defaults of a new component) */
    std::vector<engine::Ref<engine::Text>> m_Tmp;  // by TMP
    engine::Ref<engine::RectTransform> m_IconCoin;
    engine::Ref<engine::ClipPlayer> m_IconCoinAnim;
    engine::Ref<engine::ClipPlayer> m_TMPCoinAnim;
    engine::Ref<engine::RectTransform> m_PoolRoot;
    engine::Ref<PartialCoin> m_OriginPartial;
    std::vector<engine::Ref<PartialCoin>> m_PartialList;
    int m_PartialCount = 35;
    engine::Ref<engine::RectTransform> m_Fram;
    float m_FrameMinWidth = 160;
    float m_FrameMaxWidth = 256;
    float m_FrameFactor = 72;
    float m_SpreadCoinMinDistance = 50;  // UI units from the spread point
    float m_SpreadCoinMaxDistance = 250;
    float m_SpreadCoinTimeLength = 0.25f;  // seconds
    float m_SpreadCoinMaxScale = 0.7f;
    engine::Curve m_SpreadCoinCurve;
    engine::Ref<engine::RectTransform> m_SpreadCoinCenter;
    float m_AbsorbCoinMinTimeLength = 0.5f;
    float m_AbsorbCoinMaxTimeLength = 1.5f;
    float m_AbsorbCoinMaxScale = 1;
    engine::Curve m_AbsorbCoinCurve;
    engine::Ref<engine::AudioSource> audioSource;

    /* STATE */
    int m_PrevCoin = 0;
    bool m_NeedRefreshFrameRect = false;
    // Live displays in the order they registered.
    static std::vector<engine::Ref<CoinHud>>& hudList();

    /* ELEMENTS BY INDEX (nullptr out of range) */
    engine::Button* operator[](BTN i) const { return PartialCoin::At(m_Btn, static_cast<int>(i)); }
    engine::Image* operator[](IMG i) const { return PartialCoin::At(m_Img, static_cast<int>(i)); }
    engine::Text* operator[](TXT i) const { return PartialCoin::At(m_Txt, static_cast<int>(i)); }
    engine::InputField* operator[](IF i) const { return PartialCoin::At(m_If, static_cast<int>(i)); }
    engine::RectTransform* operator[](RT i) const { return PartialCoin::At(m_Rt, static_cast<int>(i)); }
    engine::Object* operator[](GO i) const { return PartialCoin::At(m_Go, static_cast<int>(i)); }
    engine::Text* operator[](TMP i) const { return PartialCoin::At(m_Tmp, static_cast<int>(i)); }

    /* OPERATIONS */
    // Listener of User::OnChangedCoinEvent (the argument is ignored): the newest live display
    // animates, every older one rewrites its number.
    static void Refresh(int changedCoin);
    // Moves the spread point to a world position, then zeroes its anchored z.
    void SetSpreadCenter_WorldPosition_WithoutZ(engine::Vector3 worldPosition);
    // Stops the running animation and shows the balance: animated for a gain unless skipAnim or
    // this object is inactive, at once otherwise.
    void OnRefresh(bool skipAnim);
    // Writes "#,##0" of `coin` (remembered as the number shown) and asks for a frame refit.
    void SetCoinText(int coin);
    void HideAllCoinPartial();
    void HideCoinPartial(PartialCoin* partial);
    // The coin clip on audioSource (stops the source instead when effects are muted).
    void PlayCoinSound();

    engine::Routine Co_ObtainCoin(int coinCount);
    engine::Routine Co_SpreadCoin(int coinCount);
    engine::Routine Co_AbsorbCoinPartial(engine::Ref<PartialCoin> partial, float timeLength);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine Co_Start();
    engine::Text* CoinText() const { return (*this)[TMP::Coin]; }
};

}  // namespace Script
