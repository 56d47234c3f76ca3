/*
 * Composes and logs the error line for a reference left unset. Missing asks the owner first
 * whether this field is new to it, so the class name is worked out just for a line that will be
 * logged.
 */
#include "core/Configured.h"

#include <typeinfo>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace Velto {

std::string Configured::TypeName(const Platform::Component& owner) {
    const char* mangled = typeid(owner).name();
    std::string name = mangled;
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with free rather than
    // delete. If it fails, name keeps the mangled form.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    if (status == 0 && plain) name = plain.get();
#endif
    // The namespaces say nothing a developer needs to find the class.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

void Configured::Missing(const Platform::Component& owner, std::string_view fieldName) {
    if (!owner.FirstTimeMissing(fieldName)) return;
    std::string line = TypeName(owner);
    line.append(".")
        .append(fieldName)
        .append(" is not set (node ")
        .append(owner.GetNode().Name())
        .append(")");
    Platform::Log::Error(line);
}

}  // namespace Velto
