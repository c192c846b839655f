#pragma once
// `Script::LocaleForm`: the empty base of locale forms; `LocaleTextMeshPro` is its one text form,
// which takes the UI text of its own object on its first frame.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace Script {

class LocaleForm : public engine::Behaviour {
  public:
    ENGINE_CLONEABLE(LocaleForm)
    enum class Eform { None = 0, Image = 1, TextMeshPro = 2 };

    virtual void InitToLanguageData() {}
    virtual void FindTmpByScenes() {}
};

class LocaleTextMeshPro : public LocaleForm {
  public:
    ENGINE_CLONEABLE(LocaleTextMeshPro)
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_tmp); }

    engine::Ref<engine::Text> _tmp;
    Eform form = Eform::TextMeshPro;

    void InitToLanguageData() override {}
    void FindTmpByScenes() override {}
    void Start() override { _tmp = GetComponent<engine::Text>(); }
};

}  // namespace Script
