/*
 * Hands each Base64 call straight to Util::StringExtensions, so save names and contents follow the
 * same encoding and failure rules as any other user of those helpers.
 */
#include "framework/profile/extension_method.h"

#include "foundation/util/string_extensions.h"

namespace Orbisk::Core {

std::string ExtensionMethod::EncodeToBase64(std::string_view txt) {
    return Util::StringExtensions::EncodeToBase64(txt);
}

bool ExtensionMethod::TryDecodeFromBase64(std::string_view base64, std::string& out) {
    return Util::StringExtensions::TryDecodeFromBase64(base64, out);
}

std::string ExtensionMethod::DecodeFromBase64(std::string_view base64) {
    return Util::StringExtensions::DecodeFromBase64(base64);
}

}  // namespace Orbisk::Core
