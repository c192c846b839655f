#pragma once
// `FrameHelper`: a frame-rate meter (current, lowest, highest and an optional moving average)
// that writes its figures into the on-screen line "FPS" and tells listeners when the average
// moves by a whole frame per second or more. All state is process-wide.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "foundation/util/screen_log_printer.h"

namespace Orbisk::Util {

class FrameHelper {
  public:
    using OnChangeFrameAction = engine::Event<float>;

    // The meter component, on its own kept object "[FrameHelper]".
    class Comp : public engine::Behaviour {
      public:
        void Start() override;
        void Update() override;
        bool UsesAverage() const { return _useAvg; }

      private:
        float _temp = 0;
        bool _useAvg = false;
        std::vector<float> _avgFpsList;
        int _avgIndex = 0;
        float _sumFps = 0;
    };

    // Stores the averaging request; makes the meter once (later calls do not change its mode).
    static void Init(bool useAvg, int avgCount);
    static void Clear();
    static engine::ListenerToken AddOnChangeFrameListener(std::function<void(float)> listener);
    static bool RemoveOnChangeFrameListener(engine::ListenerToken token);
    static void RemoveallOnChangeFrameListeners();
    // Back to the state the program starts with: no meter, no listeners, figures at zero.
    static void Reset();

    // The on-screen text of the figures, each rounded to one decimal (halves to even).
    static std::string FormatLine(bool avg, float minFps, float maxFps, float value);

    static inline bool Visible = false;
    static inline float FPS = 0;
    static inline float MinFPS = std::numeric_limits<float>::max();
    static inline float MaxFPS = 0;
    static inline float OldAvgFPS = 0;
    static inline float AvgFPS = 0;
    static inline bool ValidAvgFPS = false;

    static Comp* GetComp() { return _comp.get(); }

  private:
    static inline engine::Ref<Comp> _comp;
    static inline bool _useAvg = false;
    static inline int _avgCount = 0;
    static OnChangeFrameAction& Listeners();
    static inline std::shared_ptr<IPrinterHandler> _printer;
};

}  // namespace Orbisk::Util
