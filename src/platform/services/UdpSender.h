#pragma once
// Datagrams to one configured address ("udp://HOST:PORT"): the socket is
// connected to that address once, so it can send nowhere else. Sending never
// blocks; a datagram the network refuses is dropped and the first failure of a
// run is logged once.
#include <memory>
#include <string>
#include <string_view>

namespace bm {

struct UdpAddress {
  std::string host;
  std::string port;
};

// Splits "udp://HOST:PORT" (HOST a name, an IPv4 address or a bracketed IPv6
// address; PORT 1..65535). Returns nothing and sets `error` when it is not such
// an address.
bool ParseUdpAddress(std::string_view url, UdpAddress& out, std::string& error);

class UdpSender {
 public:
  // Resolves and connects; nothing (with `error` set) if the address is malformed
  // or cannot be resolved.
  static std::unique_ptr<UdpSender> Open(std::string_view url, std::string& error);
  ~UdpSender();
  UdpSender(const UdpSender&) = delete;
  UdpSender& operator=(const UdpSender&) = delete;

  bool Send(std::string_view datagram);
  const std::string& url() const { return url_; }
  long sent() const { return sent_; }
  long failed() const { return failed_; }

 private:
  UdpSender(int fd, std::string url) : fd_(fd), url_(std::move(url)) {}
  int fd_;
  std::string url_;
  long sent_ = 0, failed_ = 0;
};

}  // namespace bm
