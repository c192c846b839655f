#pragma once
// Full dotted names of types ("Orbisk.Util.ObjectUtil") for error texts. By default a C++ type
// `Orbisk::Util::ObjectUtil` reads as "Orbisk.Util.ObjectUtil"; `RegisterTypeName` overrides it.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Dotted name of a demangled C++ type name (`::` becomes `.`, template arguments dropped).
std::string DottedTypeName(const std::type_info& type);
void RegisterTypeName(std::type_index type, std::string dottedName);
std::string TypeNameOf(std::type_index type);

template <class T>
std::string TypeNameOf() {
    return TypeNameOf(std::type_index(typeid(T)));
}

// Short name: the last dotted segment ("ObjectUtil").
std::string ShortTypeName(std::type_index type);

}  // namespace engine
