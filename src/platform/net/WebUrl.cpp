/*
 * Checks web addresses and renders them for logs with libcurl's URL parser, reached through a
 * runtime library table. Both entry points hand their text to Parse, which screens it and returns
 * an owned handle, then read single parts back with Piece. A failure at any stage ends in an empty
 * result or a fixed placeholder.
 */
#include "platform/net/WebUrl.h"

#include <memory>

#include "platform/net/CurlLibrary.h"

namespace Platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { CurlLibrary::Get()->url_cleanup(u); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;

// curl allocates the text, so it is copied and then released with curl's own free. A part the
// address lacks, such as a port, gives none.
std::optional<std::string> Piece(CURLU* u, CURLUPart part) {
    const CurlLibrary& curl = *CurlLibrary::Get();
    char* text = nullptr;
    if (curl.url_get(u, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
    std::string out(text);
    curl.free(text);
    return out;
}

UrlPtr Parse(std::string_view url, unsigned int flags) {
    if (!WebUrl::Parseable(url)) return nullptr;
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return nullptr;
    UrlPtr u(curl->url());
    if (!u) return nullptr;
    // A string_view need not end in a zero byte and curl expects one, hence the copy.
    const std::string text(url);
    if (curl->url_set(u.get(), CURLUPART_URL, text.c_str(), flags) != CURLUE_OK) return nullptr;
    return u;
}

}  // namespace

std::optional<std::string> WebUrl::Normalize(std::string_view url) {
    if (!PlainlyWritten(url)) return std::nullopt;
    auto u = Parse(url, 0);
    if (!u) return std::nullopt;
    const auto scheme = Piece(u.get(), CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    const auto host = Piece(u.get(), CURLUPART_HOST);
    if (!host || !PlainHost(*host)) return std::nullopt;
    // curl rebuilds this text from its parts, so it can differ from the input and is checked again
    // for length and characters.
    auto whole = Piece(u.get(), CURLUPART_URL);
    if (!whole || !Parseable(*whole)) return std::nullopt;
    return whole;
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
