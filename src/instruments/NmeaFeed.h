#pragma once
// Sends the voyage to a chart plotter as NMEA 0183 over UDP: the own ship's
// position fix, recommended minimum and track (GGA, RMC, VTG) once a second of
// game time, heading, rate of turn and rudder (HDT, ROT, RSA) ten times a second,
// and AIS reports of the traffic ships in range: positions every few seconds and
// static data (name, type, size) every few minutes and on first sight. The rates
// follow game time, so a compressed passage sends as often per game second.
//
// It lives on an object that survives scene changes and sends nothing while no
// ship is sailing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "instruments/ChartProjection.h"
#include "instruments/NmeaSentence.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class UdpSender;

class NmeaFeed : public Component {
  BM_COMPONENT(NmeaFeed)
 public:
  float fixRate = 1;           // s of game time between GGA/RMC/VTG
  float headingRate = 0.1f;    // s between HDT/ROT/RSA
  float aisPositionRate = 3;   // s between the position reports of each target
  float aisStaticRate = 180;   // s between the static reports of each target
  float aisRange = 20000;      // m: traffic farther away is not reported
  float rudderHardOver = 35;   // degrees of rudder the helm's full deflection stands for
  // The calendar day the voyage's clock starts on (UTC); the hour is the game's.
  nmea::UtcStamp startDay{2026, 6, 21};

  template <class V>
  void VisitFields(V& v) {
    v("fixRate", fixRate, Range{0.01, 3600});
    v("headingRate", headingRate, Range{0.01, 3600});
    v("aisPositionRate", aisPositionRate, Range{0.01, 3600});
    v("aisStaticRate", aisStaticRate, Range{0.01, 3600});
    v("aisRange", aisRange, Range{0, 1e6});
    v("rudderHardOver", rudderHardOver, Range{1, 90});
  }

  NmeaFeed();
  ~NmeaFeed() override;

  // Connects to "udp://HOST:PORT"; false (with `error`) when the address is bad.
  bool Connect(const std::string& url, std::string& error);
  const std::string& url() const { return url_; }
  void UseChart(ChartProjection chart) { chart_ = std::move(chart); }

  void Update() override;

  // Everything sent so far, in order (kept only while `keepSent` is set; tests).
  bool keepSent = false;
  std::vector<std::string> sentLog;
  long sentenceCount() const { return sentences_; }

 public:
  // A traffic ship the feed reports, and what it last said of it.
  struct Target {
    Ref<GameObject> ship;
    std::uint32_t mmsi = 0;
    double nextPosition = 0, nextStatic = 0;
    std::string name;
    double x = 0, z = 0, speedKnots = 0, course = 0;  // at its last position report
    // Where it stood at the last look (once a second): ships a path carries along
    // have no velocity of their own, so the track over ground is measured.
    bool seen = false;
    double lastX = 0, lastZ = 0, lastLook = 0;
  };
  const std::vector<Target>& targets() const { return targets_; }

 private:
  void Send(const std::string& sentence);
  void SendOwnShip(bool fix, bool heading);
  void SendTraffic();
  Target& TargetFor(GameObject& ship);

  std::string url_;
  std::unique_ptr<UdpSender> sender_;
  std::optional<ChartProjection> chart_;
  double clock_ = 0;  // game seconds since the feed began
  double nextFix_ = 0, nextHeading_ = 0, nextAis_ = 0;
  std::optional<double> startHour_;
  std::vector<Target> targets_;
  std::uint32_t nextMmsi_ = 0;
  int aisSequence_ = 0;
  long sentences_ = 0;
};

}  // namespace bm

namespace bm {
// Creates the feed on an object of its own that survives scene changes, reading
// the chart resource; nothing (with `error` set) when the address is bad or the
// chart is missing.
NmeaFeed* StartNmeaFeed(const std::string& url, std::string& error);
// The feed that is sending, or null.
NmeaFeed* RunningNmeaFeed();
// Ends the feed (the socket closes with its object at the end of the frame).
void StopNmeaFeed();
// Why the last StartNmeaFeed failed; empty after one that worked.
const std::string& LastNmeaFeedError();
}  // namespace bm
