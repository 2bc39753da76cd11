/*
 * Encodes position reports and static ship data as fixed-width bit fields, wraps the bits in AIVDM
 * sentences, and undoes both steps. Sending runs an encoder, then Sentences; reading back runs
 * JoinSentences, then the decoder for that message type. Each encoder and its decoder walk the
 * same fields in the same order and widths, 168 bits for a position report and 424 for static
 * data, so a change to one side must be made on the other, along with the decoder's length check.
 */
#include "instruments/AisMessages.h"

#include <algorithm>
#include <cmath>

#include "instruments/AisBits.h"
#include "instruments/NmeaSentence.h"

namespace bm::ais {

namespace {

// With 60 payload characters, one part of a two-part message comes to exactly the 82 characters
// NMEA 0183 allows, line end included.
constexpr std::size_t kFragmentChars = 60;

// Rate of turn as AIS carries it: 4.733 times the square root of degrees per
// minute, signed, within +-126 (127 means "more than 5 degrees in 30 s" without a
// rate, -128 "not available"; neither is sent).
int AisTurn(double degreesPerMinute) {
  if (!std::isfinite(degreesPerMinute)) return -128;
  // 10 degrees per minute gives 14.97, sent as 15. The cap of 126 is reached at about 709 degrees
  // per minute.
  const double v = 4.733 * std::sqrt(std::fabs(degreesPerMinute));
  const int m = int(std::lround(std::min(v, 126.0)));
  return degreesPerMinute < 0 ? -m : m;
}

// Squaring loses the sign, so it is put back by hand. 15 comes back as about 10.04, since the
// rounding is not undone.
double FromAisTurn(int v) {
  const double r = v / 4.733;
  return v < 0 ? -r * r : r * r;
}

int Clamped(double v, int lo, int hi, int unavailable) {
  // Must come before the rounding, which has no defined result for NaN or infinity.
  if (!std::isfinite(v)) return unavailable;
  return int(std::clamp<long long>(std::llround(v), lo, hi));
}

// A course or heading in units of 1/`perDegree` degree, wrapped into [0, 360)
// after rounding (359.96 degrees is 0), or `unavailable`.
int Rounded(double degrees, int perDegree, int unavailable) {
  if (!std::isfinite(degrees)) return unavailable;
  const long long full = 360LL * perDegree;
  long long v = std::llround(std::fmod(degrees, 360.0) * perDegree) % full;
  // The remainder keeps the sign of its operand: -90 degrees arrives as -90 and becomes 270.
  return int(v < 0 ? v + full : v);
}

}  // namespace

std::vector<bool> EncodePositionReport(const PositionReport& r) {
  BitWriter w;
  w.Unsigned(std::uint32_t(std::clamp(r.messageType, 1, 3)), 6);
  w.Unsigned(0, 2);  // repeat indicator
  w.Unsigned(r.mmsi, 30);
  w.Unsigned(std::uint32_t(r.status), 4);
  w.Signed(AisTurn(r.turnDegreesPerMinute), 8);
  // Tenths of a knot: 12.34 is sent as 123. The cap of 1022 keeps a high speed from reading as
  // 1023, the unavailable value.
  w.Unsigned(std::uint32_t(Clamped(r.speedKnots * 10, 0, 1022, 1023)), 10);
  w.Unsigned(r.accurate ? 1 : 0, 1);
  // Positions in ten-thousandths of a minute; 181 and 91 degrees mean "not available".
  w.Signed(Clamped(r.longitude * 600000, -108000000, 108000000, 181 * 600000), 28);
  // 27 signed bits reach 67,108,863, enough for the 54,600,000 that stands for 91 degrees.
  w.Signed(Clamped(r.latitude * 600000, -54000000, 54000000, 91 * 600000), 27);
  w.Unsigned(std::uint32_t(Rounded(r.courseDegrees, 10, 3600)), 12);
  w.Unsigned(std::uint32_t(Rounded(r.headingDegrees, 1, 511)), 9);
  w.Unsigned(std::uint32_t(std::clamp(r.utcSecond, 0, 63)), 6);
  w.Unsigned(0, 2);   // no special manoeuvre
  w.Unsigned(0, 3);   // spare
  w.Unsigned(0, 1);   // no RAIM
  w.Unsigned(0, 19);  // radio status
  return w.bits();
}

std::vector<bool> EncodeStaticData(const StaticData& d) {
  BitWriter w;
  w.Unsigned(5, 6);
  w.Unsigned(0, 2);
  w.Unsigned(d.mmsi, 30);
  w.Unsigned(0, 2);  // AIS version
  w.Unsigned(d.imo, 30);
  w.Text(d.callSign, 7);
  w.Text(d.name, 20);
  w.Unsigned(std::uint32_t(std::clamp(d.shipType, 0, 99)), 8);
  // Clamped because the writer keeps only the low bits: 600 in 9 bits would otherwise go out as
  // 88.
  w.Unsigned(std::uint32_t(std::clamp(d.toBow, 0, 511)), 9);
  w.Unsigned(std::uint32_t(std::clamp(d.toStern, 0, 511)), 9);
  w.Unsigned(std::uint32_t(std::clamp(d.toPort, 0, 63)), 6);
  w.Unsigned(std::uint32_t(std::clamp(d.toStarboard, 0, 63)), 6);
  w.Unsigned(1, 4);  // position from a satellite receiver
  w.Unsigned(0, 4);  // ETA month: not available
  w.Unsigned(0, 5);  // day
  // Hour 24 and minute 60 lie just past the valid values and mean "not available", as 0 does for
  // month and day.
  w.Unsigned(24, 5);  // hour
  w.Unsigned(60, 6);  // minute
  // Tenths of a metre in 8 bits, so 25.5 m is the deepest draught that can be sent.
  w.Unsigned(std::uint32_t(Clamped(d.draughtMetres * 10, 0, 255, 0)), 8);
  w.Text(d.destination, 20);
  w.Unsigned(0, 1);  // data terminal ready
  w.Unsigned(0, 1);  // spare
  return w.bits();
}

std::vector<std::string> Sentences(const std::vector<bool>& bits, char channel, int sequence) {
  const Armoured a = Armour(bits);
  // Rounds up: static data makes 71 characters, hence parts of 60 and 11. Empty bits still give
  // one sentence.
  const std::size_t count = std::max<std::size_t>(1, (a.payload.size() + kFragmentChars - 1) / kFragmentChars);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string part = a.payload.substr(i * kFragmentChars, kFragmentChars);
    const bool last = i + 1 == count;
    // The sequence number ties the parts of one message together, so a single sentence leaves it
    // empty.
    const std::string seq = count > 1 ? std::to_string(std::clamp(sequence, 0, 9)) : "";
    out.push_back(nmea::Frame('!', "AIVDM," + std::to_string(count) + "," + std::to_string(i + 1) + "," + seq +
                                       "," + std::string(1, channel) + "," + part + "," +
                                       std::to_string(last ? a.fillBits : 0)));
  }
  return out;
}

