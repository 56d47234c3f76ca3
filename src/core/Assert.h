#pragma once

#include <string>
#include <string_view>

#include "core/Print.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace Velto {

/// Checks of configuration. Present reports in every build, as an error line in the log, and the caller
/// goes on without the missing value; If reports only in debug builds (VELTO_DEBUG).
struct Assert {
    /// Reports err when obj (pointer, smart pointer or optional) is empty: it asserts the object is
    /// present. The type may be named too: Present<Foo*>(foo, err).
    template <class T>
    static void Present(const T& obj, std::string_view err) {
        if (!static_cast<bool>(obj)) Platform::Log::Error(err);
    }
    /// As above, naming the node the missing object belongs to.
    template <class T>
    static void Present(const T& obj, const Platform::Node* node, std::string_view err) {
        if (!static_cast<bool>(obj))
            Platform::Log::Error(std::string(err) + " @" + (node ? node->Name() : std::string("<no node>")));
    }
    /// Reports err when condition holds.
    static void If([[maybe_unused]] bool condition, [[maybe_unused]] std::string_view err) {
#ifdef VELTO_DEBUG
        if (condition) Print::Error(err);
#endif
    }
};

}  // namespace Velto
