/*
 * Moves a save group between memory and its file. Saving runs tree, binary, Base64, file; loading
 * runs the reverse and ends in LoadFromNode on each path.
 */
#include "gameplay/progress/cache_group.h"

#include <exception>

#include "engine/core/log.h"
#include "framework/profile/file_save_util.h"
#include "gameplay/progress/binary_json.h"

namespace Script::Cache {

using Orbisk::Core::FileSaveUtil;

void CacheGroup::LoadFromFile() {
    const std::string name = FileName();
    std::string text = FileSaveUtil::Load(name, true, false);
    if (text.empty()) {
        LoadFromNode(nullptr);
        return;
    }
    JsonNode tree;
    try {
        tree = BinaryJson::Read(BinaryJson::DecodeBase64(text));
    } catch (const std::exception& e) {
        engine::Log::Exception("[CacheGroup - LoadFromFile] " + name + ": " + e.what());
        // The damaged file is set aside because the group now loads as empty and a later
        // SaveToFile writes under the same name.
        std::string aside = FileSaveUtil::KeepAside(name, true);
        if (!aside.empty())
            engine::Log::Warning("[CacheGroup - LoadFromFile] " + name + " kept aside as " + aside);
        LoadFromNode(nullptr);
        return;
    }
    // The tree is local, so LoadFromNode must copy what it keeps.
    LoadFromNode(&tree);
}

bool CacheGroup::SaveToFile() {
    std::optional<JsonNode> node = SaveToNode();
    if (!node) return false;
    return FileSaveUtil::Save(FileName(), BinaryJson::EncodeBase64(BinaryJson::Write(*node)), true, false);
}

}  // namespace Script::Cache
