/*
 * Loads libcurl at run time and fills a table of function pointers, through which callers reach
 * curl. Get runs Open once and keeps its answer, failure included, so a null result is never
 * retried in this process. IsLoaded only reads a flag, set after every symbol was found and the
 * global set-up was called; asking it loads nothing.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <string>

#include "platform/base/Log.h"

namespace Platform {
namespace {

std::atomic<bool> loaded{false};

// F is deduced from the table field, whose type comes from curl's own header, so the cast follows
// that declaration.
template <typename F>
bool Resolve(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

const CurlLibrary* Open() {
    // RTLD_NOW makes unresolved functions fail here instead of at a later call.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Warn(std::string("web: libcurl could not be opened (") + (why ? why : "unknown") +
                  "); requests will fail");
        return nullptr;
    }
    static CurlLibrary lib;
    // The chain stops at the first missing name and leaves the later pointers null, so lib may
    // only be handed out when ok holds.
    const bool ok =
        Resolve(handle, "curl_global_init", lib.global_init) &&
        Resolve(handle, "curl_easy_init", lib.easy_init) &&
        Resolve(handle, "curl_easy_setopt", lib.easy_setopt) &&
        Resolve(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
        Resolve(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
        Resolve(handle, "curl_easy_strerror", lib.easy_strerror) &&
        Resolve(handle, "curl_multi_init", lib.multi_init) &&
        Resolve(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
        Resolve(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
        Resolve(handle, "curl_multi_perform", lib.multi_perform) &&
        Resolve(handle, "curl_multi_info_read", lib.multi_info_read) &&
        Resolve(handle, "curl_multi_poll", lib.multi_poll) &&
        Resolve(handle, "curl_multi_wakeup", lib.multi_wakeup) &&
        Resolve(handle, "curl_multi_cleanup", lib.multi_cleanup) && Resolve(handle, "curl_url", lib.url) &&
        Resolve(handle, "curl_url_set", lib.url_set) && Resolve(handle, "curl_url_get", lib.url_get) &&
        Resolve(handle, "curl_url_cleanup", lib.url_cleanup) && Resolve(handle, "curl_free", lib.free);
    if (!ok) {
        Log::Warn("web: libcurl is too old (a function is missing); requests will fail");
        return nullptr;  // the handle stays open: unloading a library is never worth the risk
    }
    lib.global_init(CURL_GLOBAL_DEFAULT);
    loaded = true;
    return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Static initialisation makes simultaneous first callers wait for a single Open.
    static const CurlLibrary* const lib = Open();
    return lib;
}

bool CurlLibrary::IsLoaded() {
    return loaded;
}

}  // namespace Platform
