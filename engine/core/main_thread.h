#pragma once
// The main-thread queue: worker threads post work that the frame loop runs at the start of the
// next frame, on the main thread.
#include <functional>

namespace engine {

class MainThread {
  public:
    // Marks the calling thread as the main thread (the engine does this at start-up).
    static void Bind();
    static bool IsMainThread();
    // Thread-safe; runs `fn` on the main thread during the next `Drain`.
    static void Post(std::function<void()> fn);
    // Runs everything posted so far; main thread only. Returns how many ran.
    static int Drain();
    static void Clear();
};

}  // namespace engine
