#pragma once

#include <string>
#include <string_view>

#include "core/Print.h"
#include "platform/scene/Node.h"

namespace Velto {

/// Debug checks of configuration. A failed check is reported as an error line in debug builds
/// (VELTO_DEBUG); shipped builds check nothing and go on, so callers must cope with the bad value.
struct Assert {
    /// Reports err when obj (pointer, smart pointer or optional) is empty. The type may
    /// be named too: Null<Foo*>(foo, err).
    template <class T>
    static void Null([[maybe_unused]] const T& obj, [[maybe_unused]] std::string_view err) {
#ifdef VELTO_DEBUG
        if (!static_cast<bool>(obj)) Print::Error(err);
#endif
    }
    /// As above, naming the node the missing object belongs to.
    template <class T>
    static void Null([[maybe_unused]] const T& obj, [[maybe_unused]] const Platform::Node* node,
                     [[maybe_unused]] std::string_view err) {
#ifdef VELTO_DEBUG
        if (!static_cast<bool>(obj)) Print::Error(err, "@", node ? node->Name() : std::string("<no node>"));
#endif
    }
    /// Reports err when condition holds.
    static void If([[maybe_unused]] bool condition, [[maybe_unused]] std::string_view err) {
#ifdef VELTO_DEBUG
        if (condition) Print::Error(err);
#endif
    }
};

}  // namespace Velto
