#pragma once
// `ScreenLogPrinter`: keyed text lines that development builds draw in the top-left corner of
// the screen over everything, each with a black outline and a colour of its own. Callers keep a
// line's handler and write its `Log` whenever the line should change.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace Orbisk::Util {

class IPrinterHandler {
  public:
    virtual ~IPrinterHandler() = default;
    virtual const std::string& Key() const = 0;
    virtual const std::string& Log() const = 0;
    virtual void SetLog(std::string log) = 0;
};

class PrinterHandler : public IPrinterHandler {
  public:
    explicit PrinterHandler(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const override { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    const std::string& Log() const override { return log_; }
    void SetLog(std::string log) override { log_ = std::move(log); }

  private:
    std::string key_;
    std::string log_;
};

class ScreenLogPrinter {
  public:
    // The drawing component: one screen pass that draws every line.
    class Printer : public engine::Behaviour {
      public:
        struct Label {
            engine::Rect rect;  // screen pixels, top left, y down
            std::string text;
            engine::Color color;
        };
        static const engine::Vector2 _shadowOffsets[4];
        static const engine::Color _colors[6];
        static constexpr int FontSize = 25;

        void OnEnable() override;
        void OnDisable() override;
        // The labels one pass draws, outlines first (empty when nothing is to be drawn).
        static std::vector<Label> BuildLabels(int screenWidth, int screenHeight, engine::Rect safeArea);

      private:
        engine::ListenerToken pass_ = 0;
    };

    // The instance, made on first use; in a development build it makes the drawing component.
    static ScreenLogPrinter& Instance();
    static bool HasInstance();

    void Init();
    bool UseDebugLogScreen() const { return _useDebugLogScreen; }
    void SetUseDebugLogScreen(bool value);
    void CreatePrinter();
    void DestroyPrinter();
    Printer* GetPrinter() const { return _printer.get(); }
    // The line of `key` (keys whose texts hash alike share one line); made on first ask.
    std::shared_ptr<IPrinterHandler> GetPrinterHandler(const std::string& key);
    const std::vector<std::shared_ptr<PrinterHandler>>& Handlers() const { return _handlers; }

  private:
    ScreenLogPrinter() = default;
    static std::unique_ptr<ScreenLogPrinter>& Slot();

    engine::Ref<Printer> _printer;
    bool _useDebugLogScreen = true;
    std::unordered_map<size_t, std::shared_ptr<PrinterHandler>> _handlerSet;
    std::vector<std::shared_ptr<PrinterHandler>> _handlers;
};

}  // namespace Orbisk::Util
