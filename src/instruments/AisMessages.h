#pragma once
// The two AIS messages the game sends for the traffic around the own ship: the
// class A position report (types 1 to 3) and the static and voyage data (type 5),
// encoded to bits and framed as AIVDM sentences.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bm::ais {

enum class NavigationStatus : std::uint8_t { UNDER_WAY_USING_ENGINE = 0, AT_ANCHOR = 1, NOT_UNDER_COMMAND = 2,
                                             RESTRICTED_MANOEUVRABILITY = 3, MOORED = 5, UNDEFINED = 15 };

struct PositionReport {
  int messageType = 1;  // 1, 2 or 3
  std::uint32_t mmsi = 0;
  NavigationStatus status = NavigationStatus::UNDER_WAY_USING_ENGINE;
  double turnDegreesPerMinute = 0;  // negative: to port
  double speedKnots = 0;
  bool accurate = true;       // position accuracy better than 10 m
  double longitude = 0, latitude = 0;
  double courseDegrees = 0;   // over ground
  double headingDegrees = 0;  // true heading
  int utcSecond = 60;         // 60: not available
};

struct StaticData {
  std::uint32_t mmsi = 0;
  std::uint32_t imo = 0;
  std::string callSign;  // up to 7 characters
  std::string name;      // up to 20 characters
  int shipType = 0;      // 0..99: 30 fishing, 50 pilot, 52 tug, 60 passenger, 70 cargo, 80 tanker
  // Where the position reference lies: metres to the bow, stern, port and starboard.
  int toBow = 0, toStern = 0, toPort = 0, toStarboard = 0;
  double draughtMetres = 0;
  std::string destination;  // up to 20 characters
};

std::vector<bool> EncodePositionReport(const PositionReport& r);
std::vector<bool> EncodeStaticData(const StaticData& d);

// The AIVDM sentences (with CR LF) that carry one message on radio channel
// `channel`; a message longer than one sentence is split into fragments of 60
// payload characters that share the sequential id `sequence` (0..9).
std::vector<std::string> Sentences(const std::vector<bool>& bits, char channel, int sequence);

// Decoding, for checks of what the encoder wrote.
std::optional<PositionReport> DecodePositionReport(const std::vector<bool>& bits);
std::optional<StaticData> DecodeStaticData(const std::vector<bool>& bits);
// Joins the payloads of the fragments of one message (checksums verified); empty
// when a sentence is malformed.
std::optional<std::vector<bool>> JoinSentences(const std::vector<std::string>& sentences);

}  // namespace bm::ais
