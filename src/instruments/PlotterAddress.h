#pragma once
// Where a player may point the instruments feed from the options: a chart plotter
// on this computer or on the local network, typed as HOST:PORT (or
// udp://HOST:PORT). HOST is an IP address (IPv6 in brackets) or "localhost": the
// loopback range, the private ranges of a home or ship's network (10/8,
// 172.16/12, 192.168/16, fc00::/7) or a link-local address. A name is not looked
// up, so the field never waits on the network and never sends farther.
#include <string>
#include <string_view>

namespace bm {

// The address as the feed takes it ("udp://192.168.1.20:10110"); empty, with
// `error` saying what to type instead, when it is not one of the above.
std::string PlotterAddress(std::string_view typed, std::string& error);

}  // namespace bm
