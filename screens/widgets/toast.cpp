/*
 * Shows messages on a single toast object that is loaded on first use and kept across scenes. With
 * no toast alive, Show stores the text and loads the scene; Awake then claims the shared reference
 * and moves the stored text to the label. Later calls write to that object directly.
 */
#include "screens/widgets/toast.h"

#include "engine/core/object.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"

namespace Script {

namespace {
engine::Ref<Toast>& Instance() {
    static engine::Ref<Toast> instance;
    return instance;
}
}  // namespace

Toast* Toast::instance() {
    return Instance().get();
}

std::string& Toast::reservedMessage() {
    static std::string message;
    return message;
}

void Toast::Show(const std::string& message) {
    Toast* toast = instance();
    if (!toast) {
        reservedMessage() = message;
        engine::SceneManager::LoadScene(SCENE_NAME, engine::LoadSceneMode::Additive);
        return;
    }
    if (toast->notice) toast->notice->SetText(message);
    engine::Object* object = toast->gameObject();
    if (!object->activeSelf()) {
        object->SetActive(true);
    } else if (toast->anim) {
        toast->anim->Stop();
        toast->anim->Play();
    }
}

void Toast::Awake() {
    engine::Transform* parent = transform()->parent();
    engine::Object* holder = parent ? parent->gameObject() : gameObject();
    // A second toast, for example after two messages arrived before the first one awoke, removes
    // its own holder and leaves the shared reference alone.
    if (instance() && instance() != this) {
        engine::Object::Destroy(holder);
        return;
    }
    Instance() = this;
    engine::Object::DontDestroyOnLoad(holder);
    if (!reservedMessage().empty()) {
        if (notice) notice->SetText(reservedMessage());
        reservedMessage().clear();
    }
}

void Toast::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the reference to the live toast.
    if (instance() == this) Instance().reset();
}

namespace {
void ResetState() {
    Instance().reset();
    Toast::reservedMessage().clear();
}
const engine::RegisteredReset kReset{"Script::Toast", &ResetState};
}  // namespace

}  // namespace Script
