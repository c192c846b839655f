#pragma once
// A local HTTP server on 127.0.0.1 and an ephemeral port for network tests, plus a raw TCP
// server that answers every connection with fixed bytes (not HTTP).
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }

    httplib::Server& server() { return server_; }

    // Binds and starts serving; returns the base address "http://127.0.0.1:PORT".
    std::string Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
        return BaseUrl();
    }
    void Stop() {
        ReleaseSlow();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Blocks a handler until ReleaseSlow (or Stop); for answers that come too late.
    void HoldUntilReleased() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return released_; });
    }
    void ReleaseSlow() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

// Accepts connections and writes `bytes`, then closes; for garbage answers.
class RawTcpServer {
  public:
    explicit RawTcpServer(std::string bytes) : bytes_(std::move(bytes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                char buf[4096];
                (void)::recv(c, buf, sizeof buf, 0);
                (void)::send(c, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~RawTcpServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    std::string bytes_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testing_support
