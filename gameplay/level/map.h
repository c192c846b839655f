#pragma once
// `Map`: a level's picture: the spline curves, the edges cut from them in drawing order, how many
// are pre-drawn, the decoration and the result animation. It measures the edges and answers
// positions along them; it draws nothing itself.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/particles/particles.h"
#include "engine/ui/image.h"
#include "foundation/ui/behaviour_base.h"
#include "gameplay/anim/anim_base.h"
#include "gameplay/level/spline_curve.h"

namespace Script {

class Map : public Orbisk::Util::BehaviourBase {
  public:
    ENGINE_CLONEABLE(Map)

    // One edge: a section of a curve between two control points, or an arc swept around the
    // edge's start position (UseRotate; its radius comes from the pen).
    class Edge {
      public:
        /* AUTHORED */
        int CurveIndex = 0;
        int StartPointNumber = 1;  // 1-based control point numbers
        int EndPointNumber = 1;
        bool UseRotate = false;
        int StartAngle = 0;  // arc only, whole degrees: 0 up, 90 right, growing clockwise
        int EndAngle = 0;

        /* SET BY Initialize */
        engine::Ref<SplineCurve> curve;
        double startPercent = 0;
        double endPercent = 0;
        float length = 0;  // world units
        SplineCurve::Direction curveDirection = SplineCurve::Direction::Forward;

        int StartPointIndex() const { return StartPointNumber - 1; }
        int EndPointIndex() const { return EndPointNumber - 1; }
        float Length() const { return length; }
        bool IsValid() const { return curve && curve->PointCount() > 0; }

        // Binds the curve and computes percents, direction and length; a missing curve changes nothing.
        void Initialize(SplineCurve* curve);
        // World position at a share (clamped to 0..1) of the edge.
        engine::Vector3 Evaluate(float ratio) const;
        // World position `distance` world units from the edge's start; it may run on past the
        // edge's end up to the curve's end.
        engine::Vector3 Travel(float distance) const;
        // Unit direction at the edge's end; down when it cannot be told.
        engine::Vector3 CalculateLastDirection() const;
    };

    /* AUTHORED */
    std::vector<engine::Ref<SplineCurve>> curveList;
    std::vector<Edge> edgeList;
    int preDrawingCount = 0;
    engine::Ref<engine::Object> panelDeco;
    std::vector<engine::Ref<engine::Image>> decoList;
    std::vector<engine::Ref<engine::Particles>> decoStartParticle;
    std::vector<engine::Ref<engine::Particles>> decoParticleList;  // entry k: the k-th player edge
    engine::Ref<engine::Object> panelResult;
    std::vector<engine::Ref<Anim::AnimBase>> resultAnimList;
    std::vector<engine::Ref<engine::Particles>> resultParticleList;  // entry i plays with step i
    float resultAnimInterval = 0.15f;                                // seconds
    float resultFinishWait = 0.75f;                                  // seconds
    engine::Ref<engine::AudioSource> resultAudioSource;

    /* RUN TIME */
    float drawingTotalLength = 0;   // player edges
    float preDrawnTotalLength = 0;  // pre-drawn edges
    bool isStart = true;

    // Measures the edges, hides the decoration node and rewinds the result steps. Once per copy.
    void Initialize();

    std::vector<Edge>& EdgeList() { return edgeList; }
    const std::vector<Edge>& EdgeList() const { return edgeList; }
    const std::vector<engine::Ref<engine::Image>>& DecoList() const { return decoList; }
    bool HasDeco() const { return !decoList.empty(); }
    int PreDrawnCount() const { return preDrawingCount; }
    float TotalDrawinglLength() const { return drawingTotalLength; }
    float TotalDrawnLength() const { return preDrawnTotalLength; }
    float TotalLength() const { return drawingTotalLength + preDrawnTotalLength; }

    /* ROUTINES (run them on this map or co_yield them) */
    // Plays the particle of player edge `starIndex`, with the start particles the first time.
    engine::Routine CoroutinePlayDecoParticle(int starIndex);
    // Plays the start particles and every edge particle at once.
    engine::Routine CoroutinePlayResultDecoParticle();
    // Plays the result steps in order, then the result sound, then waits the finish time.
    engine::Routine CoroutinePlayResultAnims();

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void CalculateEdgeLength();
    void InitializeDeco();
    void InitializeResultAnims();
};

}  // namespace Script
