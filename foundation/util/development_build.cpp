/*
 * Keeps the build query as a replaceable callback, asked afresh on each IsDev call; the
 * function-local static makes it usable during static initialisation, and the registered reset
 * empties it.
 */
#include "foundation/util/development_build.h"
#include "engine/core/reset_registry.h"

namespace Orbisk::Util {

namespace {
std::function<bool()>& Source() {
    static std::function<bool()> s;
    return s;
}
}  // namespace

bool DevelopmentBuild::IsDev() {
    return Source() && Source()();
}
void DevelopmentBuild::SetSource(std::function<bool()> source) {
    Source() = std::move(source);
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Util::DevelopmentBuild", [] { Source() = nullptr; }};
}  // namespace

}  // namespace Orbisk::Util
