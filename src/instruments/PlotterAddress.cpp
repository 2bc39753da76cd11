#include "instruments/PlotterAddress.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>

#include "platform/services/UdpSender.h"

namespace bm {
namespace {

constexpr std::string_view kScheme = "udp://";

bool NearbyIpv4(const std::string& host) {
  std::array<std::uint8_t, 4> a{};
  if (inet_pton(AF_INET, host.c_str(), a.data()) != 1) return false;
  return a[0] == 127 || a[0] == 10 || (a[0] == 172 && (a[1] & 0xF0) == 16) || (a[0] == 192 && a[1] == 168) ||
         (a[0] == 169 && a[1] == 254);
}

// Dropping the lowest bit matches both fc and fd; the second mask admits fe80 to febf.
bool NearbyIpv6(const std::string& host) {
  std::array<std::uint8_t, 16> a{};
  if (inet_pton(AF_INET6, host.c_str(), a.data()) != 1) return false;
  const std::array<std::uint8_t, 16> loopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return a == loopback || (a[0] & 0xFE) == 0xFC || (a[0] == 0xFE && (a[1] & 0xC0) == 0x80);
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string PlotterAddress(std::string_view typed, std::string& error) {
  const std::string text = Trimmed(typed);
  const std::string url = text.starts_with(kScheme) ? text : std::string(kScheme) + text;
  UdpAddress address;
  std::string malformed;
  if (text.empty() || !ParseUdpAddress(url, address, malformed)) {
    error = "type the address as HOST:PORT, such as 127.0.0.1:10110";
    // Depends on the word "port" appearing in ParseUdpAddress's message; rewording that falls back
    // to the general hint.
    if (!text.empty() && text.find(':') != std::string::npos && malformed.find("port") != std::string::npos)
      error = "the port must be a number from 1 to 65535";
    return {};
  }
  if (!(address.host == "localhost" || NearbyIpv4(address.host) || NearbyIpv6(address.host))) {
    error = "only this computer or the local network: 127.x, 10.x, 172.16-31.x or 192.168.x";
    return {};
  }
  error.clear();
  return url;
}

}  // namespace bm
