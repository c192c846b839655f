/*
 * Splits the active locale helpers into two lists by text type, appending without clearing, so a
 * second InitTextObject call would add them again.
 */
#include "screens/locale/locale_manager.h"

#include "engine/core/object.h"

namespace Script {

void LocaleManager::InitTextObject() {
    for (LocaleHelper* helper : engine::Object::FindObjectsOfType<LocaleHelper>(false)) {
        if (!helper->isActiveAndEnabled()) continue;
        if (helper->TextType() == LocaleHelper::ETextType::TextMesh)
            _localeTmpGroups.push_back(helper);
        else
            _localeImgGroups.push_back(helper);
    }
}

}  // namespace Script