std::optional<PositionReport> DecodePositionReport(const std::vector<bool>& bits) {
  if (bits.size() != 168) return std::nullopt;
  BitReader r(bits);
  PositionReport p;
  p.messageType = int(r.Unsigned(6));
  if (p.messageType < 1 || p.messageType > 3) return std::nullopt;
  r.Unsigned(2);
  p.mmsi = r.Unsigned(30);
  p.status = NavigationStatus(r.Unsigned(4));
  p.turnDegreesPerMinute = FromAisTurn(r.Signed(8));
  p.speedKnots = r.Unsigned(10) / 10.0;
  p.accurate = r.Unsigned(1) != 0;
  p.longitude = r.Signed(28) / 600000.0;
  p.latitude = r.Signed(27) / 600000.0;
  p.courseDegrees = r.Unsigned(12) / 10.0;
  p.headingDegrees = r.Unsigned(9);
  p.utcSecond = int(r.Unsigned(6));
  // The length check above already covers these widths; this catches a field list that grows
  // beyond it.
  if (!r.ok()) return std::nullopt;
  return p;
}

std::optional<StaticData> DecodeStaticData(const std::vector<bool>& bits) {
  if (bits.size() != 424) return std::nullopt;
  BitReader r(bits);
  if (r.Unsigned(6) != 5) return std::nullopt;
  StaticData d;
  r.Unsigned(2);
  d.mmsi = r.Unsigned(30);
  r.Unsigned(2);
  d.imo = r.Unsigned(30);
  d.callSign = r.Text(7);
  d.name = r.Text(20);
  d.shipType = int(r.Unsigned(8));
  d.toBow = int(r.Unsigned(9));
  d.toStern = int(r.Unsigned(9));
  d.toPort = int(r.Unsigned(6));
  d.toStarboard = int(r.Unsigned(6));
  r.Unsigned(4);
  // Skips the arrival month, day, hour and minute in one read.
  r.Unsigned(4 + 5 + 5 + 6);
  d.draughtMetres = r.Unsigned(8) / 10.0;
  d.destination = r.Text(20);
  if (!r.ok()) return std::nullopt;
  return d;
}

// Joins the payloads in the order given, without comparing part or sequence numbers, so the caller
// must pass one message's parts in order. An empty list gives empty bits.
std::optional<std::vector<bool>> JoinSentences(const std::vector<std::string>& sentences) {
  std::vector<bool> bits;
  for (const std::string& s : sentences) {
    const auto star = s.rfind('*');
    // The last test makes sure two checksum characters follow the star.
    if (s.size() < 2 || s[0] != '!' || star == std::string::npos || star + 3 > s.size()) return std::nullopt;
    const std::string body = s.substr(1, star - 1);
    if (nmea::Checksum(body) != s.substr(star + 1, 2)) return std::nullopt;
    // AIVDM, count, number, sequence, channel, payload, fill
    std::vector<std::string> f;
    std::size_t at = 0;
    // Empty fields are kept, so a sentence without a sequence number still splits into seven.
    for (std::size_t c; (c = body.find(',', at)) != std::string::npos; at = c + 1) f.push_back(body.substr(at, c - at));
    f.push_back(body.substr(at));
    if (f.size() != 7 || f[0] != "AIVDM" || f[6].size() != 1 || f[6][0] < '0' || f[6][0] > '5') return std::nullopt;
    const std::vector<bool> part = Dearmour(f[5], f[6][0] - '0');
    // Dearmour reports a bad character by returning nothing; a valid character keeps at least one
    // bit after the fill is cut, so the two cases cannot be confused.
    if (part.empty() && !f[5].empty()) return std::nullopt;
    bits.insert(bits.end(), part.begin(), part.end());
  }
  return bits;
}

}  // namespace bm::ais
