#pragma once
// `AudioBackend`: where mixed sound goes. A device backend pulls frames from the mixer on its
// own thread; the silent backend moves the mixer on by the frame clock and discards the sound.
namespace engine {

class AudioMixer;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Output rate in frames per second; the mixer is made for it.
    virtual int sampleRate() const = 0;
    // Begins pulling from `mixer` (which outlives Stop). False when the output cannot start.
    virtual bool Start(AudioMixer* mixer) = 0;
    // Stops pulling; after it returns the mixer is no longer touched.
    virtual void Stop() = 0;
    // Called once per frame on the main thread with the frame's unscaled delta.
    virtual void Pump(double seconds) {}
    virtual const char* name() const = 0;
};

}  // namespace engine
