#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace TestSupport {

/// One canned answer of the loopback server.
struct CannedResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::string> headers;  // extra header lines; "{base}" becomes the server's host:port
    bool declareLength = true;         // false: the body ends when the connection closes
    bool hang = false;                 // read the request, never answer, hold the connection
};

/// A tiny HTTP/1.1 server on 127.0.0.1 and a port of its own, answering GETs with canned responses
/// (unknown paths get a 404). It serves one connection per thread, closes every connection after one
/// answer, and stops by itself after kMaxConnections connections or kLifetime, whichever comes first.
class LoopbackHttpServer {
  public:
    static constexpr int kMaxConnections = 64;
    static constexpr std::chrono::seconds kLifetime{60};
    static constexpr std::chrono::seconds kMaxHang{15};

    explicit LoopbackHttpServer(std::map<std::string, CannedResponse> routes) : _routes(std::move(routes)) {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (_listen < 0) throw std::runtime_error("socket");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_listen, 16) != 0 ||
            ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ::close(_listen);
            throw std::runtime_error("bind");
        }
        _port = ntohs(addr.sin_port);
        _acceptor = std::thread([this] { Accept(); });
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() {
        _stop = true;
        _acceptor.join();
        for (auto& t : _connections) t.join();
        ::close(_listen);
    }

    int Port() const { return _port; }
    std::string Base() const { return "127.0.0.1:" + std::to_string(_port); }
    std::string Url(std::string_view path) const { return "http://" + Base() + std::string(path); }

    /// Requests received for a path (query left out); "" counts every request.
    int Hits(std::string_view path = "") const {
        std::lock_guard lock(_mutex);
        if (path.empty()) return _totalHits;
        auto it = _hits.find(std::string(path));
        return it == _hits.end() ? 0 : it->second;
    }
    /// Connections accepted, whether or not they carried an HTTP request.
    int Connections() const { return _accepted; }
    /// Held connections of a path that the client closed.
    int ClientsGone(std::string_view path) const {
        std::lock_guard lock(_mutex);
        auto it = _gone.find(std::string(path));
        return it == _gone.end() ? 0 : it->second;
    }

  private:
    using Clock = std::chrono::steady_clock;

    void Accept() {
        const auto end = Clock::now() + kLifetime;
        int accepted = 0;
        while (!_stop && accepted < kMaxConnections && Clock::now() < end) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++accepted;
            ++_accepted;
            _connections.emplace_back([this, fd] {
                Serve(fd);
                ::close(fd);
            });
        }
    }

    // Reads up to the end of the request head; false when the client sent none in time.
    bool ReadHead(int fd, std::string& head) const {
        const auto end = Clock::now() + std::chrono::seconds(5);
        char buf[2048];
        while (!_stop && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
            if (Clock::now() > end) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            head.append(buf, static_cast<std::size_t>(n));
        }
        return head.find("\r\n\r\n") != std::string::npos;
    }

    void Serve(int fd) {
        std::string head;
        if (!ReadHead(fd, head)) return;
        // "GET /path?query HTTP/1.1"
        const auto a = head.find(' '), b = head.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos) return;
        std::string path = head.substr(a + 1, b - a - 1);
        if (auto q = path.find('?'); q != std::string::npos) path.resize(q);
        {
            std::lock_guard lock(_mutex);
            ++_hits[path];
            ++_totalHits;
        }
        auto it = _routes.find(path);
        const CannedResponse response = it != _routes.end() ? it->second : CannedResponse{404, "not found"};
        if (response.hang) return Hold(fd, path);

        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Canned\r\n";
        out += "Content-Type: " + response.contentType + "\r\n";
        if (response.declareLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        for (std::string h : response.headers) {
            if (auto at = h.find("{base}"); at != std::string::npos) h.replace(at, 6, Base());
            out += h + "\r\n";
        }
        out += "Connection: close\r\n\r\n";
        out += response.body;
        std::size_t sent = 0;
        while (!_stop && sent < out.size()) {
            const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client gave up
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    }

    // Answers nothing; notes when the client goes away.
    void Hold(int fd, const std::string& path) {
        const auto end = Clock::now() + kMaxHang;
        char buf[256];
        while (!_stop && Clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            if (::recv(fd, buf, sizeof buf, 0) <= 0) {
                std::lock_guard lock(_mutex);
                ++_gone[path];
                return;
            }
        }
    }

    const std::map<std::string, CannedResponse> _routes;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _accepted{0};
    std::thread _acceptor;
    std::vector<std::thread> _connections;  // only the acceptor adds, and it is joined first
    mutable std::mutex _mutex;
    std::map<std::string, int> _hits;
    std::map<std::string, int> _gone;
    int _totalHits = 0;
};

}  // namespace TestSupport
