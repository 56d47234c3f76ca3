/*
 * Normalizes an address and passes only the normalized form to the installed opener. Set swaps
 * that opener, and Opened looks back at what a recording one was given. All of it shares one
 * static State, which has no lock.
 */
#include "platform/net/UrlOpener.h"

#include "platform/base/Log.h"
#include "platform/net/WebUrl.h"

namespace Platform {
namespace {

class RecordingOpener : public IUrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

struct State {
    std::unique_ptr<IUrlOpener> opener = std::make_unique<RecordingOpener>();
    // Opened returns a reference, so it needs a lasting empty list for openers that record
    // nothing.
    std::vector<std::string> none;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    auto normalized = WebUrl::Normalize(url);
    if (!normalized) {
        Log::Warn("not opening a link that is not a plain http or https address: " + WebUrl::ForLog(url));
        return false;
    }
    if (!S().opener->Open(*normalized)) {
        Log::Warn("the system could not open " + WebUrl::ForLog(*normalized));
        return false;
    }
    return true;
}

void UrlOpener::Set(std::unique_ptr<IUrlOpener> opener) {
    // Null installs a fresh recorder, so opener is never null. Replacing a recorder also destroys
    // the list that Opened returned from it.
    S().opener = opener ? std::move(opener) : std::make_unique<RecordingOpener>();
}

const std::vector<std::string>& UrlOpener::Opened() {
    if (auto* r = dynamic_cast<RecordingOpener*>(S().opener.get())) return r->opened;
    return S().none;
}

}  // namespace Platform
