// The browser build has no libcurl; the browser's own URL parser checks addresses instead, with the
// same rules as the desktop's.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/net/WebUrl.h"

namespace Platform {
namespace {

// Parses `url` as the browser does and writes "scheme\nhost\nport\npath\nwhole" into out; 0 when it
// is no URL at all, else the bytes needed (out is only filled when they fit).
EM_JS(int, BrowserParseUrl, (const char* url, char* out, int size), {
    var u;
    try {
        u = new URL(UTF8ToString(url));
    } catch (e) {
        return 0;
    }
    var text =
        [ u.protocol.slice(0, -1), u.hostname, u.port, u.pathname, u.href ].join(String.fromCharCode(10));
    var needed = lengthBytesUTF8(text) + 1;
    if (needed <= size) stringToUTF8(text, out, size);
    return needed;
});

struct Parts {
    std::string scheme, host, port, path, whole;
};

std::optional<Parts> Parse(std::string_view url) {
    if (!WebUrl::Parseable(url)) return std::nullopt;
    const std::string text(url);
    std::string out(4 * WebUrl::kMaxLength + 64, '\0');
    const int needed = BrowserParseUrl(text.c_str(), out.data(), static_cast<int>(out.size()));
    if (needed <= 0 || static_cast<std::size_t>(needed) > out.size()) return std::nullopt;
    out.resize(std::strlen(out.c_str()));
    Parts p;
    std::string* fields[] = {&p.scheme, &p.host, &p.port, &p.path, &p.whole};
    std::size_t at = 0;
    for (std::string* field : fields) {
        const std::size_t end = std::min(out.find('\n', at), out.size());
        *field = out.substr(at, end - at);
        at = end + 1;
    }
    return p;
}

}  // namespace

std::optional<std::string> WebUrl::Normalize(std::string_view url) {
    if (!PlainlyWritten(url)) return std::nullopt;
    auto p = Parse(url);
    if (!p || (p->scheme != "http" && p->scheme != "https") || !PlainHost(p->host) || !Parseable(p->whole))
        return std::nullopt;
    return p->whole;
}

std::string WebUrl::ForLog(std::string_view url) {
    auto p = Parse(url);
    if (!p || p->scheme.empty()) return "(invalid address)";
    std::string out = p->scheme + "://" + p->host;
    if (!p->port.empty()) out += ":" + p->port;
    return out + p->path;
}

}  // namespace Platform
