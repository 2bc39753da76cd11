/*
 * Converts between world metres and degrees of latitude and longitude, and reads the constants for
 * that from JSON. Load fetches the text and hands it to Parse, which checks it and returns a
 * filled ChartProjection; ToGeo and ToWorld then work from those fields alone. The four projection
 * fields are required and one bad value rejects the chart, while a bad MMSI base or ship type only
 * logs a warning.
 */
#include "instruments/ChartProjection.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/JsonText.h"
#include "platform/core/Resources.h"

namespace bm {

namespace {
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
}

// Distance over radius is an angle in radians, turned into degrees. With the default radius,
// 111195 m north is 1 degree of latitude; at a reference latitude of 60 the same distance east is
// 2 degrees of longitude, because the cosine halves the radius.
GeoPosition ChartProjection::ToGeo(double x, double z) const {
  const double east = earthRadius * std::cos(referenceLatitude * kRadiansPerDegree);
  return {originLatitude + z / earthRadius / kRadiansPerDegree, originLongitude + x / east / kRadiansPerDegree};
}

// Exact inverse of ToGeo, so both must keep the same east radius.
void ChartProjection::ToWorld(const GeoPosition& g, double& x, double& z) const {
  const double east = earthRadius * std::cos(referenceLatitude * kRadiansPerDegree);
  z = (g.latitude - originLatitude) * kRadiansPerDegree * earthRadius;
  x = (g.longitude - originLongitude) * kRadiansPerDegree * east;
}

int ChartProjection::AisShipType(std::string_view kind) const {
  const auto it = aisShipTypes.find(std::string(kind));
  return it == aisShipTypes.end() ? 0 : it->second;
}

std::optional<ChartProjection> ChartProjection::Load(std::string_view path) {
  const auto text = Resources::LoadText(path);
  if (!text) return std::nullopt;  // reported by the resource store
  return Parse(*text, path);
}

std::optional<ChartProjection> ChartProjection::Parse(std::string_view text, std::string_view sourceName) {
  const JsonText parsed = ParseJsonText(text);
  if (!parsed || !parsed.value.is_object()) {
    LogWarning("chart ", sourceName, ": ", !parsed ? parsed.error + "; " : std::string(), "not a JSON object");
    return std::nullopt;
  }
  const nlohmann::json& doc = parsed.value;
  ChartProjection chart;
  struct Field {
    const char* name;
    double* value;
    double lo, hi;
  };
  const Field fields[] = {{"originLatitude", &chart.originLatitude, -80, 80},
                          {"originLongitude", &chart.originLongitude, -180, 180},
                          {"referenceLatitude", &chart.referenceLatitude, -80, 80},
                          {"earthRadius", &chart.earthRadius, 6.3e6, 6.4e6}};
  for (const Field& f : fields) {
    const auto it = doc.find(f.name);
    // The negated range test also refuses a NaN. Keeping referenceLatitude within 80 degrees holds
    // its cosine above 0.17, so ToGeo never divides by a value near zero.
    if (it == doc.end() || !it->is_number() || !(it->get<double>() >= f.lo && it->get<double>() <= f.hi)) {
      LogWarning("chart ", sourceName, ": field \"", f.name, "\" must be a number from ", f.lo, " to ", f.hi);
      return std::nullopt;
    }
    *f.value = it->get<double>();
  }
  // Without a usable value the default base stays in force.
  if (const auto base = doc.find("trafficMmsiBase"); base != doc.end()) {
    if (base->is_number_integer() && base->get<long long>() >= 200000000 && base->get<long long>() <= 799999000) {
      chart.trafficMmsiBase = std::uint32_t(base->get<long long>());
    } else {
      LogWarning("chart ", sourceName, ": \"trafficMmsiBase\" must be a ship's MMSI, 200000000 to 799999000");
    }
  }
  if (const auto types = doc.find("aisShipTypes"); types != doc.end() && types->is_object()) {
    for (const auto& [kind, code] : types->items()) {
      if (code.is_number_integer() && code.get<int>() >= 0 && code.get<int>() <= 99) {
        chart.aisShipTypes[kind] = code.get<int>();
      } else {
        LogWarning("chart ", sourceName, ": AIS ship type of \"", kind, "\" must be a whole number from 0 to 99");
      }
    }
  }
  return chart;
}

}  // namespace bm
