/*
 * Ties the column names of the text table to the string members of a row, on top of the columns
 * inherited from `Data`.
 */
#include "framework/statics/locale.h"

namespace Orbisk::Statics {

const Util::FieldTable<Locale>& Locale::Fields() {
    // Built on the first call and shared afterwards; being local to the function, it does not
    // depend on the initialisation order of other files.
    static const Util::FieldTable<Locale> table = [] {
        Util::FieldTable<Locale> t;
        t.Inherit(Data::Fields())
            .Add("en", &Locale::en)
            .Add("zh_simp", &Locale::zh_simp)
            .Add("zh_trad", &Locale::zh_trad)
            .Add("ja", &Locale::ja)
            .Add("ko", &Locale::ko)
            .Add("de", &Locale::de)
            .Add("fr", &Locale::fr)
            .Add("es", &Locale::es)
            .Add("po", &Locale::po)
            .Add("ar", &Locale::ar)
            .Add("it", &Locale::it)
            .Add("tu", &Locale::tu)
            .Add("th", &Locale::th)
            .Add("id_", &Locale::id_)
            .Add("ru", &Locale::ru);
        return t;
    }();
    return table;
}

}  // namespace Orbisk::Statics
