#pragma once

#include <algorithm>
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

    /// What either URL parser may be given: printable ASCII, not empty, at most kMaxLength.
    static bool Parseable(std::string_view url) {
        return !url.empty() && url.size() <= kMaxLength && std::all_of(url.begin(), url.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b > 0x20 && b < 0x7F;
        });
    }
    /// A host name as it reaches the system, after the URL parser has decoded it: letters, digits,
    /// hyphens and dots (international names in their ASCII "xn--" form), or an IPv6 address in
    /// brackets. A percent escape in the address could otherwise hand the opener any byte at all.
    static bool PlainHost(std::string_view host) {
        if (host.empty() || host.size() > 253) return false;
        if (host.front() == '[')
            return host.size() > 2 && host.back() == ']' &&
                   std::all_of(host.begin() + 1, host.end() - 1, [](char c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                              c == ':' || c == '.';
                   });
        return std::all_of(host.begin(), host.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_';
        });
    }
    /// A host right after "://" and no backslash. URL parsers forgive "http:///host" and backslashes;
    /// we take neither, they are typos at best.
    static bool PlainlyWritten(std::string_view url) {
        const auto authority = url.find("://");
        return authority != std::string_view::npos && !url.substr(authority + 3).starts_with('/') &&
               url.find('\\') == std::string_view::npos;
    }
};

}  // namespace Platform
