/*
 * Turns one OwnShipFix into the own ship's sentences, each function joining its fields and leaving
 * checksum and line end to Frame. Field order and empty fields are fixed by NMEA 0183, so a comma
 * must not be dropped even where nothing stands before it.
 */
#include "instruments/OwnShipSentences.h"

namespace bm::nmea {

namespace {
constexpr double kKmPerNauticalMile = 1.852;
}

std::string Gga(const OwnShipFix& f) {
  // Fix quality 1 (a plain satellite fix), eight satellites, a good dilution, at the
  // sea's surface.
  return Frame('$', "GPGGA," + TimeOfDay(f.time) + "," + Latitude(f.latitude) + "," + Longitude(f.longitude) +
                        ",1,08,0.9,0.0,M,0.0,M,,");
}

std::string Rmc(const OwnShipFix& f) {
  return Frame('$', "GPRMC," + TimeOfDay(f.time) + ",A," + Latitude(f.latitude) + "," + Longitude(f.longitude) +
                        "," + Fixed(f.speedKnots, 2) + "," + Fixed(f.courseDegrees, 2) + "," + Date(f.time) +
                        ",,,A");
}

std::string Vtg(const OwnShipFix& f) {
  // The magnetic course stays empty. Speed is given twice: 10 knots is also 18.52 km/h.
  return Frame('$', "GPVTG," + Fixed(f.courseDegrees, 2) + ",T,,M," + Fixed(f.speedKnots, 2) + ",N," +
                        Fixed(f.speedKnots * kKmPerNauticalMile, 2) + ",K,A");
}

std::string Hdt(const OwnShipFix& f) { return Frame('$', "HEHDT," + Fixed(f.headingDegrees, 2) + ",T"); }

std::string Rot(const OwnShipFix& f) { return Frame('$', "HEROT," + Fixed(f.turnDegreesPerMinute, 1) + ",A"); }

// The single angle fills the first rudder pair; the second is empty and marked V, not valid.
std::string Rsa(const OwnShipFix& f) { return Frame('$', "IIRSA," + Fixed(f.rudderDegrees, 1) + ",A,,V"); }

}  // namespace bm::nmea
