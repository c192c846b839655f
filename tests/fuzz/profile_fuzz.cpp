// The profile loader: the two profile files as they lie on disk (or as the saver would write a
// mutated text), loaded, read through the profile's operations, saved and loaded again.
#include <unistd.h>

#include <filesystem>

#include "engine/core/files.h"
#include "framework/profile/file_save_util.h"
#include "framework/profile/user.h"
#include "fuzz_target.h"

using Orbisk::Core::FileSaveUtil;
using Orbisk::Core::User;

namespace {

const std::string& Folder() {
    static const std::string path = [] {
        // In memory where the system has such a folder: every run writes and syncs files.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string p =
            (base / ("drawgame_profile_fuzz_" + std::to_string(static_cast<long>(::getpid())))).string();
        std::filesystem::create_directories(p);
        engine::PrivateFolder::SetPath(p);
        return p;
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } cleanup;
    return path;
}

void Put(const std::string& name, const std::string& bytes, bool asOnDisk) {
    if (asOnDisk)
        (void)engine::Files::WriteAtomic(FileSaveUtil::PathOf(name, true), bytes);
    else
        (void)FileSaveUtil::Save(name, bytes, true, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string& folder = Folder();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (size == 0) return 0;

    // First byte: bit 0 chooses on-disk bytes or saved text; the rest is "record\0bigcoin".
    const bool asOnDisk = (data[0] & 1) != 0;
    const std::string rest = fuzz::Bytes(data + 1, size - 1);
    const size_t cut = rest.find('\0');
    Put(User::FILENAME, rest.substr(0, cut), asOnDisk);
    if (cut != std::string::npos) Put(User::FILENAME_BIGCOIN, rest.substr(cut + 1), asOnDisk);

    User::Reset();
    User::Init();
    for (int id : {-1, 0, 1, 50, User::SKIN_ID_MAX, User::SKIN_ID_MAX + 1}) {
        (void)User::GetSkinCnt(id);
        (void)User::IsSkinFound(id);
        (void)User::IsSkinUnlocked(id);
    }
    for (int id : {-1, 0, 3, User::BANNER_ID_MAX, User::BANNER_ID_MAX + 1}) {
        (void)User::GetBannerCount(id);
        (void)User::GetDailyBannerCount(id);
    }
    User::IncreaseBannerCount(3);
    User::IncreaseSkinCnt(5, 1);
    User::SetSkinFound(7);
    User::SetCoin(User::Coin() + 1);
    const int coin = User::Coin();
    const int stage = User::Stage();
    const std::string bigCoin = User::BigCoin().get_str(10);
    (void)User::LastAdTime();
    (void)User::NickName();
    User::Save();

    User::Reset();
    User::Init();
    if (User::Coin() != coin || User::Stage() != stage || User::BigCoin().get_str(10) != bigCoin)
        __builtin_trap();
    User::Reset();
    return 0;
}
