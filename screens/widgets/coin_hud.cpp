/*
 * Keeps coin displays in step with the profile's balance and animates gains. Each display
 * registers itself one frame after Start, and the first one adds the shared listener that the last
 * one removes. A change reaches Refresh, which walks the list from newest to oldest and calls
 * OnRefresh on each live display. For an animated gain, Co_ObtainCoin runs Co_SpreadCoin, which
 * throws the pieces out and starts one Co_AbsorbCoinPartial per piece, and then counts the number
 * up while they fly. SetCoinText writes the number and leaves the frame width to the next Update.
 */
#include "screens/widgets/coin_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/util/coroutine_util.h"
#include "foundation/util/math_util.h"
#include "framework/profile/user.h"
#include "gameplay/progress/etc_helper.h"

namespace Script {

namespace {
using Orbisk::Core::User;

// One token serves all displays; 0 stands for no listener.
engine::ListenerToken& CoinListener() {
    static engine::ListenerToken token = 0;
    return token;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// "#,##0": thousands grouped with commas, no decimals.
std::string Grouped(int value) {
    // Widened before negating, since the smallest int has no positive counterpart in int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever the digits left are a multiple of three: 1234567 has 6 left at i =
        // 1 and 3 left at i = 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
}  // namespace

std::vector<engine::Ref<CoinHud>>& CoinHud::hudList() {
    static std::vector<engine::Ref<CoinHud>> list;
    return list;
}

void CoinHud::RemapReferences(const engine::CloneMap& map) {
    UIMono::RemapReferences(map);
    for (auto& t : m_Tmp) map.Remap(t);
    map.Remap(m_IconCoin);
    map.Remap(m_IconCoinAnim);
    map.Remap(m_TMPCoinAnim);
    map.Remap(m_PoolRoot);
    map.Remap(m_OriginPartial);
    for (auto& p : m_PartialList) map.Remap(p);
    map.Remap(m_Fram);
    map.Remap(m_SpreadCoinCenter);
    map.Remap(audioSource);
}

/* LIFECYCLE */

void CoinHud::Start() {
    StartRoutine(Co_Start());
}

// Hides the texts and fills the piece pool up to m_PartialCount, then waits a frame before it
// registers. Until then Refresh cannot reach this display, so its StopAllRoutines cannot cut this
// routine short. A coin change during the wait is not lost, because the balance is read after it.
engine::Routine CoinHud::Co_Start() {
    if (auto* t = (*this)[TMP::Coin]) t->SetEnabled(false);
    if (auto* t = (*this)[TMP::FXCoin]) t->SetEnabled(false);
    if (m_OriginPartial) {
        engine::Transform* parent = m_PoolRoot ? static_cast<engine::Transform*>(m_PoolRoot.get()) : nullptr;
        while (static_cast<int>(m_PartialList.size()) < m_PartialCount) {
            engine::Object* copy = engine::Object::Instantiate(m_OriginPartial->gameObject(), parent);
            PartialCoin* piece = copy ? copy->GetComponent<PartialCoin>() : nullptr;
            if (!piece) break;
            m_PartialList.push_back(piece);
        }
    }
    HideAllCoinPartial();
    co_yield nullptr;

    auto& list = hudList();
    list.push_back(this);
    SetCoinText(User::Coin());
    if (auto* t = CoinText()) t->SetEnabled(true);
    // The size is 1 only for the first display, so one coin change calls Refresh once however many
    // displays exist.
    if (list.size() == 1) CoinListener() = User::OnChangedCoinEvent().Add(&CoinHud::Refresh);
}

void CoinHud::OnDestroy() {
    auto& list = hudList();
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const engine::Ref<CoinHud>& r) { return r.get() == this; });
    // A display destroyed before Co_Start got past its wait was not registered, and must leave the
    // shared listener alone.
    if (it == list.end()) return;
    list.erase(it);
    if (list.empty()) {
        User::OnChangedCoinEvent().Remove(CoinListener());
        CoinListener() = 0;
    }
}

void CoinHud::Update() {
    // The request stays pending until both the frame and the text exist.
    if (!m_NeedRefreshFrameRect || !m_Fram) return;
    engine::Text* text = CoinText();
    if (!text) return;
    m_NeedRefreshFrameRect = false;
    float w = text->preferredWidth();
    // With the default sizes, a text 60 wide gives 132 and is raised to 160, 150 gives 222, and
    // 200 gives 272, which is over 256: the frame stops there and the text is shrunk to fit.
    // SetCoinText switches that shrinking off again for the next number.
    if (w + m_FrameFactor <= m_FrameMaxWidth) {
        m_Fram->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                          std::max(m_FrameMinWidth, w + m_FrameFactor));
    } else {
        m_Fram->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, m_FrameMaxWidth);
        text->resizeTextForBestFit = true;
    }
}

