#pragma once
// `CurrencyEffector`: currency pieces that burst from a spread centre to random points around it,
// wait for the slowest, then fly into an absorb centre, raising an event for each one that lands.
// Pieces are pooled children made from one template; more are made in batches when a play runs
// short. The play's callback gets the shortest and longest absorb time once all are on their way.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/currency_particle.h"

namespace Orbisk::UI {

class CurrencyEffector : public engine::Behaviour {
  public:
    CurrencyEffector() = default;
    // Copies keep the authored settings and pool, not the listeners or the running state.
    CurrencyEffector(const CurrencyEffector& o);
    ENGINE_CLONEABLE(CurrencyEffector)
    void RemapReferences(const engine::CloneMap& map) override;

    struct SpreadInfo {
        engine::Ref<CurrencyParticle> Partial;
        engine::Vector2 SpreadEndPoint;
        float SpraedTimeLength = 0;
        float AbsorbDist = 0;
        engine::Vector2 AbosrbEndPoint;
    };
    using OnPlayAbsorb = std::function<void(float minAbsorbTime, float maxAbsorbTime)>;

    /* AUTHORED */
    bool _autoInitOnStart = false;
    int _particleCount = 100;
    bool _autoGenerate = true;
    int _autoGenerateCount = 50;
    int _autoGenerateMaxCount = 300;
    engine::Ref<CurrencyParticle> _particleOrigin;
    std::optional<std::vector<engine::Ref<CurrencyParticle>>> _particleList;
    float _spread_MinDistance = 30, _spread_MaxDistance = 130;
    float _spread_MinTimeLength = 0.2f, _spread_MaxTimeLength = 0.45f;
    float _spread_StartScale = 0.7f, _spread_EndScale = 0.7f;
    engine::Curve _spread_MoveCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve _spread_ScaleCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> _spread_CenterPoint;
    float _absorb_MinTimeLength = 0.3f, _absorb_MaxTimeLength = 0.7f;
    float _absorb_EndScale = 1;
    engine::Curve _absorb_MoveCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Curve _absorb_ScaleCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> _absorb_CenterPoint;

    // Makes the support rectangle and fills the pool up to _particleCount.
    void Init();
    void SetSpreadPoint_FromUI(engine::Vector3 worldPosition);
    void SetAbsorbPoint_FromUI(engine::Vector3 worldPosition);

    // Nothing for a count of 0 or less. The first step runs inside the call. `onFinishAbsorb` is
    // called once the last piece of the play has landed.
    void Play(int count, OnPlayAbsorb onPlayAbsorb, engine::Transform* spreadPoint);
    void Play(std::shared_ptr<engine::Sprite> iconSprite, engine::Vector2 iconSize, int count,
              OnPlayAbsorb onPlayAbsorb, engine::Transform* spreadPoint);
    void Play(int count, OnPlayAbsorb onPlayAbsorb, std::function<void()> onFinishAbsorb,
              engine::Transform* spreadPoint);
    void Play(std::shared_ptr<engine::Sprite> iconSprite, engine::Vector2 iconSize, int count,
              OnPlayAbsorb onPlayAbsorb, std::function<void()> onFinishAbsorb,
              engine::Transform* spreadPoint);
    // Ends every play and flight without callbacks and parks every piece.
    void HideAllParticle();
    // Raised once for every piece that lands.
    engine::Event<>& OnAbsorbParticle() { return _onAbsorbPartial; }

    int LastUsedPartialIndex() const { return _lastUsedPartialIndex; }
    engine::RectTransform* CalcSupportRTF() const { return _calcSupportRTF.get(); }

    void Start() override;

  private:
    struct PlayFigures {
        float longestSpread, shortestAbsorbDist, longestAbsorbDist;
    };
    void GenerateCalcSupportRTF();
    void GeneratePartial(int count);
    void ResetRTF();
    engine::Vector2 Calc_WorldToAnchoredPos(engine::RectTransform* targetRTF);
    PlayFigures Calc_PlayInfos(std::vector<SpreadInfo>& out, const std::shared_ptr<engine::Sprite>& sprite,
                               engine::Vector2 size, int count);
    int TakePieces(std::vector<SpreadInfo>& out, size_t begin, size_t examine, int remaining, float& angle,
                   engine::Vector2 centre, engine::Vector2 absorb,
                   const std::shared_ptr<engine::Sprite>& sprite, engine::Vector2 size, PlayFigures& f);
    engine::Routine CoroutinePlay(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size, int count,
                                  OnPlayAbsorb onPlayAbsorb, std::function<void()> onFinishAbsorb);
    engine::Routine CoroutineSpread(SpreadInfo info);
    // `landed` (may be null) counts the pieces of one play that have arrived.
    engine::Routine CoroutineAbsorb(engine::Ref<CurrencyParticle> partial, engine::Vector2 endPoint,
                                    float timeLength, std::shared_ptr<int> landed);

    int _lastUsedPartialIndex = 0;
    engine::Ref<engine::RectTransform> _rtf;
    engine::Ref<engine::RectTransform> _calcSupportRTF;
    engine::Event<> _onAbsorbPartial;
};

}  // namespace Orbisk::UI
