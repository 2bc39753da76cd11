/*
 * Splits address text into host and port, judges from the machine's interfaces whether a network
 * is up, and tries a TCP connection in the background. Ping::Start launches a detached thread that
 * runs Connect and stores its outcome in a State shared with the Ping. The game polls that outcome
 * through isDone() and failed(), both under the state's mutex. The frame number taken at the start
 * keeps isDone() from reporting success in that same frame.
 */
#include "platform/services/Network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/services/ServiceAnswers.h"

namespace bm {
namespace {

// The limit of five digits keeps std::stoi in the caller within range, and refusing empty text
// keeps it from throwing.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool ServiceAddress::IsLoopback() const {
  if (host == "localhost" || host == "::1") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

bool ParseServiceAddress(std::string_view text, ServiceAddress& out, std::string& error) {
  std::string_view rest = text;
  std::string port;
  if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
    port = "80";
  } else if (rest.starts_with("https://")) {
    rest.remove_prefix(8);
    port = "443";
  }
  // Drops path, query and fragment: "localhost:8080/a?b" becomes "localhost:8080". With none of
  // them find_first_of gives npos and the whole text stays.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = rest;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) {
      error = "the IPv6 address of \"" + std::string(text) + "\" has no closing ]";
      return false;
    }
    // For "[::1]:8080" the bracket closes at index 4, so the host is the three characters "::1"
    // and `after` is ":8080". With nothing after the bracket the scheme's default port stays.
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        error = "\"" + std::string(text) + "\" is no address";
        return false;
      }
      port = std::string(after.substr(1));
    }
  } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = std::string(rest.substr(colon + 1));
  }
  if (host.empty() || host.find_first_of("@ ") != std::string_view::npos) {
    error = "\"" + std::string(text) + "\" has no usable host";
    return false;
  }
  // The port is still empty for a bare host without scheme or colon, which ends here. AllDigits
  // has to come first, as std::stoi throws on text that is no number.
  if (!AllDigits(port) || std::stoi(port) < 1 || std::stoi(port) > 65535) {
    error = "\"" + std::string(text) + "\" needs a port from 1 to 65535";
    return false;
  }
  out.host = std::string(host);
  out.port = port;
  return true;
}

bool IsNetworkReachable(const ServiceAddress& address) {
  if (address.IsLoopback()) return true;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // ifa_addr can be null for an interface without an address, so it is tested before its family is
  // read. The loop stops at the first interface that fits.
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK) &&
         (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
  freeifaddrs(list);
  return up;
}

// Owned jointly by the Ping and its thread, so it lives until the later of the two lets go. Both
// flags are read and written under the mutex.
struct Ping::State {
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  bool connected = false;
};

namespace {

// One attempt to connect within the time-out, to each address the host has.
bool Connect(const ServiceAddress& address, std::chrono::steady_clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0) return false;
  bool connected = false;
  for (addrinfo* a = found; a && !connected; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      connected = true;
    } else if (errno == EINPROGRESS) {
      // The deadline is one for all addresses: if the first uses up 3 of 5 seconds, the next has 2
      // left. Nothing left must not reach poll, where a negative time-out means waiting without
      // end.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t length = sizeof error;
      // A socket that turns writable only says that the attempt has ended; SO_ERROR tells whether
      // it ended in a connection.
      connected = left.count() > 0 && poll(&p, 1, static_cast<int>(left.count())) == 1 &&
                  getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    close(fd);
  }
  freeaddrinfo(found);
  return connected;
}

}  // namespace

std::shared_ptr<Ping> Ping::Start(const ServiceAddress& address, float timeoutSeconds) {
  ServiceAnswers::Attach();
  auto ping = std::shared_ptr<Ping>(new Ping());
  ping->state_ = std::make_shared<State>();
  ping->frame_ = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long>(std::max(0.0f, timeoutSeconds) * 1000));
  // The attempt holds its own share of the state, so a ping given up on is simply
  // left to end by itself.
  std::thread([state = ping->state_, address, deadline] {
    // Runs outside the lock, so a poll from the game is not held up by the mutex while the attempt
    // is under way.
    const bool connected = Connect(address, deadline);
    {
      std::lock_guard lock(state->mutex);
      state->finished = true;
      state->connected = connected;
    }
    state->ended.notify_all();
  }).detach();
  return ping;
}

bool Ping::isDone() {
  std::unique_lock lock(state_->mutex);
  // A ping started in frame 7 is not done in frame 7 even if already connected; from frame 8 on it
  // may be. Without an engine there are no frames to count and each poll qualifies.
  const bool laterFrame = !Engine::HasCurrent() || Engine::Current().frameCount() > frame_;
  if (ServiceAnswers::Mode() == ServiceAnswersMode::NextFrame && laterFrame)
    state_->ended.wait(lock, [&] { return state_->finished; });
  return state_->finished && state_->connected && laterFrame;
}

bool Ping::failed() {
  std::lock_guard lock(state_->mutex);
  // Does not wait and ignores the frame. In fixed-frame runs a call to isDone() in a later frame
  // has already waited for the end, so the answer here is then final.
  return state_->finished && !state_->connected;
}

}  // namespace bm
