#pragma once
// `ExtensionMethod` (core): Base64 of a text's UTF-16LE bytes, the encoding of save-file names
// and contents.
#include <string>
#include <string_view>

namespace Orbisk::Core {

class ExtensionMethod {
  public:
    // "UserData" -> "VQBzAGUAcgBEAGEAdABhAA==".
    static std::string EncodeToBase64(std::string_view txt);
    // The inverse; false when `base64` is not valid Base64.
    static bool TryDecodeFromBase64(std::string_view base64, std::string& out);
    // The inverse; "" when `base64` is not valid Base64.
    static std::string DecodeFromBase64(std::string_view base64);
};

}  // namespace Orbisk::Core
