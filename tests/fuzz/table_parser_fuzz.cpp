// The static-table parser: any text becomes rows or an error line, and the indexes hold only
// rows of the table.
#include "framework/statics/data_base.h"
#include "framework/statics/locale.h"
#include "framework/statics/pen.h"
#include "framework/statics/remote_config.h"
#include "framework/statics/skin.h"
#include "framework/statics/theme.h"
#include "fuzz_target.h"

using Orbisk::Statics::DataBase;

namespace {
// Parses one text as five row types in turn and checks that the indexes agree with the lookups.
// ParseAndRead traps when a listed id or key has no row; the value lists are only read, not
// checked.
template <class T>
void ParseAndRead(const std::string& text) {
    DataBase::Parse<T>(text);
    for (int id : DataBase::GetIds<T>())
        if (!DataBase::Get<T>(id)) __builtin_trap();
    for (const std::string& key : DataBase::GetKeys<T>())
        if (!DataBase::Get<T>(key)) __builtin_trap();
    (void)DataBase::GetValues<T>(DataBase::TYPE_BY::ID);
    (void)DataBase::GetValues<T>(DataBase::TYPE_BY::KEY);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string text = fuzz::Bytes(data, size);
    ParseAndRead<Orbisk::Statics::Skin>(text);
    ParseAndRead<Orbisk::Statics::Theme>(text);
    ParseAndRead<Orbisk::Statics::Locale>(text);
    ParseAndRead<Orbisk::Statics::Pen>(text);
    ParseAndRead<Orbisk::Statics::RemoteConfig>(text);
    // The tables are reached through static calls, so they are reset to keep one input's rows from
    // reaching the next.
    DataBase::Reset();
    return 0;
}
