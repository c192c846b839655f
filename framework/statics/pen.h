#pragma once
// `Pen`: a row of the pen table (the pen's template path). Loaded with the others; nothing reads it.
#include <string>

#include "framework/statics/data.h"

namespace Orbisk::Statics {

class Pen : public Data {
  public:
    std::string path;

    static const Util::FieldTable<Pen>& Fields();
};

}  // namespace Orbisk::Statics
