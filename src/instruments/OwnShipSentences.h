#pragma once
// The sentences of the own ship's instruments: the position fix (GGA), the
// recommended minimum (RMC) and track over ground (VTG) from the satellite
// receiver, true heading (HDT) and rate of turn (ROT) from the gyro, and the
// rudder angle (RSA).
#include <string>

#include "instruments/NmeaSentence.h"

namespace bm::nmea {

struct OwnShipFix {
  UtcStamp time;
  double latitude = 0, longitude = 0;  // degrees, north and east positive
  double speedKnots = 0;               // over ground
  double courseDegrees = 0;            // true course over ground, [0, 360)
  double headingDegrees = 0;           // true heading, [0, 360)
  double turnDegreesPerMinute = 0;     // rate of turn, negative: bow to port
  double rudderDegrees = 0;            // rudder angle, negative: bow to port
};

std::string Gga(const OwnShipFix& fix);
std::string Rmc(const OwnShipFix& fix);
std::string Vtg(const OwnShipFix& fix);
std::string Hdt(const OwnShipFix& fix);
std::string Rot(const OwnShipFix& fix);
std::string Rsa(const OwnShipFix& fix);

}  // namespace bm::nmea
