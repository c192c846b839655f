#pragma once
// `Script::Toast`: the one-line message over every scene. The first message loads the scene
// "Toast" additively; its toast then survives scene changes and is reused. A message replaces
// the one on screen and restarts the show-and-hide clip, which leaves the toast inactive.
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Script {

class Toast : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(Toast)
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(anim);
        map.Remap(notice);
    }

    static constexpr const char* SCENE_NAME = "Toast";

    // The live toast, or nullptr.
    static Toast* instance();
    // The message waiting for the toast scene to load ("" for none).
    static std::string& reservedMessage();

    engine::Ref<engine::ClipPlayer> anim;  // plays when the toast is activated
    engine::Ref<engine::Text> notice;

    // Shows `message`; main thread only.
    static void Show(const std::string& message);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Script
