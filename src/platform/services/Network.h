#pragma once
// Whether the service can be reached: the network's reachability, and a ping that
// is a connection attempt to the service's address (TCP, no raw sockets, no
// privileges), polled once a frame.
#include <memory>
#include <string>
#include <string_view>

namespace bm {

struct ServiceAddress {
  std::string host;
  std::string port;
  bool IsLoopback() const;
};

// "http://HOST[:PORT][/...]", "https://HOST[:PORT][/...]" (80 and 443 by
// default) or "HOST:PORT"; HOST a name, an IPv4 or a bracketed IPv6 address.
bool ParseServiceAddress(std::string_view text, ServiceAddress& out, std::string& error);

// False when no interface but the loopback is up; a service on this machine is
// always reachable.
bool IsNetworkReachable(const ServiceAddress& address);

class Ping {
 public:
  // Starts the connection attempt at once; it gives up after `timeoutSeconds`.
  static std::shared_ptr<Ping> Start(const ServiceAddress& address, float timeoutSeconds = 5);

  // True once the connection was made. In fixed-frame runs (ServiceAnswers
  // NextFrame) a poll in a later frame than the start waits for the attempt to
  // end, so a ping answers in the frame after it started; on the real clock it
  // never waits.
  bool isDone();
  // True once the attempt has ended without a connection.
  bool failed();

  struct State;

 private:
  std::shared_ptr<State> state_;
  unsigned long long frame_ = 0;
};

}  // namespace bm
