#pragma once
// `Data`: the base of every static table row: its id and key, the two things a table is indexed by.
#include <string>

#include "foundation/util/field_table.h"

namespace Orbisk::Statics {

class Data {
  public:
    virtual ~Data() = default;

    int id = 0;
    std::string key;

    // Called once per row after its fields are filled.
    virtual void ParseJson() {}

    static const Util::FieldTable<Data>& Fields();
};

}  // namespace Orbisk::Statics
