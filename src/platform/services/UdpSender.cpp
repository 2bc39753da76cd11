/*
 * Sends datagrams to one fixed UDP address without ever blocking the caller. Open parses the URL,
 * resolves the host and keeps the first socket that can be created and connected; the sender then
 * owns that descriptor until its destructor closes it. Send makes one attempt per datagram and
 * counts successes and failures, so a lost one costs the caller nothing but a false.
 */
#include "platform/services/UdpSender.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace bm {

bool ParseUdpAddress(std::string_view url, UdpAddress& out, std::string& error) {
  constexpr std::string_view scheme = "udp://";
  if (url.substr(0, scheme.size()) != scheme) {
    error = "expected udp://HOST:PORT, got \"" + std::string(url) + "\"";
    return false;
  }
  std::string_view rest = url.substr(scheme.size());
  std::string_view host, port;
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    // The length test comes before the look at the character after the bracket, which may not
    // exist. In "[::1]:9000" the bracket closes at index 4, the colon is at 5 and the port starts
    // at 6, hence close + 2.
    if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
      error = "the IPv6 address in \"" + std::string(url) + "\" needs [ADDRESS]:PORT";
      return false;
    }
    host = rest.substr(1, close - 1);
    port = rest.substr(close + 2);
  } else {
    const auto colon = rest.rfind(':');
    if (colon == std::string_view::npos) {
      error = "\"" + std::string(url) + "\" has no port (udp://HOST:PORT)";
      return false;
    }
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  long number = 0;
  // Five digits at most keep `number` at or below 99999, so it cannot overflow. Once `digits` is
  // false it stays false, and the number built so far is ignored because the check below refuses
  // the port.
  bool digits = !port.empty() && port.size() <= 5;
  for (char c : port) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) number = number * 10 + (c - '0');
  }
  if (host.empty() || host.find_first_of("/?#@ ") != std::string_view::npos) {
    error = "\"" + std::string(url) + "\" has no usable host";
    return false;
  }
  if (!digits || number < 1 || number > 65535) {
    error = "the port of \"" + std::string(url) + "\" must be a number from 1 to 65535";
    return false;
  }
  out.host = std::string(host);
  out.port = std::string(port);
  return true;
}

std::unique_ptr<UdpSender> UdpSender::Open(std::string_view url, std::string& error) {
  UdpAddress address;
  if (!ParseUdpAddress(url, address, error)) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  // AI_NUMERICSERV takes the port as a number without a lookup of service names. getaddrinfo
  // reports through its own codes, so the text comes from gai_strerror and not from errno.
  if (const int rc = getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); rc != 0) {
    error = "cannot resolve \"" + address.host + "\": " + gai_strerror(rc);
    return nullptr;
  }
  int fd = -1;
  std::string lastError = "no address";
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = std::strerror(errno);
      continue;
    }
    // Connecting a UDP socket sends nothing. It fixes the peer, so that Send needs no address and
    // a refused port can be reported back as an error.
    if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      lastError = std::strerror(errno);
      close(fd);
      // Back to -1 so that the loop goes on to the next address, and so that a failure of the last
      // one is seen after it.
      fd = -1;
    }
  }
  freeaddrinfo(found);
  if (fd < 0) {
    error = "cannot send to " + std::string(url) + ": " + lastError;
    return nullptr;
  }
  // Reached only with an open descriptor, which is why the destructor can close it without a test.
  return std::unique_ptr<UdpSender>(new UdpSender(fd, std::string(url)));
}

UdpSender::~UdpSender() { close(fd_); }

bool UdpSender::Send(std::string_view datagram) {
  // Nobody listening (a refused port) comes back as an error on a later send;
  // datagrams are simply dropped then, the feed goes on.
  if (::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) == ssize_t(datagram.size())) {
    ++sent_;
    return true;
  }
  // Only the first failure is logged, as the old count is compared with 0; later ones are just
  // counted. A full send buffer also lands here, because the socket does not block.
  if (failed_++ == 0) LogWarning("sending to ", url_, " failed (", std::strerror(errno), "); going on without it");
  return false;
}

}  // namespace bm
