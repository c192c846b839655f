// The tagged binary reader of the save groups, and its Base64 text: damaged input throws the
// reader's own error and nothing else; what it reads writes back and reads again the same.
#include "fuzz_target.h"
#include "gameplay/progress/binary_json.h"

using Script::Cache::BinaryJson;
using Script::Cache::CorruptDataError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogs();
    const std::string bytes = fuzz::Bytes(data, size);
    try {
        Script::Cache::JsonNode node = BinaryJson::Read(bytes);
        const std::string again = BinaryJson::Write(node);
        if (BinaryJson::Write(BinaryJson::Read(again)) != again) __builtin_trap();
    } catch (const CorruptDataError&) {
    }
    try {
        const std::string decoded = BinaryJson::DecodeBase64(bytes);
        (void)BinaryJson::Read(decoded);
    } catch (const CorruptDataError&) {
    }
    return 0;
}
