/*
 * Serves one changeable body over HTTP from a background thread, so a fuzzer can exercise a real
 * client without leaving the machine. The constructor listens before it starts the thread, so Url
 * is usable at once. SetBody and the thread share the body under a mutex, and each connection is
 * answered in turn with the body current at that moment.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace Fuzz {

/// An HTTP server on 127.0.0.1 in this process for as long as the fuzzer runs: every GET gets a 200
/// with the current body, then the connection closes.
class LoopbackServer {
  public:
    LoopbackServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port is left at zero, so the system picks a free one and several fuzzers can run
        // side by side; getsockname then reads it back.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_listen, 16) != 0 ||
            ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            std::abort();
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        // The thread must end before the socket closes, since it still polls it. It sees the flag
        // within about 50 ms when idle.
        _stop = true;
        _thread.join();
        ::close(_listen);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/promo.json"; }
    void SetBody(std::string body) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
    }

  private:
    void Serve() {
        while (!_stop) {
            pollfd ready{_listen, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            const int client = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers, however the request is split. A silent
        // client is dropped after 2 s.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd ready{client, POLLIN, 0};
            if (::poll(&ready, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string answer;
        {
            // The answer is copied under the lock and sent after it, so a slow client never blocks
            // SetBody.
            std::lock_guard lock(_mutex);
            answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                     std::to_string(_body.size()) + "\r\nConnection: close\r\n\r\n" + _body;
        }
        std::size_t sent = 0;
        while (sent < answer.size()) {
            // May send only part, hence the loop. MSG_NOSIGNAL turns a closed connection into an
            // error return instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::string _body;
    std::thread _thread;
};

}  // namespace Fuzz
