#pragma once
// `FileSaveUtil`: saves and loads one whole text file directly in the private folder, with the
// file name and the content each optionally stored as Base64 of their UTF-16LE bytes.
// Writes replace the file atomically. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orbisk::Core {

class FileSaveUtil {
  public:
    // Writes `data` as the whole file. Every failure is logged; the result says whether the file
    // now holds `data` (callers that keep unsaved state use it to retry later).
    static bool Save(const std::string& fileName, const std::string& data, bool useEncodeFileName,
                     bool useEncodeData);
    // The file's text, decoded when asked; "" for an empty name, a missing file or a failed read
    // or decode. A file whose content does not decode is first kept aside (see KeepAside).
    static std::string Load(const std::string& fileName, bool useEncodeFileName, bool useEncodeData);

    // The same for raw bytes, without content encoding; LoadBytes gives nothing on failure.
    static bool SaveBytes(const std::string& fileName, const std::vector<uint8_t>& data,
                          bool useEncodeFileName);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& fileName, bool useEncodeFileName);

    // Private folder + "/" + the stored name (the name itself or its Base64 form).
    static std::string PathOf(const std::string& fileName, bool useEncodeFileName);
    static bool Exists(const std::string& fileName, bool useEncodeFileName);
    // Renames an unreadable file to "<stored name>.corrupt" (".corrupt-2", ... when taken) so that
    // a fresh save does not destroy it. The new path, or "" when there was no file or it failed.
    static std::string KeepAside(const std::string& fileName, bool useEncodeFileName);
};

}  // namespace Orbisk::Core