/* REFRESH */

void CoinHud::Refresh(int) {
    // Iterates over a copy, so a change to the list during the calls cannot invalidate the loop.
    auto snapshot = hudList();
    bool skipAnim = false;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        CoinHud* hud = it->get();
        // A display on its way out does not use up the animation: with A, B and C registered in
        // that order and C being destroyed, B may animate and A only rewrites.
        if (!hud || hud->IsBeingDestroyed()) continue;
        hud->OnRefresh(skipAnim);
        skipAnim = true;
    }
}

void CoinHud::OnRefresh(bool skipAnim) {
    // The old animation has to end first, or its count would go on writing over the new number.
    StopAllRoutines();
    HideAllCoinPartial();
    // The gain is measured from the number on screen, which SetCoinText also records during a
    // count. If a count from 100 to 150 is interrupted at 130 by a balance of 180, the new gain is
    // 50 and the count goes on from 130.
    int gain = User::Coin() - m_PrevCoin;
    if (gain >= 1 && gameObject()->activeInHierarchy() && !skipAnim)
        StartRoutine(Co_ObtainCoin(gain));
    else
        SetCoinText(User::Coin());
}

void CoinHud::SetCoinText(int coin) {
    m_NeedRefreshFrameRect = true;
    m_PrevCoin = coin;
    if (engine::Text* text = CoinText()) {
        text->SetText(Grouped(coin));
        text->resizeTextForBestFit = false;
    }
}

void CoinHud::SetSpreadCenter_WorldPosition_WithoutZ(engine::Vector3 worldPosition) {
    if (!m_SpreadCoinCenter) return;
    m_SpreadCoinCenter->SetPosition(worldPosition);
    engine::Vector3 p = m_SpreadCoinCenter->anchoredPosition3D();
    m_SpreadCoinCenter->SetAnchoredPosition3D({p.x, p.y, 0});
}

/* PIECES AND SOUND */

void CoinHud::HideCoinPartial(PartialCoin* partial) {
    if (!partial) return;
    partial->Initialize();
    partial->gameObject()->SetActive(false);
}

void CoinHud::HideAllCoinPartial() {
    for (auto& p : m_PartialList) HideCoinPartial(p.get());
}

void CoinHud::PlayCoinSound() {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sound/velotrace_coin");
    if (!clip || !audioSource) return;
    // A true result means silence here, despite the option's name.
    if (Helper::ETCHelper::ReturnSfxOption())
        audioSource->Stop();
    else
        audioSource->PlayOneShot(clip);
}

/* ROUTINES */

engine::Routine CoinHud::Co_ObtainCoin(int coinCount) {
    if (coinCount <= 0) co_return;
    co_yield Co_SpreadCoin(coinCount);
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(m_AbsorbCoinMinTimeLength);

    const float length = m_AbsorbCoinMaxTimeLength - m_AbsorbCoinMinTimeLength;
    const int start = m_PrevCoin;
    const int finish = User::Coin();
    float elapsed = 0;
    for (;;) {
        co_yield nullptr;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        if (elapsed >= length) {
            // The last write takes the balance itself, not the interpolated value: float cannot
            // hold every whole number above 16,777,216, and the balance is read fresh here.
            SetCoinText(User::Coin());
            co_return;
        }
        float t = Clamp01(length > 0 ? elapsed / length : 1);
        // Counting from 100 to 150 over 1 s shows 125 after half a second.
        SetCoinText(
            static_cast<int>(std::lrint(Lerp(static_cast<float>(start), static_cast<float>(finish), t))));
    }
}

