/*
 * Runs HTTP GETs on one worker thread and hands the results to the main thread. Get enters the
 * request in pending and queues a job; Run feeds jobs to a curl multi handle and queues a Finished
 * record when a transfer ends; DeliverCompletions matches that record to its request by id and
 * completes it. A successful body with a reader makes a second trip to the worker first. The
 * queues cross threads under one mutex, while pending stays on the main thread, so the worker
 * knows requests only by id.
 */
#include "platform/net/CurlWeb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/WebUrl.h"

namespace Platform {
namespace {

// Only reached once the library is open (the service is not started without it).
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

// For example, 10 s gives 10000, while 0.0004 s rounds to 0 and is raised to 1.
long Milliseconds(float seconds) {
    // 0 would mean "no limit" to libcurl.
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

struct Job {
    std::uint64_t id;
    std::string url;
};

struct Finished {
    std::uint64_t id;
    WebRequest::Outcome outcome;
};

// A finished body that its request wants read off the main thread before it completes.
struct ReadJob {
    Finished done;
    WebRequest::BodyReader reader;
};

// Runs on the worker without the mutex, so a slow reader does not block the main thread, though
// transfers wait for it. bodyRead is set even after an exception; otherwise the next delivery
// would send the same body to the reader again.
void ReadBody(ReadJob& job) {
    WebRequest::Outcome& out = job.done.outcome;
    try {
        out.read = job.reader(out.body);
    } catch (...) {
        out.read = nullptr;  // what the reader could not make is simply not there
    }
    out.bodyRead = true;
}

// Worker-thread side of one request.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// The body never grows past maxBody, so the subtraction below cannot wrap. With a limit of 4194304
// and 4194000 bytes held, a chunk of 304 still fits and one of 305 is refused whole.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // A body without a declared length is only found to be too large while it arrives.
    if (length > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;  // anything but `length` ends the transfer
    }
    t->body.append(data, length);
    return length;
}

// Needs the easy handle still alive. tooLarge is tested first because a refusing WriteBody makes
// curl report a write error, which would otherwise count as a connection error. A status of 404 is
// a protocol error but keeps its body; 399 still counts as success.
WebRequest::Outcome OutcomeOf(Transfer& t, CURLcode code) {
    WebRequest::Outcome out;
    long status = 0;
    Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    out.responseCode = status;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.result = WebResult::DataProcessingError;
        out.error = "Response body too large";
    } else if (code != CURLE_OK) {
        out.result = WebResult::ConnectionError;
        out.error = t.error[0] != '\0' ? std::string(t.error) : std::string(Curl().easy_strerror(code));
    } else if (status >= 400) {
        out.result = WebResult::ProtocolError;
        out.error = "HTTP error " + std::to_string(status);
        out.body = std::move(t.body);
    } else {
        out.result = WebResult::Success;
        out.body = std::move(t.body);
    }
    return out;
}

}  // namespace

struct CurlWeb::Core {
    explicit Core(WebLimits l) : limits(l) {}

    const WebLimits limits;

    // Main thread only.
    std::uint64_t nextId = 0;
    // The callers own these requests, so an entry must be gone before its request is; the abort
    // callback sees to that when a request is dropped early.
    std::unordered_map<std::uint64_t, WebRequest*> pending;
    std::vector<Finished> refused;  // never reached the worker; announced with the next delivery
    std::vector<Finished> delivering;
    bool isDelivering = false;

    // Shared with the worker, under the mutex.
    std::mutex mutex;
    std::vector<Job> submitted;
    std::vector<std::uint64_t> aborted;
    std::vector<Finished> finished;
    std::vector<ReadJob> reads;
    bool stopping = false;

    CURLM* multi = nullptr;  // made on the main thread before the worker starts; woken from here
    std::thread worker;

    // The multi handle must exist before the thread starts, since Run uses it without the lock. If
    // it cannot be made, the next request tries again.
    bool StartWorker() {
        if (worker.joinable()) return true;
        if (!CurlLibrary::Get()) return false;
        if (!multi) multi = Curl().multi_init();
        if (!multi) return false;
        worker = std::thread([this] { Run(); });
        return true;
    }

