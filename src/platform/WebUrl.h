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
    /// A host right after "://" and no backslash. URL parsers forgive "http:///host" and backslashes;
    /// we take neither, they are typos at best.
    static bool PlainlyWritten(std::string_view url) {
        const auto authority = url.find("://");
        return authority != std::string_view::npos && !url.substr(authority + 3).starts_with('/') &&
               url.find('\\') == std::string_view::npos;
    }
};

}  // namespace Platform