engine::Routine CoinHud::Co_SpreadCoin(int coinCount) {
    // One piece per coin up to the pool size: a gain of 3 throws 3 pieces, a gain of 500 throws 35
    // from a default pool.
    const int n = std::min(coinCount, static_cast<int>(m_PartialList.size()));
    const engine::Vector2 center =
        m_SpreadCoinCenter ? m_SpreadCoinCenter->anchoredPosition() : engine::Vector2{};
    const engine::Vector2 icon = m_IconCoin ? m_IconCoin->anchoredPosition() : engine::Vector2{};
    float minDist = 10000, maxDist = 0, angle = 0;
    struct Target {
        engine::Vector2 position;
        float distance;
    };
    std::vector<Target> targets;
    targets.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Radians, about 18 to 40.5 degrees. The angle adds up from piece to piece, so neighbours
        // stay apart and a large gain goes round the centre more than once.
        float step = engine::Random::Range(0.31415927f, 0.70685834f);
        float dist = engine::Random::Range(m_SpreadCoinMinDistance, m_SpreadCoinMaxDistance);
        angle += step;
        engine::Vector2 target = center + engine::Vector2{std::cos(angle), std::sin(angle)} * dist;
        // Measured to the icon, not to the spread centre, because it decides the flight time
        // below.
        float d = (target - icon).magnitude();
        minDist = std::min(minDist, d);
        maxDist = std::max(maxDist, d);
        // Stored even when the pool slot is null, so that `targets` and `m_PartialList` keep the
        // same index.
        targets.push_back({target, d});
        if (PartialCoin* piece = m_PartialList[i].get()) {
            // The piece is moved and scaled to zero before it is activated, so it does not appear
            // at the place where it was last used.
            piece->SetAnchoredPosition(center);
            piece->SetLocalScale(engine::Vector3::zero());
            piece->SetAdditiveAlpha(0);
            piece->gameObject()->SetActive(true);
        }
    }

    const float length = m_SpreadCoinTimeLength;
    float elapsed = 0;
    // The body runs at least once, so a zero length still puts the pieces on their targets after
    // one frame.
    do {
        co_yield nullptr;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        float a = Clamp01(m_SpreadCoinCurve.Evaluate(length > 0 ? elapsed / length : 1));
        float scale = Lerp(0, m_SpreadCoinMaxScale, a);
        for (int i = 0; i < n; ++i)
            if (PartialCoin* piece = m_PartialList[i].get()) {
                piece->SetLocalScale({scale, scale, scale});
                piece->SetAnchoredPosition(Lerp(center, targets[i].position, a));
            }
    } while (elapsed < length);

    for (int i = 0; i < n; ++i) {
        PartialCoin* piece = m_PartialList[i].get();
        if (!piece) continue;
        float p = Orbisk::Util::MathUtil::Calc_Percent_Between_A_and_B(minDist, maxDist, targets[i].distance);
        // Each flight is a routine of its own, so this one ends at once and lets Co_ObtainCoin go
        // on. The farther a piece is from the icon, the longer it flies: p = 0.5 gives 1 s with
        // the default times. StopAllRoutines in OnRefresh also ends these flights.
        StartRoutine(
            Co_AbsorbCoinPartial(piece, Lerp(m_AbsorbCoinMinTimeLength, m_AbsorbCoinMaxTimeLength, p)));
    }
}

// Flies one piece from where the spread left it to the icon, growing from the spread scale to the
// absorb scale. The icon's position is read once at the start, so the piece does not follow an
// icon that moves meanwhile.
engine::Routine CoinHud::Co_AbsorbCoinPartial(engine::Ref<PartialCoin> partial, float timeLength) {
    if (!partial) co_return;
    const engine::Vector2 start = partial->AnchoredPosition();
    const engine::Vector2 finish = m_IconCoin ? m_IconCoin->anchoredPosition() : engine::Vector2{};
    float elapsed = 0;
    do {
        co_yield nullptr;
        // Tested again after every wait, as the piece may have gone in the meantime.
        if (!partial) co_return;
        elapsed += static_cast<float>(engine::Time::deltaTime());
        float p = Clamp01(m_AbsorbCoinCurve.Evaluate(timeLength > 0 ? elapsed / timeLength : 1));
        partial->SetAnchoredPosition(Lerp(start, finish, p));
        float scale = Lerp(m_SpreadCoinMaxScale, m_AbsorbCoinMaxScale, p);
        partial->SetLocalScale({scale, scale, scale});
        partial->SetAdditiveAlpha(p);
    } while (elapsed < timeLength);

    HideCoinPartial(partial.get());
    for (engine::ClipPlayer* anim : {m_IconCoinAnim.get(), m_TMPCoinAnim.get()})
        if (anim) {
            // Stopped first so that each landing restarts the clip, even when the previous piece's
            // clip is still playing.
            anim->Stop();
            anim->Play();
        }
    PlayCoinSound();
    co_yield Orbisk::Util::CoroutineUtil::WaitForSeconds(0.1);
}

namespace {
// With the list emptied, the next display to register counts as the first again and adds the
// listener anew.
void ResetState() {
    CoinListener() = 0;
    CoinHud::hudList().clear();
}
const engine::RegisteredReset kReset{"Script::CoinHud", &ResetState};
}  // namespace

}  // namespace Script