    // A wake-up sent before the worker reaches its poll makes that poll return at once, so none is
    // lost in between.
    void Wake() {
        if (multi) Curl().multi_wakeup(multi);
    }

    // With the entry erased, a result already queued finds no request and is discarded at
    // delivery.
    void Abort(std::uint64_t id) {
        pending.erase(id);
        if (!worker.joinable()) return;
        {
            std::lock_guard lock(mutex);
            aborted.push_back(id);
        }
        Wake();
    }

    // The join must come before multi_cleanup, because Run takes its transfers out of multi as it
    // ends; it also waits for a body reader that is running. Abandon does not call the abort
    // callback, so pending does not change under the loop.
    void Stop() {
        if (worker.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            Wake();
            worker.join();
        }
        if (multi) Curl().multi_cleanup(multi);
        multi = nullptr;
        for (auto& [id, request] : pending) request->Abandon("Web service stopped");
        pending.clear();
    }

    // The handle keeps raw pointers to t and its error buffer, so t must stay at one address until
    // the handle is cleaned up; Run holds each Transfer in a unique_ptr for that. Curl copies the
    // URL string, so the job may go sooner.
    CURL* MakeEasy(Transfer& t, const std::string& url) const {
        CURL* e = Curl().easy_init();
        if (!e) return nullptr;
        Curl().easy_setopt(e, CURLOPT_URL, url.c_str());
        Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        // To libcurl -1 means unlimited redirects, so a negative limit becomes 0.
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, limits.maxRedirects)));
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));
        Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeout));
        Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
        Curl().easy_setopt(e, CURLOPT_USERAGENT, "icecream");
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t);
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        Curl().easy_setopt(e, CURLOPT_PRIVATE, &t);
        return e;
    }

    // The worker: takes new jobs and aborts, drives the transfers, hands finished ones back.
    void Run() {
        std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> active;
        std::vector<Job> jobs;
        std::vector<std::uint64_t> drops;
        std::vector<ReadJob> bodies;
        std::unordered_set<std::uint64_t> dropSet;
        // A handle must leave the multi before it is cleaned up. Erasing also frees the Transfer,
        // so no pointer to it may be used afterwards.
        auto drop = [&](std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>>::iterator it) {
            Curl().multi_remove_handle(multi, it->second->easy);
            Curl().easy_cleanup(it->second->easy);
            return active.erase(it);
        };
        for (;;) {
            {
                std::lock_guard lock(mutex);
                // Jobs and aborts are taken under one lock. An id is submitted before it can be
                // aborted, so the job of an abort is either in this batch or was taken earlier.
                if (stopping) break;
                jobs.swap(submitted);
                drops.swap(aborted);
                bodies.swap(reads);
            }
            for (auto& body : bodies) {
                ReadBody(body);
                std::lock_guard lock(mutex);
                finished.push_back(std::move(body.done));
            }
            bodies.clear();
            dropSet.clear();
            for (auto id : drops) {
                if (auto it = active.find(id); it != active.end()) {
                    drop(it);
                } else {
                    // An id whose transfer has already finished lands here too and matches no job.
                    dropSet.insert(id);  // aborted before it was even started
                }
            }
            drops.clear();
            for (auto& job : jobs) {
                if (dropSet.contains(job.id)) continue;
                auto t = std::make_unique<Transfer>();
                t->id = job.id;
                t->maxBody = limits.maxBodyBytes;
                t->easy = MakeEasy(*t, job.url);
                if (!t->easy || Curl().multi_add_handle(multi, t->easy) != CURLM_OK) {
                    // This transfer never entered active or the multi, so drop does not apply.
                    if (t->easy) Curl().easy_cleanup(t->easy);
                    std::lock_guard lock(mutex);
                    finished.push_back(
                        {job.id, {WebResult::ConnectionError, 0, "Could not start the request", {}}});
                    continue;
                }
                active.emplace(job.id, std::move(t));
            }
            jobs.clear();

            int running = 0;
            Curl().multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* t = nullptr;
                Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
                const CURLcode code = msg->data.result;  // read before the handle goes
                if (!t) continue;
                auto it = active.find(t->id);
                if (it == active.end()) continue;
                // Built before drop, which frees both the handle that is queried and the Transfer
                // behind t.
                Finished done{t->id, OutcomeOf(*t, code)};
                drop(it);
                std::lock_guard lock(mutex);
                finished.push_back(std::move(done));
            }
            // Sleeps until a socket is ready, Wake is called or at most a second has passed.
            Curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto it = active.begin(); it != active.end();) it = drop(it);
    }
};

