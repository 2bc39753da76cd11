/*
 * Samples the own ship and nearby traffic in game time and sends the readings as instrument and
 * AIS sentences. StartNmeaFeed loads the chart, opens the socket and hands the chart over; from
 * then on Update advances clock_ and calls SendOwnShip and SendTraffic when their due times pass.
 * Both take their readings through Measure and pass finished text to Send. Time stamps come from
 * startHour_ plus clock_, so Update must set the start hour before either sender runs.
 */
#include "instruments/NmeaFeed.h"

#include <cctype>
#include <cmath>

#include "instruments/AisMessages.h"
#include "instruments/OwnShipSentences.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/UdpSender.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"
#include "weather/WeatherSystem.h"

namespace bm {

namespace {

constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// At most this many sentences of one kind per frame, however far the clock ran.
constexpr int kMaxCatchUp = 10;

// Passing east first makes atan2 count clockwise from north, as a compass does. Due east (1, 0)
// gives 90; due west (-1, 0) gives -90, which becomes 270.
double Compass(double east, double north) {
  const double d = std::atan2(east, north) * kDegreesPerRadian;
  return d < 0 ? d + 360.0 : d;
}

// What the instruments read off a hull.
struct Motion {
  GeoPosition position;
  double speedKnots = 0, course = 0, heading = 0, turnPerMinute = 0;
};

// Without a rigidbody the speed and turn stay 0 and the course copies the heading; SendTraffic
// then replaces speed and course with measured ones.
Motion Measure(const ChartProjection& chart, Transform& t, const Rigidbody* rb) {
  Motion m;
  const Vec3 p = t.position();
  m.position = chart.ToGeo(p.x, p.z);
  const Vec3 f = t.forward();
  m.heading = Compass(f.x, f.z);
  if (rb) {
    const Vec3 v = rb->velocity();
    m.speedKnots = std::hypot(double(v.x), double(v.z)) * kKnotsPerMetrePerSecond;
    // Without way on the track has no direction of its own; the bow's stands in.
    m.course = m.speedKnots > 0.1 ? Compass(v.x, v.z) : m.heading;
    // Radians per second become degrees per minute: 0.01 rad/s is about 34.4.
    m.turnPerMinute = double(rb->angularVelocity().y) * kDegreesPerRadian * 60.0;
  } else {
    m.course = m.heading;
  }
  return m;
}

// "Prop_Emma_Jearsk(Clone)" -> "EMMA JEARSK".
std::string ShipName(const std::string& objectName) {
  std::string id = objectName.substr(0, objectName.find('('));
  if (id.rfind("Prop_", 0) == 0) id = id.substr(5);
  for (char& c : id) c = c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

}  // namespace

NmeaFeed::NmeaFeed() = default;
NmeaFeed::~NmeaFeed() = default;

bool NmeaFeed::Connect(const std::string& url, std::string& error) {
  sender_ = UdpSender::Open(url, error);
  if (sender_) url_ = url;
  return sender_ != nullptr;
}

// Counting and logging come before the socket check, so both work without a connection.
void NmeaFeed::Send(const std::string& sentence) {
  ++sentences_;
  if (keepSent) sentLog.push_back(sentence);
  if (sender_) sender_->Send(sentence);
}

// Does nothing, and leaves the clock standing, until there is a chart and an own ship. The senders
// dereference both without checking again.
void NmeaFeed::Update() {
  if (!chart_) return;
  ShipController* own = ShipController::instance.get();
  if (!own || !own->ship) return;
  clock_ += Time::deltaTime();
  // The hour is read once and kept; later stamps add clock_ to it, so they run on past midnight
  // into the next day. Noon stands in when there is no weather system.
  if (!startHour_) {
    WeatherSystem* weather = WeatherSystem::instance.get();
    startHour_ = weather ? double(weather->GetTime()) : 12.0;
  }
  // Adding the rate, rather than restarting from clock_, keeps the average cadence steady when
  // frames do not line up with it.
  for (int n = 0; n < kMaxCatchUp && clock_ >= nextFix_; ++n) {
    SendOwnShip(true, false);
    nextFix_ += fixRate;
  }
  // Drops what the capped loop could not send. With a rate of 1, a due time of 0 and a clock of
  // 25, ten sets go out and the next is due at 26, not 10.
  if (clock_ >= nextFix_) nextFix_ = clock_ + fixRate;
  for (int n = 0; n < kMaxCatchUp && clock_ >= nextHeading_; ++n) {
    SendOwnShip(false, true);
    nextHeading_ += headingRate;
  }
  if (clock_ >= nextHeading_) nextHeading_ = clock_ + headingRate;
  if (clock_ >= nextAis_) {
    SendTraffic();
    nextAis_ = clock_ + 1;  // targets are looked over once a second, each on its own rate
  }
}

void NmeaFeed::SendOwnShip(bool fix, bool heading) {
  ShipController* own = ShipController::instance.get();
  Ship& ship = *own->ship;
  const Motion m = Measure(*chart_, own->gameObject().transform(), ship.rb.get());
  nmea::OwnShipFix f;
  f.time = nmea::StampAfter(startDay, *startHour_ * 3600.0 + clock_);
  f.latitude = m.position.latitude;
  f.longitude = m.position.longitude;
  f.speedKnots = m.speedKnots;
  f.courseDegrees = m.course;
  f.headingDegrees = m.heading;
  f.turnDegreesPerMinute = m.turnPerMinute;
  // A sideDir of 0.5 with the default 35 gives 17.5 degrees.
  f.rudderDegrees = ship.sideDir * rudderHardOver;
  if (fix) {
    Send(nmea::Gga(f));
    Send(nmea::Rmc(f));
    Send(nmea::Vtg(f));
  }
  if (heading) {
    Send(nmea::Hdt(f));
    Send(nmea::Rot(f));
    Send(nmea::Rsa(f));
  }
}

// Finds the ship's entry or adds one that is due for both reports at once. nextMmsi_ only grows,
// so the number of a vanished ship is not handed out again by this feed. The reference points into
// targets_ and is good only until the next push_back.
NmeaFeed::Target& NmeaFeed::TargetFor(GameObject& ship) {
  for (Target& t : targets_)
    if (t.ship.get() == &ship) return t;
  targets_.push_back(Target{Ref<GameObject>(&ship), chart_->trafficMmsiBase + nextMmsi_++, clock_, clock_});
  return targets_.back();
}

// Entries of destroyed ships are erased first. A ship that is merely out of range keeps its entry,
// and with it its MMSI.
void NmeaFeed::SendTraffic() {
  std::erase_if(targets_, [](const Target& t) { return !t.ship; });
  ShipController* own = ShipController::instance.get();
  const Vec3 here = own->gameObject().transform().position();
  const double second = std::fmod(*startHour_ * 3600.0 + clock_, 60.0);
  for (PropShipController* traffic : FindObjectsOfType<PropShipController>()) {
    GameObject& ship = traffic->gameObject();
    Transform& t = ship.transform();
    const Vec3 d = t.position() - here;
    if (std::hypot(double(d.x), double(d.z)) > aisRange) continue;
    Target& target = TargetFor(ship);
    const Rigidbody* rb = ship.GetComponent<Rigidbody>();
    Motion m = Measure(*chart_, t, rb);
    const Vec3 p = t.position();
    // From the second look on, speed and course come from the distance covered since the last one:
    // 10 m in 1 s is about 19.4 knots. The clock test keeps dt above zero.
    if (target.seen && clock_ > target.lastLook) {
      const double dx = p.x - target.lastX, dz = p.z - target.lastZ, dt = clock_ - target.lastLook;
      m.speedKnots = std::hypot(dx, dz) / dt * kKnotsPerMetrePerSecond;
      m.course = m.speedKnots > 0.1 ? Compass(dx, dz) : m.heading;
    }
    target.seen = true;
    target.lastX = p.x;
    target.lastZ = p.z;
    target.lastLook = clock_;
    // Due times are tested only when Update looks over the traffic, so a rate shorter than a
    // second has no further effect.
    if (clock_ >= target.nextPosition) {
      ais::PositionReport r;
      r.mmsi = target.mmsi;
      r.status = ais::NavigationStatus::UNDER_WAY_USING_ENGINE;
      r.turnDegreesPerMinute = m.turnPerMinute;
      r.speedKnots = m.speedKnots;
      r.latitude = m.position.latitude;
      r.longitude = m.position.longitude;
      r.courseDegrees = m.course;
      r.headingDegrees = m.heading;
      r.utcSecond = int(second);
      for (const std::string& s : ais::Sentences(ais::EncodePositionReport(r), 'A', 0)) Send(s);
      target.x = p.x;
      target.z = p.z;
      target.speedKnots = m.speedKnots;
      target.course = m.course;
      target.nextPosition = clock_ + aisPositionRate;
    }
    if (clock_ >= target.nextStatic) {
      ais::StaticData sd;
      sd.mmsi = target.mmsi;
      sd.name = target.name = ShipName(ship.name);
      // At most four digits follow "BM", so the result stays within the seven characters of a call
      // sign: 209990012 gives "BM12".
      sd.callSign = "BM" + std::to_string(target.mmsi % 10000);
      if (const VesselLook* look = ship.GetComponentInChildren<VesselLook>(true)) {
        sd.shipType = chart_->AisShipType(look->kind);
        // Puts the reference point amidships on the centreline: a length of 200 m gives 100 to the
        // bow and 100 to the stern.
        sd.toBow = sd.toStern = int(std::lround(look->length / 2));
        sd.toPort = sd.toStarboard = int(std::lround(look->beam / 2));
        sd.draughtMetres = look->draft;
      }
      for (const std::string& s : ais::Sentences(ais::EncodeStaticData(sd), 'A', aisSequence_)) Send(s);
      // The next static message gets another id, so its fragments cannot be joined with those of
      // the one before. It wraps from 9 to 0.
      aisSequence_ = (aisSequence_ + 1) % 10;
      target.nextStatic = clock_ + aisStaticRate;
    }
  }
}

BM_REGISTER_COMPONENT(NmeaFeed)

}  // namespace bm

namespace bm {

namespace {
std::string g_lastError;
}

// The chart is loaded before the object is created, so a bad chart leaves nothing to undo; a
// refused address destroys the new object again. Both failures are also kept for
// LastNmeaFeedError.
NmeaFeed* StartNmeaFeed(const std::string& url, std::string& error) {
  auto chart = ChartProjection::Load();
  if (!chart) {
    error = g_lastError = "the chart (assets/World/Chart.json) is missing or malformed";
    return nullptr;
  }
  GameObject* object = CreateGameObject("NmeaFeed");
  auto* feed = object->AddComponent<NmeaFeed>();
  if (!feed->Connect(url, error)) {
    g_lastError = error;
    Destroy(object);
    return nullptr;
  }
  g_lastError.clear();
  feed->UseChart(std::move(*chart));
  DontDestroyOnLoad(object);
  LogInfo("sending NMEA 0183 and AIS to ", url);
  return feed;
}

const std::string& LastNmeaFeedError() { return g_lastError; }

NmeaFeed* RunningNmeaFeed() { return FindObjectOfType<NmeaFeed>(); }

void StopNmeaFeed() {
  if (NmeaFeed* feed = RunningNmeaFeed()) {
    LogInfo("the instruments feed to ", feed->url(), " is off");
    Destroy(&feed->gameObject());
  }
}

}  // namespace bm
