/*
 * Tests the AIS encoder and decoder against each other and against known sentences. Decoding goes
 * from sentences to joined bits to a report; encoding goes the other way, and the round trips run
 * both. The cases lean on the places where the format loses something: rounding, the wrap at
 * north, capped text and fill bits. Malformed sentences must yield no report.
 */
#include <gtest/gtest.h>

#include "instruments/AisBits.h"
#include "instruments/AisMessages.h"
#include "instruments/NmeaSentence.h"

namespace {

using namespace bm::ais;

// A class A position report as receivers print it, with the values decoders give.
TEST(Ais, DecodesAPublishedPositionReport) {
  // The payload's 28 characters carry six bits each, 168 in all; its first character, '1', holds
  // the message type.
  const auto bits = JoinSentences({"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C\r\n"});
  ASSERT_TRUE(bits);
  const auto r = DecodePositionReport(*bits);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->messageType, 1);
  EXPECT_EQ(r->mmsi, 477553000u);
  EXPECT_EQ(r->status, NavigationStatus::MOORED);
  EXPECT_DOUBLE_EQ(r->speedKnots, 0);
  // One step of a transmitted position is 1/600000 degree, about 1.7e-6, so this tolerance does
  // not let a value one step off pass.
  EXPECT_NEAR(r->longitude, -122.345833, 1e-6);
  EXPECT_NEAR(r->latitude, 47.582833, 1e-6);
  EXPECT_DOUBLE_EQ(r->courseDegrees, 51);
  EXPECT_DOUBLE_EQ(r->headingDegrees, 181);
  EXPECT_EQ(r->utcSecond, 15);
}

TEST(Ais, DecodesPublishedStaticDataInTwoFragments) {
  // The fragments are given in order and share the message id 1. They hold 60 and 11 characters,
  // 426 bits, of which the last two are fill.
  const auto bits = JoinSentences({"!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C",
                                   "!AIVDM,2,2,1,A,88888888880,2*25"});
  ASSERT_TRUE(bits);
  const auto d = DecodeStaticData(*bits);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->mmsi, 351759000u);
  EXPECT_EQ(d->imo, 9134270u);
  EXPECT_EQ(d->callSign, "3FOF8");
  EXPECT_EQ(d->name, "EVER DIADEM");
  EXPECT_EQ(d->shipType, 70);
  // Distances from the reporting point to the ship's sides: 225 + 70 makes her 295 m long, 1 + 31
  // makes her 32 m wide.
  EXPECT_EQ(d->toBow, 225);
  EXPECT_EQ(d->toStern, 70);
  EXPECT_EQ(d->toPort, 1);
  EXPECT_EQ(d->toStarboard, 31);
  EXPECT_DOUBLE_EQ(d->draughtMetres, 12.2);
  EXPECT_EQ(d->destination, "NEW YORK");
}

TEST(Ais, PositionReportsSurviveEncodingAndSentences) {
  struct Case {
    double lat, lon, sog, cog, heading, rot;
  } cases[] = {
      {47.25, -11.0125, 12.3, 84.4, 86, 0},
      {-33.9, 151.2, 0, 0, 0, -20},      // southern and eastern hemispheres, turning to port
      {46.5, -12, 102.2, 359.96, 359.6, 700},  // top speed; course and heading round to north
  };
  for (const Case& c : cases) {
    PositionReport r;
    r.mmsi = 209990007;
    r.latitude = c.lat;
    r.longitude = c.lon;
    r.speedKnots = c.sog;
    r.courseDegrees = c.cog;
    r.headingDegrees = c.heading;
    r.turnDegreesPerMinute = c.rot;
    r.utcSecond = 42;
    // A message that fits one sentence leaves the id field empty, so the 0 passed here does not
    // show in the header checked below.
    const auto sentences = Sentences(EncodePositionReport(r), 'A', 0);
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(sentences[0].substr(0, 14), "!AIVDM,1,1,,A,");
    EXPECT_EQ(sentences[0].substr(14 + 28, 2), ",0");  // 168 bits: 28 characters, no fill
    const auto back = DecodePositionReport(*JoinSentences(sentences));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->mmsi, r.mmsi);
    EXPECT_NEAR(back->latitude, c.lat, 1.0 / 600000);
    EXPECT_NEAR(back->longitude, c.lon, 1.0 / 600000);
    EXPECT_NEAR(back->speedKnots, c.sog, 0.05);
    // Course is sent in tenths: 359.96 rounds to 360.0, which must come back as 0. Heading is sent
    // in whole degrees, so 359.6 wraps the same way.
    EXPECT_NEAR(back->courseDegrees, c.cog >= 359.95 ? 0 : c.cog, 0.05);
    EXPECT_EQ(back->headingDegrees, c.heading >= 359.5 ? 0 : c.heading);
    // The rate of turn travels as a rounded square root: within a few per cent.
    const double rot = c.rot > 708 ? 708 : c.rot;
    // The band grows with the rate: -20 may come back 1.1 off and 700 may be 35.1 off, but 0 must
    // stay within 0.1.
    EXPECT_NEAR(back->turnDegreesPerMinute, rot, 0.05 * std::abs(rot) + 0.1);
    EXPECT_EQ(back->utcSecond, 42);
  }
}

TEST(Ais, StaticDataTextIsCappedUpperCasedAndPadded) {
  StaticData d;
  d.mmsi = 209990001;
  d.name = "emma jearsk, the longest name here";
  d.callSign = "bm0001";
  d.shipType = 70;
  d.toBow = d.toStern = 120;
  d.toPort = d.toStarboard = 16;
  d.draughtMetres = 12.5;
  const auto sentences = Sentences(EncodeStaticData(d), 'A', 3);
  ASSERT_EQ(sentences.size(), 2u);  // 424 bits: 71 characters in fragments of 60 and 11
  // The 3 is the id passed to Sentences; a message in several fragments carries it so that they
  // can be matched.
  EXPECT_EQ(sentences[0].substr(0, 15), "!AIVDM,2,1,3,A,");
  EXPECT_NE(sentences[1].find(",2*"), std::string::npos);  // two fill bits close the message
  const auto back = DecodeStaticData(*JoinSentences(sentences));
  ASSERT_TRUE(back);
  // The name field holds 20 characters, so the rest of the name is cut off.
  EXPECT_EQ(back->name, "EMMA JEARSK, THE LON");
  EXPECT_EQ(back->callSign, "BM0001");
  EXPECT_EQ(back->toBow, 120);
  EXPECT_EQ(back->toStarboard, 16);
  EXPECT_DOUBLE_EQ(back->draughtMetres, 12.5);
}

TEST(Ais, MalformedSentencesAreRefused) {
  for (const char* s : {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5D",   // checksum
                        "$AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C",   // start
                        "!AIVDM,1,1,,B,177KQ~5000G,0*00", "!AIVDM,1,1,,B", ""}) {
    // Refusal may come at joining or at decoding. The && stops at a failed join, so an empty
    // result is not dereferenced.
    EXPECT_FALSE(JoinSentences({s}) && DecodePositionReport(*JoinSentences({s}))) << s;
  }
}

}  // namespace
