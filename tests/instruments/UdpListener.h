#pragma once
// A UDP socket on a free loopback port that collects every datagram on a thread
// of its own while a program under test sends to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bm::testing {

class UdpListener {
 public:
  UdpListener() {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Room for a whole headless voyage's datagrams, should the reading thread fall
    // behind on a busy machine (the forced size needs privileges; the plain one is
    // capped by the system).
    const int room = 8 << 20;
    if (setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room) != 0)
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~UdpListener() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  std::string url() const { return "udp://127.0.0.1:" + std::to_string(port_); }
  // Everything received, once nothing more has come for a moment (the sender has
  // exited, but its last datagrams may still wait in the socket).
  std::vector<std::string> Received() {
    for (std::size_t seen = SIZE_MAX;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      std::lock_guard lock(mutex_);
      if (received_.size() == seen) return received_;
      seen = received_.size();
    }
  }

 private:
  void Loop() {
    char buffer[2048];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      received_.emplace_back(buffer, std::size_t(n));
    }
  }
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> received_;
};

}  // namespace bm::testing
