#pragma once
// File helpers. Writes replace the file atomically (temporary file, flush, rename), so a crash
// never leaves half a file. Reads return nothing for a missing or unreadable file.
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

class Files {
  public:
    // Reads at most `maxBytes`: a longer file (or an endless one such as /dev/zero) reads as
    // nothing. `why`, when given, says what went wrong.
    static constexpr size_t kDefaultReadCap = size_t{256} << 20;
    static std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = kDefaultReadCap,
                                              std::string* why = nullptr);
    // Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`. False (and an error line) when any step fails; the old file is then untouched.
    static bool WriteAtomic(const std::string& path, const std::string& bytes);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    // Renames a file that cannot be read back to "<path>.corrupt" (".corrupt-2", ... when taken)
    // so a fresh save does not destroy it; logs a warning. The new path, or "" when it failed.
    static std::string KeepAside(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDirectory(const std::string& path);
    static std::string Join(const std::string& a, const std::string& b);
    // True for the temporary names WriteAtomic uses ("<name>.tmp<pid>_<n>").
    static bool IsTemporaryName(const std::string& fileName);
    // Deletes temporaries left in `folder` and its subfolders by writers that no longer run
    // (a killed save); returns how many were removed.
    static int RemoveStaleTemporaries(const std::string& folder);
};

// The per-user data folder: --data-dir, else $DRAWGAME_DATA_DIR, else $XDG_DATA_HOME/drawgame,
// else ~/.local/share/drawgame. Created on first use.
class PrivateFolder {
  public:
    static const std::string& Path();
    static void SetPath(const std::string& path);
    static std::string File(const std::string& name) { return Files::Join(Path(), name); }
    // "" when the folder exists (or could be made) and a file can be written in it; otherwise
    // what is wrong, for one clear message at start.
    static std::string Problem();
};

}  // namespace engine
