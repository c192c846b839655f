/*
 * Reads, replaces, moves and cleans up whole files through POSIX calls, and settles which folder
 * holds the player's data. WriteAtomic and RemoveStaleTemporaries rely on one naming scheme,
 * checked by IsTemporaryName, so a temporary left by a dead process can be told from one still
 * being written. The data folder sits in one static string, picked from the environment on first
 * use unless SetPath filled it earlier. That string has no lock, so set it before other threads
 * ask for it.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

// Reads to end of file instead of relying on the size from fstat, which is 0 for devices and some
// virtual files. The limit is tested before each append: with maxBytes 10 and 8 bytes held, a
// chunk of 3 makes 11 and the read fails, while exactly 10 bytes pass.
std::optional<std::string> Files::ReadAll(const std::string& path, size_t maxBytes, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be caught here to give a clear reason.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail("is a folder");
    }
    std::string out;
    if (S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(std::min<size_t>(static_cast<size_t>(st.st_size), maxBytes) + 1);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Taken before close, which may overwrite errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            return fail(reason);
        }
        if (n == 0) break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::WriteAtomic(const std::string& path, const std::string& bytes) {
    // Process id and counter together keep two writers, in one process or in two, off the same
    // temporary name.
    static std::atomic<unsigned> counter{0};
    std::string tmp = path + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files.WriteAtomic: cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    // One write may accept only part of the bytes, so each pass goes on from `done`; a call
    // interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Files.WriteAtomic: cannot write " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The flush must come before the rename, or after a crash the final name could point at bytes
    // that never reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Files.WriteAtomic: cannot flush " + tmp + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Files.WriteAtomic: cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Follows symbolic links and is true for folders too; a path that cannot be examined counts as
// missing.
bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::Delete(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

// Replaces an existing target file and fails across file systems. errno is left as rename set it,
// which KeepAside uses for its message.
bool Files::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Looks for a free name first because Rename would overwrite an earlier kept file. With
// "a.corrupt" and "a.corrupt-2" taken, the result is "a.corrupt-3".
std::string Files::KeepAside(const std::string& path) {
    if (!Exists(path)) return "";
    std::string target = path + ".corrupt";
    for (int n = 2; Exists(target); ++n) target = path + ".corrupt-" + std::to_string(n);
    if (!Rename(path, target)) {
        Log::Error("Files.KeepAside: cannot rename " + path + ": " + std::strerror(errno));
        return "";
    }
    Log::Warning("Files.KeepAside: kept the unreadable " + path + " aside as " + target);
    return target;
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    // The return value is no use here: it is also false when the folder was already there, so the
    // check below decides.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

std::string Files::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

// Matches from the last ".tmp" to the very end of the name. For "save.json.tmp123_4" the match is
// at 9, the digits 123 start at 13, "_" is at 16 and the 4 ends the name at its size, 18. A name
// with nothing before ".tmp" is refused, as is one with text after the last digit.
bool Files::IsTemporaryName(const std::string& name) {
    size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) return false;
    size_t i = at + 4, pidDigits = 0, nDigits = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i, ++pidDigits;
    if (pidDigits == 0 || i >= name.size() || name[i] != '_') return false;
    ++i;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i, ++nDigits;
    return nDigits > 0 && i == name.size();
}

// Temporaries bearing this process's own id count as stale, so do not call this while another
// thread is inside WriteAtomic on the same folder.
int Files::RemoveStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    const pid_t self = getpid();
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Entries up to depth 4 are handled; deeper ones are passed over and not descended into.
        if (it.depth() > 4) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // The writer's process id is in the name: leave the files of a writer that still runs.
        size_t at = name.rfind(".tmp") + 4;
        long long pid = std::atoll(name.c_str() + at);
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it exists
        // but belongs to someone else. The range checks keep out 0, which would address the whole
        // process group, and values that do not fit a pid_t.
        bool running = pid > 0 && pid != self && pid <= INT32_MAX &&
                       (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        if (running) continue;
        if (fs::remove(it->path(), fec)) ++removed;
    }
    return removed;
}

namespace {
std::string& FolderSlot() {
    static std::string p;
    return p;
}
// A variable that is set but empty counts as unset. The last resort is relative to the working
// directory.
std::string DefaultFolder() {
    if (const char* env = std::getenv("DRAWGAME_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "drawgame");
    if (const char* home = std::getenv("HOME"); home && *home)
        return Files::Join(home, ".local/share/drawgame");
    return "drawgame-data";
}
}  // namespace

// The reference is to the shared string itself, so a later SetPath changes what earlier callers
// see through it.
const std::string& PrivateFolder::Path() {
    std::string& p = FolderSlot();
    if (p.empty()) {
        p = DefaultFolder();
        Files::EnsureDirectory(p);
    }
    return p;
}

std::string PrivateFolder::Problem() {
    const std::string& dir = Path();
    std::error_code ec;
    // Path drops the result of creating the folder, so creation is tried again here to get the
    // error text.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        if (std::filesystem::exists(dir)) return dir + " is not a folder";
        return "cannot create " + dir + ": " + (ec ? ec.message() : std::string("unknown error"));
    }
    // A probe file proves the folder takes writes (permissions, read-only mounts, a full disk).
    const std::string probe = Files::Join(dir, ".write-test" + std::to_string(getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write in " + dir + ": " + std::strerror(errno);
    bool ok = ::write(fd, "ok", 2) == 2;
    int err = errno;
    ok = ::close(fd) == 0 && ok;
    ::unlink(probe.c_str());
    if (!ok) return "cannot write in " + dir + ": " + std::strerror(err);
    return "";
}

// An empty path makes the next Path call choose from the environment again.
void PrivateFolder::SetPath(const std::string& path) {
    FolderSlot() = path;
    if (!path.empty()) Files::EnsureDirectory(path);
}

}  // namespace engine
