/*
 * Checks and rewrites addresses with libcurl's URL parser. Both public functions go through Parse,
 * which refuses unsuitable text before curl sees it, and then read single parts with Piece.
 * Normalize accepts only http and https, while ForLog takes other schemes too and rebuilds the
 * address from chosen parts.
 */
#include "platform/WebUrl.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace Platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the part and frees curl's own string. A part the address lacks gives nullopt; with flags
// 0 curl fills in no default port, so ForLog shows a port only when one was written.
std::optional<std::string> Piece(CURLU* u, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(u, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

bool PrintableAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x7F;
    });
}

UrlPtr Parse(std::string_view url, unsigned int flags) {
    // The printable check also rules out embedded zero bytes, so c_str() below passes the whole
    // text.
    if (url.empty() || url.size() > WebUrl::kMaxLength || !PrintableAscii(url)) return nullptr;
    UrlPtr u(curl_url());
    if (!u) return nullptr;
    const std::string text(url);
    if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), flags) != CURLUE_OK) return nullptr;
    return u;
}

}  // namespace

std::optional<std::string> WebUrl::Normalize(std::string_view url) {
    // The URL parser forgives "http:///host" and backslashes; we take neither, they are typos at best.
    const auto authority = url.find("://");
    if (authority == std::string_view::npos || url.substr(authority + 3).starts_with('/') ||
        url.find('\\') != std::string_view::npos)
        return std::nullopt;
    auto u = Parse(url, 0);
    if (!u) return std::nullopt;
    const auto scheme = Piece(u.get(), CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    const auto host = Piece(u.get(), CURLUPART_HOST);
    if (!host || host->empty()) return std::nullopt;
    return Piece(u.get(), CURLUPART_URL);
}

std::string WebUrl::ForLog(std::string_view url) {
    auto u = Parse(url, CURLU_NON_SUPPORT_SCHEME);
    if (!u) return "(invalid address)";
    const auto scheme = Piece(u.get(), CURLUPART_SCHEME);
    const auto host = Piece(u.get(), CURLUPART_HOST);
    if (!scheme || !host) return "(invalid address)";
    std::string out = *scheme + "://" + *host;
    if (auto port = Piece(u.get(), CURLUPART_PORT)) out += ":" + *port;
    if (auto path = Piece(u.get(), CURLUPART_PATH)) out += *path;
    return out;
}

}  // namespace Platform
