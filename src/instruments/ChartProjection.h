#pragma once
// Where the game's sea lies on the globe (assets/World/Chart.json): world x east
// and z north in metres from the chart's origin, mapped to latitude and longitude
// by an equirectangular projection about a reference latitude, and back. Heading
// needs no mapping: a yaw of 0 faces +z, true north, and positive yaw turns to
// starboard, as a compass does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bm {

struct GeoPosition {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

struct ChartProjection {
  double originLatitude = 0, originLongitude = 0;  // world (0, 0)
  double referenceLatitude = 0;                    // where east-west distances are true
  double earthRadius = 6371008.8;                  // m
  // The first AIS identity (MMSI) handed to a traffic ship; each ship keeps the
  // next free number for as long as it sails.
  std::uint32_t trafficMmsiBase = 209990000;
  // AIS ship type by vessel kind ("container ship" -> 70).
  std::unordered_map<std::string, int> aisShipTypes;

  GeoPosition ToGeo(double x, double z) const;
  void ToWorld(const GeoPosition& g, double& x, double& z) const;
  int AisShipType(std::string_view kind) const;  // 0 (not available) when unknown

  // Reads the chart resource ("World/Chart"); a missing or malformed file is
  // reported naming it and its fault, and gives nothing.
  static std::optional<ChartProjection> Load(std::string_view path = "World/Chart");
  static std::optional<ChartProjection> Parse(std::string_view json, std::string_view sourceName);
};

}  // namespace bm
