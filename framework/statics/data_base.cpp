/*
 * Holds the parts of the tables that do not depend on a row type: the initialized flag and the
 * list of callbacks with which Reset empties the stores.
 */
#include "framework/statics/data_base.h"
#include "engine/core/reset_registry.h"

namespace Orbisk::Statics {

namespace {
std::vector<std::function<void()>>& Resetters() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool& DataBase::initialized() {
    static bool value = false;
    return value;
}

void DataBase::AddResetter(std::function<void()> fn) {
    Resetters().push_back(std::move(fn));
}

void DataBase::Reset() {
    // The list itself is kept: a store registers only once, when first used, and later resets must
    // reach it too.
    for (auto& fn : Resetters()) fn();
    initialized() = false;
}

namespace {
const engine::RegisteredReset kReset{"Orbisk::Statics::DataBase", &DataBase::Reset};
}  // namespace

}  // namespace Orbisk::Statics
