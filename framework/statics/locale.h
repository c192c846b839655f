#pragma once
// `Locale`: a row of the text table: one text key (`key`) and its text in each language column.
#include <string>

#include "framework/statics/data.h"

namespace Orbisk::Statics {

class Locale : public Data {
  public:
    std::string en;
    std::string zh_simp;
    std::string zh_trad;
    std::string ja;
    std::string ko;
    std::string de;
    std::string fr;
    std::string es;
    std::string po;
    std::string ar;
    std::string it;
    std::string tu;
    std::string th;
    std::string id_;
    std::string ru;

    static const Util::FieldTable<Locale>& Fields();
};

}  // namespace Orbisk::Statics
