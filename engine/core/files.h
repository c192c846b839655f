#pragma once
// File helpers. Writes replace the file atomically (temporary file, flush, rename), so a crash
// never leaves half a file. Reads return nothing for a missing or unreadable file.
#include <optional>
#include <string>

namespace engine {

class Files {
  public:
    static std::optional<std::string> ReadAll(const std::string& path);
    // Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`. False (and an error line) when any step fails; the old file is then untouched.
    static bool WriteAtomic(const std::string& path, const std::string& bytes);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDirectory(const std::string& path);
    static std::string Join(const std::string& a, const std::string& b);
};

// The per-user data folder: --data-dir, else $DRAWGAME_DATA_DIR, else $XDG_DATA_HOME/drawgame,
// else ~/.local/share/drawgame. Created on first use.
class PrivateFolder {
  public:
    static const std::string& Path();
    static void SetPath(const std::string& path);
    static std::string File(const std::string& name) { return Files::Join(Path(), name); }
};

}  // namespace engine
