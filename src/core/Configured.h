#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace Velto {

/// Checks of the references a scene builder configures on a component. A missing one is logged as an
/// error in every build, once per component and field, naming both (and the node), and the caller goes
/// on without it as before.
struct Configured {
    /// True when field (pointer, smart pointer or optional) is set; otherwise says so the first time.
    template <class T>
    static bool Check(const Platform::Component& owner, const T& field, std::string_view fieldName) {
        if (static_cast<bool>(field)) return true;
        Missing(owner, fieldName);
        return false;
    }
    /// The line for a missing field: "<Component>.<field> is not set (node <name>)", at most once.
    static void Missing(const Platform::Component& owner, std::string_view fieldName);
    /// The component's class name as written in the code.
    static std::string TypeName(const Platform::Component& owner);
};

}  // namespace Velto

/// Inside a component's member function: returns (with value, if given) when the configured field is
/// missing, after saying so once.
#define VELTO_REQUIRE(field, ...) \
    if (!::Velto::Configured::Check(*this, field, #field)) return __VA_ARGS__

/// Inside a component's member function: whether the configured field is set, saying once when not.
#define VELTO_CONFIGURED(field) ::Velto::Configured::Check(*this, field, #field)
