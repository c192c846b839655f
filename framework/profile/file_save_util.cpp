/*
 * Stores text or raw bytes in files of the private folder and reads them back. Every operation
 * first turns the name into a path through PathOf, optionally as Base64. Nothing in a file records
 * which encoding flags were used, so a load must pass the same flags as the save. Failures are
 * logged and reported as false, an empty string or no value, while a missing file is quietly
 * treated as having no data. Text that cannot be decoded is renamed out of the way.
 */
#include "framework/profile/file_save_util.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/profile/extension_method.h"

namespace Orbisk::Core {

namespace {
constexpr const char* kBom = "\xEF\xBB\xBF";

void SaveFailed(const std::string& message, const char* where) {
    engine::Log::Error("[FileSaveUtil - Save] " + message + "\n\n" + "  at Orbisk.Core.FileSaveUtil." +
                       where);
}

void LoadFailed(const std::string& message, const char* where) {
    engine::Log::Error("[FileSaveUtil - Load] " + message + "\n\n" + "  at Orbisk.Core.FileSaveUtil." +
                       where);
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a failed query return false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

// The file's bytes; nothing (and an error line) when it is there but cannot be read.
std::optional<std::string> ReadExisting(const std::string& path, const char* where) {
    // Callers have already returned for a missing path, so this catches something that exists but
    // is no regular file, such as a directory.
    if (!IsRegularFile(path)) {
        LoadFailed("'" + path + "' is not a file.", where);
        return std::nullopt;
    }
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes) LoadFailed("Could not read '" + path + "'.", where);
    return bytes;
}
}  // namespace

std::string FileSaveUtil::PathOf(const std::string& fileName, bool useEncodeFileName) {
    // The encoded and the plain form name two different files, so data saved under one is not
    // found under the other.
    return engine::PrivateFolder::File(useEncodeFileName ? ExtensionMethod::EncodeToBase64(fileName)
                                                         : fileName);
}

bool FileSaveUtil::Exists(const std::string& fileName, bool useEncodeFileName) {
    return !fileName.empty() && engine::Files::Exists(PathOf(fileName, useEncodeFileName));
}

bool FileSaveUtil::Save(const std::string& fileName, const std::string& data, bool useEncodeFileName,
                        bool useEncodeData) {
    if (fileName.empty()) {
        engine::Log::Error("[Orbisk.Core.FileSaveUtil.Save] 파일명이 비어있습니다.");
        return false;
    }
    // Only a warning: the empty file is still written and replaces earlier content. Load then
    // returns the same empty string as for a missing file, and Exists tells the two apart.
    if (data.empty()) engine::Log::Warning("[Orbisk.Core.FileSaveUtil.Save] 저장할 정보가 비어있습니다.");
    const std::string path = PathOf(fileName, useEncodeFileName);
    const std::string content = useEncodeData ? ExtensionMethod::EncodeToBase64(data) : data;
    if (!engine::Files::WriteAtomic(path, content)) {
        SaveFailed("Could not write '" + path + "'.", "Save");
        return false;
    }
    return true;
}

std::string FileSaveUtil::Load(const std::string& fileName, bool useEncodeFileName, bool useEncodeData) {
    if (fileName.empty()) {
        engine::Log::Error("[Orbisk.Core.FileSaveUtil.Load] 파일명이 비어있습니다.");
        return "";
    }
    const std::string path = PathOf(fileName, useEncodeFileName);
    if (!engine::Files::Exists(path)) return "";
    auto bytes = ReadExisting(path, "Load");
    if (!bytes) return "";
    std::string text = std::move(*bytes);
    // The mark must go before decoding, since its bytes are not Base64 characters. The 3 is the
    // length of kBom.
    if (text.rfind(kBom, 0) == 0) text.erase(0, 3);
    if (!useEncodeData) return text;
    std::string decoded;
    if (!ExtensionMethod::TryDecodeFromBase64(text, decoded)) {
        LoadFailed("The content of '" + path + "' is not valid Base64.", "Load");
        // Moving the file keeps its content from being overwritten by the next save, and the next
        // load finds no file and returns an empty string without an error.
        KeepAside(fileName, useEncodeFileName);
        return "";
    }
    return decoded;
}

bool FileSaveUtil::SaveBytes(const std::string& fileName, const std::vector<uint8_t>& data,
                             bool useEncodeFileName) {
    if (fileName.empty()) {
        engine::Log::Error("[Orbisk.Core.FileSaveUtil.Save] 파일명이 비어있습니다.");
        return false;
    }
    const std::string path = PathOf(fileName, useEncodeFileName);
    // Building the string from a range keeps zero bytes, which a C string would cut off. The bytes
    // are written as they are, without Base64.
    if (!engine::Files::WriteAtomic(path, std::string(data.begin(), data.end()))) {
        SaveFailed("Could not write '" + path + "'.", "SaveBytes");
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> FileSaveUtil::LoadBytes(const std::string& fileName,
                                                            bool useEncodeFileName) {
    if (fileName.empty()) {
        engine::Log::Error("[Orbisk.Core.FileSaveUtil.Load] 파일명이 비어있습니다.");
        return std::nullopt;
    }
    const std::string path = PathOf(fileName, useEncodeFileName);
    // No value means a missing or unreadable file, which callers can tell from an empty vector.
    // Unlike Load, nothing is stripped or decoded here.
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto bytes = ReadExisting(path, "LoadBytes");
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::string FileSaveUtil::KeepAside(const std::string& fileName, bool useEncodeFileName) {
    // Exists is also false for an empty name, so that case ends here too.
    if (!Exists(fileName, useEncodeFileName)) return "";
    const std::string path = PathOf(fileName, useEncodeFileName);
    std::string target = path + ".corrupt";
    // Looks for a free name so that earlier copies survive: if "a.corrupt" and "a.corrupt-2"
    // exist, the file "a" becomes "a.corrupt-3".
    for (int n = 2; engine::Files::Exists(target); ++n) target = path + ".corrupt-" + std::to_string(n);
    if (!engine::Files::Rename(path, target)) {
        engine::Log::Error("[Orbisk.Core.FileSaveUtil.KeepAside] Could not rename '" + path + "'.");
        return "";
    }
    engine::Log::Warning("[Orbisk.Core.FileSaveUtil.KeepAside] Kept the unreadable file aside as '" + target +
                         "'.");
    return target;
}

}  // namespace Orbisk::Core