CurlWeb::CurlWeb(WebLimits limits) : _core(std::make_shared<Core>(limits)) {}

CurlWeb::~CurlWeb() {
    _core->Stop();
}

const WebLimits& CurlWeb::Limits() const {
    return _core->limits;
}

std::unique_ptr<WebRequest> CurlWeb::Get(std::string_view url, WebContent content) {
    Core& c = *_core;
    const std::uint64_t id = ++c.nextId;
    std::weak_ptr<Core> weak = _core;
    // The weak pointer lets a request outlive the service; cancelling it then reaches nothing.
    auto request = std::make_unique<WebRequest>(std::string(url), content, [weak, id] {
        if (auto core = weak.lock()) core->Abort(id);
    });
    // Entered before the checks, so a refusal takes the same path as a result and is announced by
    // a later delivery.
    c.pending.emplace(id, request.get());
    auto address = WebUrl::Normalize(url);
    if (!address) {
        c.refused.push_back({id, {WebResult::ConnectionError, 0, "Unsupported or malformed URL", {}}});
        return request;
    }
    if (!c.StartWorker()) {
        c.refused.push_back({id, {WebResult::ConnectionError, 0, "Web service unavailable", {}}});
        return request;
    }
    {
        std::lock_guard lock(c.mutex);
        c.submitted.push_back({id, std::move(*address)});
    }
    c.Wake();
    return request;
}

void CurlWeb::DeliverCompletions() {
    // A listener may drop this service; the state stays until the loop is over.
    const std::shared_ptr<Core> core = _core;
    Core& c = *core;
    // A listener that calls back in returns here, since a nested run would change the vector being
    // walked.
    if (c.isDelivering) return;
    // delivering is empty at this point, so the swap empties refused; requests that listeners make
    // during the loop are refused into it and wait for the next delivery.
    c.delivering.swap(c.refused);
    if (c.worker.joinable()) {
        std::lock_guard lock(c.mutex);
        for (auto& f : c.finished) c.delivering.push_back(std::move(f));
        c.finished.clear();
    }
    if (c.delivering.empty()) return;
    c.isDelivering = true;
    std::vector<ReadJob> toRead;
    for (auto& f : c.delivering) {
        auto it = c.pending.find(f.id);
        if (it == c.pending.end()) continue;  // cancelled or dropped meanwhile
        WebRequest* request = it->second;
        // A body goes to the worker once: on its second arrival bodyRead is true and the request
        // completes. Its entry stays in pending meanwhile, so it can still be cancelled.
        if (request->GetBodyReader() && !f.outcome.bodyRead && f.outcome.result == WebResult::Success &&
            c.worker.joinable()) {
            toRead.push_back({std::move(f), request->GetBodyReader()});
            continue;  // completes once the worker has read the body
        }
        // Erased first, because a listener may start new requests, which can rehash the map and
        // invalidate the iterator.
        c.pending.erase(it);
        request->Complete(std::move(f.outcome));
    }
    c.delivering.clear();
    c.isDelivering = false;
    // If a listener has stopped the service, these bodies stay unread and Wake does nothing.
    if (!toRead.empty()) {
        {
            std::lock_guard lock(c.mutex);
            for (auto& job : toRead) c.reads.push_back(std::move(job));
        }
        c.Wake();
    }
}

}  // namespace Platform
