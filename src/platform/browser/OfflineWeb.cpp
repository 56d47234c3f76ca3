/*
 * Hands out web requests that end in a connection error. Get files each request under a fresh id
 * in a shared core, and DeliverCompletions later completes the queued ones in the order they were
 * asked for. The core keeps raw request pointers, so the callback given to each request takes its
 * id out of pending.
 */
#include "platform/browser/OfflineWeb.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

struct OfflineWeb::Core {
    std::uint64_t nextId = 0;
    std::unordered_map<std::uint64_t, WebRequest*> pending;
    std::vector<std::uint64_t> due;  // in the order they were asked for
    bool delivering = false;
};

OfflineWeb::OfflineWeb() : _core(std::make_shared<Core>()) {}

OfflineWeb::~OfflineWeb() {
    for (auto& [id, request] : _core->pending) request->Abandon("Web service stopped");
    _core->pending.clear();
}

std::unique_ptr<WebRequest> OfflineWeb::Get(std::string_view url, WebContent content) {
    Core& c = *_core;
    const std::uint64_t id = ++c.nextId;
    // Held weakly, so a request that outlives the service finds no core and has nothing to erase.
    std::weak_ptr<Core> weak = _core;
    auto request = std::make_unique<WebRequest>(std::string(url), content, [weak, id] {
        if (auto core = weak.lock()) core->pending.erase(id);
    });
    c.pending.emplace(id, request.get());
    c.due.push_back(id);
    return request;
}

void OfflineWeb::DeliverCompletions() {
    // A listener may drop this service, or ask for more; those wait for the next delivery.
    const std::shared_ptr<Core> core = _core;
    if (core->delivering || core->due.empty()) return;
    core->delivering = true;
    std::vector<std::uint64_t> now;
    now.swap(core->due);
    for (const std::uint64_t id : now) {
        auto it = core->pending.find(id);
        if (it == core->pending.end()) continue;  // cancelled or dropped meanwhile
        WebRequest* request = it->second;
        // Erased before Complete: a listener may call Get, and an insertion can rehash the map and
        // invalidate the iterator.
        core->pending.erase(it);
        request->Complete({WebResult::ConnectionError, 0, "No network in the browser version", {}});
    }
    core->delivering = false;
}

}  // namespace Platform
