#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// Checks on addresses before anything goes to the network.
struct WebUrl {
    static constexpr std::size_t kMaxLength = 8192;

    /// The address as it will be fetched, when it is a well-formed http or https URL with a host,
    /// printable ASCII only (anything else must be percent-encoded); none otherwise.
    static std::optional<std::string> Normalize(std::string_view url);
    /// scheme://host[:port]/path, without user name, password, query or fragment, which may carry
    /// secrets: the only form of an address that goes into logs.
    static std::string ForLog(std::string_view url);
};

}  // namespace Platform
