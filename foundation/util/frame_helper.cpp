/*
 * Measures the frame rate from unscaled frame time, so the time scale does not affect it. Init
 * stores the settings and creates the component, whose Start copies them and whose Update
 * refreshes the static figures, notifies listeners and rewrites the screen line. The average comes
 * from a ring of the latest rates and is held back from listeners until that ring has filled once.
 */
#include "foundation/util/frame_helper.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"

namespace Orbisk::Util {

namespace {
// One decimal, halves to even, in the shortest text that reads back as the same float.
std::string Figure(float v) {
    // Halves go to even under the default rounding mode: 59.25 becomes 592.5, then 592, and prints
    // as 59.2.
    double r = std::nearbyint(static_cast<double>(v) * 10.0) / 10.0;
    if (!std::isfinite(r)) r = v;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(r));
    return std::string(buf, res.ptr);
}
}  // namespace

FrameHelper::OnChangeFrameAction& FrameHelper::Listeners() {
    static OnChangeFrameAction e;
    return e;
}

void FrameHelper::Init(bool useAvg, int avgCount) {
    _useAvg = useAvg;
    _avgCount = avgCount;
    // The settings above are stored even when a meter exists, but its Start reads them only once.
    // If creation failed, _comp is still null and the next Init tries again.
    if (_comp) return;
    _printer = ScreenLogPrinter::Instance().GetPrinterHandler("FPS");
    engine::Object* go = engine::Object::Create("[FrameHelper]");
    if (!go) {
        engine::Log::Error("[FrameHelper.Init] 프레임 헬퍼 오브젝트를 생성하지 못했습니다.");
        return;
    }
    engine::Object::DontDestroyOnLoad(go);
    _comp = go->AddComponent<Comp>();
    if (!_comp) engine::Log::Error("[FrameHelper.Init] 프레임 헬퍼 컴포넌트를 생성하지 못했습니다.");
}

void FrameHelper::Clear() {
    FPS = 0;
    MaxFPS = 0;
    MinFPS = 300;
}

void FrameHelper::Reset() {
    Visible = false;
    FPS = 0;
    MinFPS = std::numeric_limits<float>::max();
    MaxFPS = 0;
    OldAvgFPS = 0;
    AvgFPS = 0;
    ValidAvgFPS = false;
    _comp.reset();
    _useAvg = false;
    _avgCount = 0;
    _printer.reset();
    Listeners().Clear();
}

engine::ListenerToken FrameHelper::AddOnChangeFrameListener(std::function<void(float)> listener) {
    return Listeners().Add(std::move(listener));
}
bool FrameHelper::RemoveOnChangeFrameListener(engine::ListenerToken token) {
    return Listeners().Remove(token);
}
void FrameHelper::RemoveallOnChangeFrameListeners() {
    Listeners().Clear();
}

std::string FrameHelper::FormatLine(bool avg, float minFps, float maxFps, float value) {
    return "MIN: " + Figure(minFps) + ",  MAX: " + Figure(maxFps) + (avg ? ",  AVG: " : ",  FPS: ") +
           Figure(value);
}

void FrameHelper::Comp::Start() {
    // A count of zero or less turns averaging off, which also keeps the list size valid and the
    // division in Update away from zero.
    _useAvg = FrameHelper::_useAvg && FrameHelper::_avgCount > 0;
    if (_useAvg) {
        _avgFpsList.assign(static_cast<size_t>(FrameHelper::_avgCount), 0.0f);
        _avgIndex = 0;
        _sumFps = 0;
    }
}

void FrameHelper::Comp::Update() {
    _temp = static_cast<float>(engine::Time::unscaledDeltaTime());
    // A frame without duration has no rate; it is not measured.
    if (!(_temp > 0)) return;
    FPS = 1.0f / _temp;
    if (FPS > MaxFPS) MaxFPS = FPS;
    if (FPS < MinFPS) MinFPS = FPS;
    if (_useAvg) {
        size_t i = static_cast<size_t>(_avgIndex);
        // The running sum drops the oldest rate and gains the new one, avoiding a pass over the
        // list. Slots start at 0, so with 4 slots a first frame at 60 averages 15; hence the wait
        // for a full round.
        _sumFps -= _avgFpsList[i];
        _avgFpsList[i] = FPS;
        _sumFps += _avgFpsList[i];
        AvgFPS = _sumFps / static_cast<float>(_avgFpsList.size());
        if (++_avgIndex >= static_cast<int>(_avgFpsList.size())) {
            _avgIndex = 0;
            if (!ValidAvgFPS) {
                // The first full round discards the lowest and highest rates seen so far.
                // OldAvgFPS then equals AvgFPS, so the test below does not fire on this frame.
                Clear();
                ValidAvgFPS = true;
                OldAvgFPS = AvgFPS;
            }
        }
        // Compared with the last reported average, so slow drift adds up: after 60, 60.6 is silent
        // and 61.1 is reported.
        if (ValidAvgFPS && std::fabs(OldAvgFPS - AvgFPS) >= 1) {
            OldAvgFPS = AvgFPS;
            Listeners().Invoke(AvgFPS);
        }
    }
    if (_printer) _printer->SetLog(FormatLine(_useAvg, MinFPS, MaxFPS, _useAvg ? AvgFPS : FPS));
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Util::FrameHelper", &FrameHelper::Reset};
}  // namespace

}  // namespace Orbisk::Util
