/*
 * Reduces a runtime type to its bare class name, using the raw type name when demangling fails.
 */
#include "services/core/SceneSingleton.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace orvani {

std::string SimpleTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then every enclosing scope.
    if (const auto angle = name.find('<'); angle != std::string::npos)
        name.erase(angle);
    // Arguments go first: "a::B<c::D>" becomes "a::B", then "B"; searching for the scope first
    // would leave "D>".
    if (const auto scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    return name;
}

} // namespace orvani
