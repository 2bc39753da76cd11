/*
 * Checks NMEA text from its parts up to whole sentences. The first tests pin down the checksum,
 * the framing, the angle format and the clock on their own. The last one puts a single fix through
 * each sentence builder, compares the fields, then recomputes the checksum over the same body.
 */
#include <gtest/gtest.h>

#include "instruments/NmeaSentence.h"
#include "instruments/OwnShipSentences.h"

namespace {

using namespace bm::nmea;

TEST(NmeaSentence, ChecksumsOfPublishedSentences) {
  struct Case {
    const char* body;
    const char* sum;
  } cases[] = {
      {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,", "47"},
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", "6A"},
      {"AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0", "5C"},
  };
  for (const Case& c : cases) EXPECT_EQ(Checksum(c.body), c.sum) << c.body;
  // The start character, the '*' and the line end stay outside the checksum, which covers the body
  // alone.
  EXPECT_EQ(Frame('$', "HEHDT,274.07,T"), "$HEHDT,274.07,T*" + Checksum("HEHDT,274.07,T") + "\r\n");
}

TEST(NmeaSentence, DegreesAndMinutesRoundWithoutReachingSixtyMinutes) {
  struct Case {
    double degrees;
    const char* latitude;
    const char* longitude;
  } cases[] = {
      {48.1173, "4807.03800,N", "04807.03800,E"},
      {-11.516666666, "1131.00000,S", "01131.00000,W"},
      {46.9999999999, "4700.00000,N", "04700.00000,E"},
      {0, "0000.00000,N", "00000.00000,E"},
      {-179.5, "17930.00000,S", "17930.00000,W"},
  };
  for (const Case& c : cases) {
    // -179.5 is no latitude, so that case checks the longitude only.
    if (c.degrees > -90) {
      EXPECT_EQ(Latitude(c.degrees), c.latitude) << c.degrees;
    }
    EXPECT_EQ(Longitude(c.degrees), c.longitude) << c.degrees;
  }
}

TEST(NmeaSentence, TheClockRollsOverMidnightAndTheYearEnd) {
  const UtcStamp newYearsEve{2026, 12, 31};
  // 59.996 s rounds to 60.00, which has to carry through minute, hour, day, month and year.
  const UtcStamp t = StampAfter(newYearsEve, 23 * 3600 + 59 * 60 + 59.996);
  EXPECT_EQ(TimeOfDay(t), "000000.00");  // rounded to the hundredth, so the next day
  EXPECT_EQ(Date(t), "010127");
  // One day past 28 February in a leap year is the 29th; the other 3723.5 s are 1 h 2 min 3.5 s.
  const UtcStamp leap = StampAfter(UtcStamp{2028, 2, 28}, 86400 + 3723.5);
  EXPECT_EQ(Date(leap), "290228");
  EXPECT_EQ(TimeOfDay(leap), "010203.50");
}

// Field layout of the own ship's sentences, worked out by hand for one fix.
TEST(OwnShipSentences, FieldsOfEachSentence) {
  OwnShipFix f;
  f.time = StampAfter(UtcStamp{2026, 6, 21}, 9 * 3600 + 30 * 60 + 5.25);
  f.latitude = 47.25;       // 47 degrees 15 minutes north
  f.longitude = -11.0125;   // 11 degrees 0.75 minutes west
  f.speedKnots = 12.345;
  f.courseDegrees = 84.4;
  f.headingDegrees = 86;
  f.turnDegreesPerMinute = -12.34;
  f.rudderDegrees = -35;
  // Drops the start character and everything from the '*' on.
  auto body = [](const std::string& s) { return s.substr(1, s.find('*') - 1); };
  EXPECT_EQ(body(Gga(f)), "GPGGA,093005.25,4715.00000,N,01100.75000,W,1,08,0.9,0.0,M,0.0,M,,");
  EXPECT_EQ(body(Rmc(f)), "GPRMC,093005.25,A,4715.00000,N,01100.75000,W,12.35,84.40,210626,,,A");
  // 12.345 knots * 1.852 = 22.863 km/h; starting from the rounded 12.35 would give 22.87.
  EXPECT_EQ(body(Vtg(f)), "GPVTG,84.40,T,,M,12.35,N,22.86,K,A");
  EXPECT_EQ(body(Hdt(f)), "HEHDT,86.00,T");
  EXPECT_EQ(body(Rot(f)), "HEROT,-12.3,A");
  EXPECT_EQ(body(Rsa(f)), "IIRSA,-35.0,A,,V");
  for (const std::string& s : {Gga(f), Rmc(f), Vtg(f), Hdt(f), Rot(f), Rsa(f)}) {
    EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
    EXPECT_EQ(s.substr(s.find('*') + 1, 2), Checksum(body(s)));
    EXPECT_LE(s.size(), 82u) << s;  // the longest sentence the standard allows
  }
}

}  // namespace
