#pragma once

#include <curl/curl.h>

namespace Platform {

/// libcurl, opened the first time a request or an address check needs it. The game's shipped data
/// names no server, so a normal run never maps the library or the dozens it pulls in (TLS, name
/// lookups, compression), which is launch time and memory a child's run has no use for.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;

    /// The library with its global state set up, or nullptr when it cannot be opened (then every
    /// request ends as a connection error and no address passes the checks). Opened once; thread-safe.
    static const CurlLibrary* Get();

    /// Whether this process has opened it (for the checks that a run without a server never does).
    static bool IsLoaded();
};

}  // namespace Platform
