/*
 * Builds dotted names from C++ type names and reads the name held by a descriptor.
 */
#include "Core/Fsm/StateType.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace Core::Fsm {

std::string DottedTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string_view cppName = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    for (size_t at = 0; at < cppName.size(); ++at) {
        // In "A::B" the match at index 1 adds one dot, and the extra increment skips the second
        // colon.
        if (cppName.substr(at, 2) == "::") {
            dotted += '.';
            ++at;
        } else {
            dotted += cppName[at];
        }
    }
    return dotted;
}

const std::string& StateType::FullName() const
{
    static const std::string none;
    return m_descriptor ? m_descriptor->fullName : none;
}

}
